// The list view of gradations, for the file editor's panes and for the gradient map dialog.
#pragma once

#include "ui/sets/list/tool_list_view.h"

namespace pictarelle {

class CGradMngr;

class CGradListView : public CToolListView {
public:
    explicit CGradListView(IFrame& frame);

    CGradMngr& gradations() const;

protected:
    void drawItemImage(QPainter& painter, const QRect& rect, int index) const override;
};

} // namespace pictarelle
