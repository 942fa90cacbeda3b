// The panes of the file editor for sets of pen methods and of pen shapes.
#pragma once

#include "engine/workspace/sets/list_set_model.h"
#include "ui/sets/list/tool_list_view.h"

namespace pictarelle {

class CPenShapeObj;

class CPenMtdListView : public CToolListView {
public:
    explicit CPenMtdListView(IFrame& frame);

private:
    void drawItemImage(QPainter& painter, const QRect& rect, int index) const override;
};

class CPenShapeListView : public CToolListView {
public:
    explicit CPenShapeListView(IFrame& frame);

private:
    void drawItemImage(QPainter& painter, const QRect& rect, int index) const override;
    QString itemHint(int index) const override;
    const CPenShapeObj& shape(int index) const;
};

} // namespace pictarelle
