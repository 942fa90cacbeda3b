// The list view of patterns and screentones, for the file editor's panes.
#pragma once

#include "ui/sets/list/tool_list_view.h"

namespace pictarelle {

class CToneListView : public CToolListView {
public:
    explicit CToneListView(IFrame& frame);

protected:
    void drawItemImage(QPainter& painter, const QRect& rect, int index) const override;
};

} // namespace pictarelle
