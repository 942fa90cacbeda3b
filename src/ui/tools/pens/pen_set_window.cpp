/*
 * Ties a set window to the panel that edits its items. The cells take over the panel's greyed
 * state whenever the pen mode, the edit state or the active document changes. The window floats
 * above the panel or lies embedded in it, and restoring and storing carry that choice, the icon
 * size and the embedded size between the window and the settings.
 */
#include "ui/tools/pens/pen_set_window.h"

#include "engine/workspace/painting/current_pen.h"
#include "engine/workspace/settings/app_profile.h"
#include "engine/workspace/workspace.h"
#include "ui/controls/frame.h"
#include "ui/controls/windows/tool_frame.h"
#include "ui/platform/screen.h"
#include "ui/tools/pens/brush_panel.h"

namespace pictarelle {

// The host must be a TBrushPanel, or the reference cast throws std::bad_cast.
TPenSetWin::TPenSetWin(IFrame& frame, eToolWindow id, std::unique_ptr<CSetModel> model, const QString& caption,
                       eToolWindow host, SListWindowMode& mode)
    : TItemListWin(frame, id, std::move(model), caption), m_host(dynamic_cast<TBrushPanel&>(*frame.toolWindow(host))),
      m_mode(mode) {
    m_host.setSetWindow(*this);
    // The subscription reports only later changes, so the present state is shown once here.
    showPenMode();
    m_subscription = workspace().changes().subscribe({eChange::PenMode, eChange::EditState, eChange::ActiveDocument},
                                                     [this](const SChange&) { showPenMode(); });
    connect(this, &TToolWindow::captionDoubleClicked, this, [this] { workspace().pen().togglePenMode(); });
}

void TPenSetWin::showPenMode() {
    cells().setGreyed(m_host.isGreyed());
}

// Keys and the stylus select too, and their choice should come into view.
void TPenSetWin::onSetChanged(int onlyIndex) {
    TItemListWin::onSetChanged(onlyIndex);
    // The exchange stores the new index and gives back the old one, so the list scrolls only when
    // the selection has moved and not at every edit of an item.
    if (std::exchange(m_revealedIndex, currentIndex()) != currentIndex()) cells().scrollToIndex(currentIndex());
}

void TPenSetWin::placeAbove(const QWidget& window) {
    moveFrame(window.pos() - QPoint(0, frameSize().height()));
}

void TPenSetWin::placeDefault() {
    placeAbove(m_host.floatingFrame());
}

void TPenSetWin::setChildMode(bool inside) {
    if (inside == isChildMode()) return;
    if (inside) return moveInto(m_host, eHosting::Embedded);
    // Read before the window floats again and set afterwards, so that it keeps its columns and
    // rows.
    const int columns = cells().grid().columns, rows = cells().grid().rows;
    floatAgain();
    setGrid(columns, rows);
    placeAbove(*m_host.window());
}

void TPenSetWin::restoreWindowState() {
    // An icon size outside the known ones is ignored, and the present one stays.
    if (inRange(m_mode.iconType, static_cast<int>(eUnitSize::Large), static_cast<int>(eUnitSize::Small)))
        doViewUnit(static_cast<eUnitSize>(m_mode.iconType));
    TItemListWin::restoreWindowState();
    setChildMode(m_mode.child);
    const SWindowPlace& place = workspace().profile().place(id());
    if (!isChildMode() || place.width < 0 || place.height < 0) return;
    // The window that holds it must still fit the screen. A size cut for that stays in the settings until it changes.
    const QSize stored(place.width, place.height);
    const QWidget& holder = *m_host.window();
    // The difference of the two sizes is what the holder needs around this window. With 1000
    // pixels of height available, a holder of 700 and this window at 300, it may grow to 600.
    fitGridToRect(stored.boundedTo(availableAreaAt(holder.pos()).size() - (holder.size() - size())));
    if (size() != stored) m_cutChildSize = {stored, size()};
}

// In child mode there is no frame, and the size that is stored is the window's own.
void TPenSetWin::storeWindowState() {
    TItemListWin::storeWindowState();
    m_mode = {.child = isChildMode(), .iconType = static_cast<int>(unitSize())};
    if (!isChildMode()) return;
    SWindowPlace& place = workspace().profile().place(id());
    // If 400 was stored and cut to 300, a window still at 300 writes 400 again, while one resized
    // to 320 writes 320.
    const QSize stored = m_cutChildSize && m_cutChildSize->second == size() ? m_cutChildSize->first : size();
    place.width = stored.width();
    place.height = stored.height();
}

} // namespace pictarelle
