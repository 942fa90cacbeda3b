// A fixture for working the pen windows with the mouse, beside a picture to paint on.
#pragma once

#include "engine/workspace/painting/current_pen.h"
#include "engine/workspace/painting/resource_sets.h"
#include "engine/workspace/pens/pen_box.h"
#include "ui/sets/windows/item_list_window.h"
#include "ui/support/canvas_test.h"
#include "ui/support/menus.h"
#include "ui/tools/pens/pen_panel.h"

namespace pictarelle {

inline constexpr int kAirbrushMethod = 1, kWatercolorMethod = 2, kEraserMethod = 4;

class CPenRig : public CCanvasTest {
public:
    CCurrentPen& pen() const { return workspace().pen(); }
    CMethodChoice& methods() const { return workspace().pens().methods(); }
    CPenSlots& penSlots() const { return workspace().pens().penSlots(); }

    // Both bring the window to the front.
    TPenPanel& panel(eToolWindow id) { return show<TPenPanel>(id); }
    TItemListWin& setWindow(eToolWindow id) {
        showToolWindow(id == eToolWindow::PenMethodSet ? eToolWindow::PenMethod : eToolWindow::PenShape);
        return show<TItemListWin>(id);
    }

    // The points are the panel's own, wherever its set window has pushed them.
    static void clickOn(TPenPanel& panel, QPoint point, SButton how = {}) { click(panel, panel.origin() + point, how); }
    static void dragOn(TPenPanel& panel, QPoint from, QPoint to) {
        drag(panel, panel.origin() + from, panel.origin() + to);
    }
    static void clickItem(TItemListWin& list, int index) { click(list.cells(), list.cells().cellRect(index).center()); }

    // Across the picture, with the mouse.
    void paintRow(int y) const {
        takeKeyboardBack();
        dragAlong({{10, y}, {35, y}, {65, y}, {90, y}});
    }
};

} // namespace pictarelle
