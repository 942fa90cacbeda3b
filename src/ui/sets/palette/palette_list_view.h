// A palette in the set file editor.
#pragma once

#include "ui/sets/list/tool_list_view.h"

namespace pictarelle {

class CPaletteSetModel;

class CPaletteListView : public CToolListView {
public:
    explicit CPaletteListView(IFrame& frame);

    CPaletteSetModel& colors() const;

    // The sorts by colour value.
    void addOwnActions(CStateActions& actions, QMenu& menu) override;

private:
    void drawItemImage(QPainter& painter, const QRect& rect, int index) const override;
};

} // namespace pictarelle
