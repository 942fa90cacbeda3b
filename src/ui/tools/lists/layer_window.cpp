/*
 * Puts a header and a list of layers under three menus, and keeps them in step with the workspace
 * through one subscription. Changes that pass the filter in follow() redraw either a single row or
 * the header and the whole list. The memory figures take a path of their own: they are read on the
 * notifier's refreshDue, when the window is shown and when another picture becomes active.
 */
#include "ui/tools/lists/layer_window.h"

#include "engine/document/paper.h"
#include "engine/workspace/workspace.h"
#include "ui/controls/frame.h"
#include "ui/controls/windows/tool_frame.h"
#include "ui/tools/lists/layer_header.h"
#include "ui/tools/lists/layer_list.h"

#include <QLabel>
#include <QMenu>

namespace pictarelle {

TLayerWindow2::TLayerWindow2(IFrame& frame)
    : TRowListWindow(eToolWindow::Layers, frame), m_header(new CLayerHeader(frame)) {
    constexpr int kLeastListWidth = 180;
    // The menus come first because setParts() measures the frame, whose height they change, to
    // work out the least window size.
    addMenus();
    setParts(m_header, *new CLayerList(frame), kLeastListWidth);
    showMemoryUse({});

    using enum eChange;
    m_subscription = frame.workspace().changes().subscribe({ActiveDocument, Canvas, Layers, Layer},
                                                           [this](const SChange& change) { follow(change); });
    connect(&frame.notifier(), &CFrameSignals::refreshDue, this, &TLayerWindow2::updateMemoryUse);
}

void TLayerWindow2::addMenus() {
    fillMenu(addMenu("图层(&L)"),
             {"actCreateLayerStd", "actCreateLayerMul", "actCreateLayerAdd", kSeparator, "actLayerCreate",
              "actLayerSave", kSeparator, "actProtectLayerMask", "actLayerShowInfo", kSeparator, "actDeleteCurLayer"});

    QMenu& edit = addMenu("编辑(&E)");
    fillMenu(edit, {"actLayerDuplicate", "actLayerCutOutside", kSeparator, "actLayerBindBelow", "actLayerBindAllTP",
                    "actLayerBindAll", kSeparator, "actLayerGroupIn", "actLayerGroupOut", kSeparator,
                    "actLayerGroupBind", "actLayerGroupDel", kSeparator});
    fillMenu(*edit.addMenu("图层遮罩(&M)"),
             {"actLayerMaskNega", "actLayerMaskClear", "actLayerMaskFill", kSeparator, "actSelectCopyLayerMask"});
    fillMenu(*edit.addMenu("旋转/放大(&R)"),
             {"actLayerRot90", "actLayerRot270", kSeparator, "actLayerRotate", "actLayerZoom"});

    fillMenu(addMenu("显示(&V)"),
             {"actLayerVisAll", "actLayerHideAll", "actLayerVisFlip", kSeparator, "actLayerVisOnly"});
}

void TLayerWindow2::placeDefault() {
    constexpr int kClientHeight = 260, kMargin = 6;
    setClientSize({minimumWidth(), kClientHeight});
    const QPoint tools = frame().toolWindow(eToolWindow::Tools)->floatingFrame().pos();
    // The size has to be set before this, since the frame's height enters the offset. With a main
    // client area 900 high and a frame 300 high, the window goes 594 below the tool window's
    // corner.
    moveFrame(tools + QPoint(0, mainClientRect().height() - frameSize().height() - kMargin));
}

void TLayerWindow2::follow(const SChange& change) {
    // A switch of the active picture passes whatever document it names; other changes count only
    // for the picture on show.
    if (change.what != eChange::ActiveDocument && change.document != frame().activeDocument()) return;
    if (change.what == eChange::Layer)
        refreshLayer(change.index);
    else
        refreshAll();
    if (change.what == eChange::ActiveDocument) updateMemoryUse();
}

void TLayerWindow2::refreshAll() {
    m_header->endDrag();
    m_header->refresh();
    list().refreshAll();
}

void TLayerWindow2::refreshLayer(int index) {
    const TPaper& paper = *frame().activePaper();
    // An index that names no layer has no row to redraw, so everything is refreshed instead.
    if (!paper.isLayerIndex(index)) return refreshAll();
    if (index == paper.getCurLayerIndex()) m_header->refresh();
    list().update(list().rowRect(index));
}

bool TLayerWindow2::cancelDrag() {
    // The header is asked first, and if it had a drag to end, the list is not asked at all.
    return m_header->endDrag() || TRowListWindow::cancelDrag();
}

void TLayerWindow2::showEvent(QShowEvent*) {
    updateMemoryUse();
}

void TLayerWindow2::updateMemoryUse() {
    // Nothing is measured for a hidden window; showEvent() catches up.
    if (!isVisible()) return;
    const TPaper* paper = frame().activePaper();
    showMemoryUse(paper ? paper->getMemorySize() : SMemorySize{});
}

void TLayerWindow2::showMemoryUse(const SMemorySize& memory) {
    constexpr int kKilobyte = 1024;
    setCaption(QString("图层 (使用内存 %1KB)").arg(memory.total / kKilobyte), "图层");
    statusLine().setText(QString("图层: %1KB, 还原: %2KB").arg(memory.layers / kKilobyte).arg(memory.undo / kKilobyte));
}

} // namespace pictarelle
