/*
 * Joins slots, methods and shapes into one source for the pen and decides which of them the eraser
 * end acts on. In brush mode turning the stylus switches to the second brush; otherwise it selects
 * the Eraser kind and puts the former pen aside.
 */
#include "engine/workspace/pens/pen_box.h"

#include "engine/document/paper.h"
#include "engine/workspace/documents/document.h"
#include "engine/workspace/painting/current_pen.h"
#include "engine/workspace/tools/tool_box.h"
#include "engine/workspace/workspace.h"

namespace pictarelle {

CPenBox::CPenBox(CWorkspace& workspace)
    : m_workspace(workspace), m_slots(workspace), m_shapes(workspace), m_methods(workspace, m_shapes) {}

void CPenBox::load() {
    m_slots.loadSlots();
    m_methods.shortcuts().readShortcuts(m_workspace.profile());
    // Comes after readShortcuts, so that shortcuts carried by the set replace those of the
    // profile.
    m_methods.resetQuickSwitch();
    m_methods.reselectCurrent();
    // Subscribed last, so that nothing posted during loading reaches followPenMode.
    m_subscription = m_workspace.changes().subscribe({eChange::PenMode}, [this](const SChange&) { followPenMode(); });
}

void CPenBox::save() {
    // The pen has to be back first, or the slots would be saved with the eraser current, perhaps
    // in the place of another kind.
    switchToEraser(false);
    m_slots.saveSlots();
    m_methods.shortcuts().writeShortcuts(m_workspace.profile());
}

void CPenBox::switchToEraser(bool erasing) {
    // Repeated calls with the same state do nothing, so the pen put aside is not overwritten by
    // the eraser.
    if (std::exchange(m_erasing, erasing) == erasing) return;
    if (erasing)
        takeEraser();
    else
        restorePenAfterEraser();
}

void CPenBox::takeEraser() {
    const CCurrentPen& pen = m_workspace.pen();
    if (pen.isBrushMode()) return m_methods.switchBrush(true);
    // Nothing is put aside here, so turning the stylus back leaves the user's own eraser in place.
    if (m_slots.curKind() == ePenType::Eraser) return;
    // The record is taken before selectPenKind loads the eraser's setting over it.
    m_putAside = {m_slots.curKind(), pen.stroke().record()};
    m_slots.selectPenKind(ePenType::Eraser);
}

void CPenBox::restorePenAfterEraser() {
    // Both ways back are tried without asking for the pen mode, which may have changed since the
    // eraser was taken. switchBrush returns at once if the first brush is already in use.
    m_methods.switchBrush(false);
    if (const std::optional<SPenPutAside> former = std::exchange(m_putAside, std::nullopt)) {
        // If the eraser had taken over the current slot, no slot holds the former kind, so
        // selectPenKind puts it back into that same slot. This loads the stored setting, and the
        // record below brings back the unsaved edits.
        m_slots.selectPenKind(former->kind);
        m_workspace.pen().editStroke([&](TStroke& stroke) { stroke.loadRecord(former->settings); });
        m_workspace.tools().storeToolOpacity();
    }
}

void CPenBox::followPenMode() {
    // Kept because the next call clears it. The eraser is given back in the old mode's way and
    // taken again in the new one's.
    const bool erasing = m_erasing;
    switchToEraser(false);
    if (m_workspace.pen().isBrushMode())
        m_methods.reselectCurrent();
    else
        m_slots.selectSlot(m_slots.curSlot());
    switchToEraser(erasing);
}

bool isPenMethodMode(CWorkspace& workspace) {
    const CDocument* document = workspace.activeDocument();
    if (document && document->playbackMode()) return document->paper().engineLevel() == eEngineLevel::PenMethod;
    return workspace.pen().isBrushMode();
}

} // namespace pictarelle
