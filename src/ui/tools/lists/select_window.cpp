/*
 * Fills the list window with the masks and two menus of mask commands. A subscription to the
 * workspace's changes reloads the whole list.
 */
#include "ui/tools/lists/select_window.h"

#include "engine/workspace/workspace.h"
#include "ui/controls/frame.h"
#include "ui/controls/windows/tool_frame.h"
#include "ui/tools/lists/mask_list.h"

namespace pictarelle {

TSelectWindow::TSelectWindow(IFrame& frame) : TRowListWindow(eToolWindow::Selection, frame) {
    constexpr int kLeastListWidth = 140;
    setCaption("选取范围");
    fillMenu(addMenu("选取范围(&S)"),
             {"actSelectInsert", "actSelectDuplicate", "actSelectInvert", kSeparator, "actSelectRemove"});
    fillMenu(addMenu("编辑(&E)"), {"actSelectInflate", "actSelectDeflate", kSeparator, "actSelectCutOutside",
                                   kSeparator, "actSelectFromLayerMask", "actSelectFromLayerValue"});
    setParts(nullptr, *new CMaskList(frame, statusLine()), kLeastListWidth);

    using enum eChange;
    m_subscription =
        frame.workspace().changes().subscribe({ActiveDocument, Canvas, Masks}, [this, &frame](const SChange& change) {
            // A switch of document passes whichever document it names; canvas and mask changes
            // count for the active one alone.
            if (change.what == ActiveDocument || change.document == frame.activeDocument()) list().refreshAll();
        });
}

void TSelectWindow::placeDefault() {
    constexpr int kGap = 2;
    // The height and place are copied from the layer window, so it must exist and have its own
    // place first.
    const TToolFrame& layers = frame().toolWindow(eToolWindow::Layers)->floatingFrame();
    setClientSize({minimumWidth(), layers.clientRect().height()});
    // With that frame at x 100 and 200 wide, this one starts at x 302.
    moveFrame(layers.pos() + QPoint(layers.width() + kGap, 0));
}

} // namespace pictarelle
