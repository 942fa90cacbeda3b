/*
 * Receives the events of the canvas surface through an event filter, sorts them by type and calls
 * the handler of the tool group that the shared current mode names. A press may first enter a
 * temporary mode, chosen by the held keys or the middle button. The mode it replaced is kept in
 * m_savedMode and returns when the button goes up. Whatever cuts a drag short, such as a second
 * button or a lost keyboard, goes through endAction, which deactivates the handler before it
 * restores the mode.
 */
#include "ui/canvas/input/input_dispatch.h"

#include "engine/document/paper.h"
#include "engine/workspace/documents/document.h"
#include "engine/workspace/settings/app_profile.h"
#include "engine/workspace/tools/mode_mngr.h"
#include "engine/workspace/tools/tool_readout.h"
#include "engine/workspace/workspace.h"
#include "ui/canvas/draw_window.h"
#include "ui/canvas/tools/tool_handlers.h"
#include "ui/canvas/view/canvas_surface.h"
#include "ui/canvas/view/canvas_view.h"
#include "ui/canvas/view/view_points.h"
#include "ui/controls/frame.h"
#include "ui/platform/qt_bridge.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScopedValueRollback>

namespace pictarelle {
namespace {

// A menu only borrows it.
bool losesKeyboard(const QEvent& event) {
    // A deactivated window counts whatever the cause, while a focus-out counts unless a popup or
    // the menu bar took the focus.
    if (event.type() != QEvent::FocusOut) return event.type() == QEvent::WindowDeactivate;
    const Qt::FocusReason reason = static_cast<const QFocusEvent&>(event).reason();
    return reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason;
}

// Another button of the stylus may go up while its tip stays on the tablet.
float pressureOf(const QTabletEvent& event) {
    // Qt reports the tip as the left button. Its release yields 0 whatever pressure the event
    // still carries, so the pen tool sees the lift, while the release of a side button keeps the
    // real pressure.
    const bool lifted = event.type() == QEvent::TabletRelease && event.button() == Qt::LeftButton;
    return lifted ? 0 : static_cast<float>(event.pressure());
}

} // namespace

CInputDispatch::CInputDispatch(IFrame& frame, TDrawWindow& window, CCanvasView& view)
    : m_frame(frame), m_window(window), m_view(view), m_handlers(std::make_unique<SToolHandlers>(*this)) {
    view.surface().installEventFilter(this);
    // The handler is looked up at each painting, so the overlay follows a change of mode without
    // being set again.
    view.surface().setToolOverlay([this](QPainter& painter) { return handler().paintOverlay(painter); });
    m_subscription = frame.workspace().changes().subscribe({eChange::ToolInterrupted, eChange::Mode, eChange::View},
                                                           [this](const SChange& change) { follow(change); });
    connect(&frame.notifier(), &CFrameSignals::keysHeldChanged, this, &CInputDispatch::setCursorForTool);
    setCursorForTool();
}

CInputDispatch::~CInputDispatch() {
    // The overlay function holds this object's address, so it has to go before the surface can
    // paint again. The event filter needs no such step, as QObject removes it.
    m_view.surface().setToolOverlay({});
}

CDocument& CInputDispatch::document() const {
    return m_window.document();
}

CModeMngr& CInputDispatch::modes() const {
    return document().workspace().modes();
}

const CAppProfile& CInputDispatch::profile() const {
    return document().workspace().profile();
}

CToolHandler& CInputDispatch::handler() const {
    // The result depends on the mode at the moment of the call. After switchMode the same
    // expression may name another tool, so a handler has to be released or deactivated before the
    // switch.
    return m_handlers->of(modes().group());
}

void CInputDispatch::zoomAt(SPoint point, bool in) {
    m_window.zoomAt(point, in);
}

SHeldKeys CInputDispatch::keys() const {
    // Space is no modifier in Qt, so the frame is asked for it separately.
    const Qt::KeyboardModifiers held = m_frame.currentShiftState();
    return {.shift = held.testFlag(Qt::ShiftModifier),
            .ctrl = held.testFlag(Qt::ControlModifier),
            .alt = held.testFlag(Qt::AltModifier),
            .space = m_frame.isKeyDown(Qt::Key_Space)};
}

void CInputDispatch::setActive(bool active) {
    // Only the step from active to inactive ends an action. A window that was inactive already
    // must not disturb the modes, which another window may be using.
    if (m_active && !active) endAction();
    m_active = active;
}

bool CInputDispatch::mayRefreshWhileDragging() const {
    // Selecting tools allow a refresh even while they preview; the other groups hold it back until
    // their preview is over.
    return modes().group() == eToolGroup::Select || !handler().isPreviewing();
}

bool CInputDispatch::isBusy() const {
    return isButtonHeld() || isTempMode() || handler().isActionOpen();
}

void CInputDispatch::follow(const SChange& change) {
    // An interruption concerns the active window alone, as the modes are shared, but a change of
    // mode updates the cursor of an inactive one too.
    if (change.what == eChange::ToolInterrupted && m_active) endAction();
    if (change.what == eChange::Mode) setCursorForTool();
    if (change.what == eChange::View && change.document == &document()) handler().viewChanged();
}

void CInputDispatch::noteStylus(const QEvent& event) {
    // Events of other kinds leave the flag as it was. When the tip is released, both the pressure
    // and the left button are gone, which clears it. With the tablet ignored it stays false, so
    // tools treat the echoed mouse events as the mouse's own.
    if (const auto* touch = dynamic_cast<const QTabletEvent*>(&event))
        m_stylusDown = !profile().ignoreTablet && (pressureOf(*touch) > 0 || touch->buttons().testFlag(Qt::LeftButton));
}

bool CInputDispatch::eventFilter(QObject* /*receiver*/, QEvent* event) {
    noteStylus(*event);
    if (!m_active) return false;
    if (losesKeyboard(*event)) {
        // The release of the stylus may now go to another window, so it is not waited for.
        m_stylusDown = false;
        endAction();
    }
    if (!event->isInputEvent()) return false;

    bool taken = true;
    const auto work = [&] {
        taken = dispatch(*event);
        return true;
    };
    // The work itself returns true, so a false result comes from the guard, and the action is then
    // ended. Because taken starts out true, an event whose dispatch did not run to its end counts
    // as handled.
    if (!document().paper().runGuarded(work)) endAction();
    event->setAccepted(taken);
    return taken;
}

bool CInputDispatch::dispatch(QEvent& event) {
    switch (event.type()) {
    case QEvent::MouseButtonPress: mousePress(static_cast<QMouseEvent&>(event)); return true;
    case QEvent::MouseButtonDblClick: mouseDoubleClick(static_cast<QMouseEvent&>(event)); return true;
    case QEvent::MouseMove: mouseMove(static_cast<QMouseEvent&>(event)); return true;
    case QEvent::MouseButtonRelease: mouseRelease(static_cast<QMouseEvent&>(event)); return true;
    // Left unaccepted, they come again as the mouse events that every other tool works with.
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease: stylus(static_cast<QTabletEvent&>(event)); return false;
    case QEvent::Wheel: return wheel(static_cast<QWheelEvent&>(event));
    case QEvent::KeyPress: return handler().keyDown(static_cast<QKeyEvent&>(event).key());
    // No menu command may run in the middle of a drag.
    case QEvent::ShortcutOverride: return isButtonHeld();
    default: return false;
    }
}

SPoint CInputDispatch::trackMouse(QPointF position) {
    // Rounding down keeps points left of or above the view outside it: -0.4 becomes -1, where
    // truncation would give 0. The shift keeps the echoed mouse events of a stylus in step with
    // its own.
    m_mousePos = SPoint{floorToInt(position.x()), floorToInt(position.y())} + m_tabletShift;
    CWorkspace& workspace = document().workspace();
    workspace.readout().position = viewToPaperF(document().paper().view(), m_mousePos);
    workspace.changes().post(eChange::Readout);
    return m_mousePos;
}

bool CInputDispatch::mouseWorkAllowed() const {
    // During a playback a tool may work only if its group leaves the picture alone.
    return !document().playbackMode() || !modes().curGroupEditsPicture();
}

void CInputDispatch::mousePress(const QMouseEvent& event) {
    constexpr Qt::MouseButtons kUsed = Qt::LeftButton | Qt::RightButton | Qt::MiddleButton;
    if (m_pickedOnPress || !kUsed.testFlag(event.button())) return;
    // A second button ends the action of the first, and is then handled as a fresh press of its
    // own.
    if (isButtonHeld()) {
        endAction();
        QApplication::beep();
    }
    const SPoint point = trackMouse(event.position());
    m_heldButton = event.button();
    // The temporary mode comes before the test for a playback, because that test judges the mode
    // now current: moving the view is allowed even if the tool beneath it edits.
    if (m_heldButton == Qt::LeftButton) tryTempModeOnPress(point);
    if (m_heldButton == Qt::MiddleButton) enterTempMode(middleButtonMode(profile().mouseMBtnFunc));
    if (m_pickedOnPress) return;

    if (!mouseWorkAllowed()) {
        endAction();
        QApplication::beep();
    } else if (m_heldButton == Qt::RightButton) {
        handler().rightPress(point);
    } else if (m_heldButton == Qt::LeftButton || isTempMode()) {
        // The middle button gets here only with a temporary mode on; if that was refused, its
        // press does nothing.
        handler().press(point);
    }
}

void CInputDispatch::tryTempModeOnPress(SPoint point) {
    const std::optional<SToolMode> mode = tempModeFromKeys(pointerState());
    if (!mode) return;
    // Picking calls its handler directly and leaves the mode alone, so the current tool is not
    // deactivated and keeps what it has under way.
    m_pickedOnPress = mode->group == eToolGroup::Picker;
    if (m_pickedOnPress)
        m_handlers->picker.press(point);
    else
        enterTempMode(*mode);
}

void CInputDispatch::mouseDoubleClick(const QMouseEvent& event) {
    // Qt delivers the second press of a quick pair as a double click, so the middle button has it
    // handled as a press.
    if (event.button() == Qt::MiddleButton) return mousePress(event);
    if (m_pickedOnPress) return;
    if (!mouseWorkAllowed()) return QApplication::beep();
    // When the handler takes the double click, no button is marked as held, and the release that
    // follows is ignored.
    if (event.button() == Qt::LeftButton && !handler().doubleClick(trackMouse(event.position()))) mousePress(event);
}

void CInputDispatch::mouseMove(const QMouseEvent& event) {
    // The release went elsewhere, to a menu that opened meanwhile for one.
    if (isButtonHeld() && !event.buttons().testFlag(m_heldButton)) endAction();
    // Tested after the check for a lost release, which clears the flag; otherwise a pick whose
    // release went elsewhere would go on blocking the mouse.
    if (m_pickedOnPress) return;
    const SPoint point = trackMouse(event.position());
    if (event.buttons() == Qt::NoButton) {
        handler().hover(point);
        setCursorForTool();
    } else if (m_heldButton == Qt::LeftButton || (m_heldButton == Qt::MiddleButton && isTempMode())) {
        handler().drag(point);
    }
}

void CInputDispatch::mouseRelease(const QMouseEvent& event) {
    if (event.button() != m_heldButton) return;
    const SPoint point = trackMouse(event.position());
    // Cleared before the handler runs, so the tool finds no button held during its own release.
    m_heldButton = Qt::NoButton;
    if (!std::exchange(m_pickedOnPress, false) && event.button() != Qt::RightButton) handler().release(point);
    // The temporary tool has to get its release first, since restoring the mode makes handler()
    // name the earlier tool again.
    if (isTempMode()) endAction();
    endAutoScroll();
    setCursorForTool();
}

void CInputDispatch::stylus(const QTabletEvent& event) {
    // Other groups work from the mouse events that Qt makes of the stylus, so only the pen takes
    // these, with their fractions of a pixel.
    if (profile().ignoreTablet || m_pickedOnPress || modes().group() != eToolGroup::Pen) return;
    const QPointF position = event.position() + toQt(m_tabletShift);
    const bool painted = m_handlers->pen.stylusAt({static_cast<float>(position.x()), static_cast<float>(position.y())},
                                                  pressureOf(event));
    if (painted)
        autoScrollAt({floorToInt(position.x()), floorToInt(position.y())});
    else
        endAutoScroll();
}

bool CInputDispatch::wheel(const QWheelEvent& event) {
    constexpr int kNotch = QWheelEvent::DefaultDeltasPerStep;
    // With Alt held, Qt reports the wheel as a horizontal one.
    const QPoint delta = event.angleDelta();
    // Fine wheels send less than a notch at a time, so the remainder is kept. With a notch of 120,
    // three deltas of 50 add up to 150, which zooms once and leaves 30.
    m_wheelRest += event.modifiers().testFlag(Qt::AltModifier) ? delta.x() + delta.y() : delta.y();
    for (; m_wheelRest <= -kNotch; m_wheelRest += kNotch) m_window.zoomAtCentre(true);
    for (; m_wheelRest >= kNotch; m_wheelRest -= kNotch) m_window.zoomAtCentre(false);
    return true;
}

bool CInputDispatch::enterTempMode(SToolMode mode) {
    if (isTempMode() || (document().playbackMode() && groupEditsPicture(mode.group))) return false;
    // The old handler must be deactivated while the mode still names it.
    handler().deactivate();
    // Saved before the switch, so that a change of mode heard meanwhile finds isTempMode() true.
    m_savedMode = modes().mode();
    modes().switchMode(mode, eDeactivate::No);
    return true;
}

void CInputDispatch::restoreTempMode() {
    // The saved mode is emptied before the switch, so a second call does nothing.
    if (const auto saved = std::exchange(m_savedMode, std::nullopt)) modes().switchMode(*saved, eDeactivate::No);
}

void CInputDispatch::endAction() {
    // Deactivating a handler may lead back here, for instance through an interruption it causes;
    // the inner call returns at once and the outer one finishes.
    if (m_deactivating) return;
    const QScopedValueRollback deactivating(m_deactivating, true);
    m_heldButton = Qt::NoButton;
    m_pickedOnPress = false;
    handler().deactivate();
    restoreTempMode();
    endAutoScroll();
    setCursorForTool();
}

SPoint CInputDispatch::autoScrollDelta(SPoint point) const {
    SRect inner = rectFromSize(document().paper().view().viewSize());
    deflateRect(inner, 1);
    SPoint inside = point;
    clampPointToRect(inside, inner);
    // Points back towards the view, and is zero inside it. If the inner rectangle starts at 1, a
    // point at x = -5 gives 6.
    const SPoint delta = inside - point;
    // At the edge of the screen the pointer cannot get any further out than that.
    const bool atScreenEdge = m_frame.mainWidget().isMaximized() && std::abs(delta.x) <= 1 && std::abs(delta.y) <= 1;
    // A pointer stopped by the screen yields at most 1 per axis, which would scroll very slowly,
    // so 1 becomes 2.
    return atScreenEdge ? delta + delta : delta;
}

void CInputDispatch::autoScrollAt(SPoint point) {
    const SPoint delta = autoScrollDelta(point);
    if (!profile().useAutoScroll || delta == SPoint{}) return;
    m_autoScrolled = true;
    m_view.suspendSmoothView();
    m_view.scrollViewBy(delta);
    if (m_stylusDown)
        m_tabletShift = m_tabletShift + delta;
    else
        QCursor::setPos(m_view.surface().mapToGlobal(toQt(point + delta)));
}

void CInputDispatch::endAutoScroll() {
    // Called after drags that never scrolled as well, so the smooth view is restored only if
    // scrolling suspended it.
    if (std::exchange(m_autoScrolled, false)) m_view.restoreSmoothView();
    m_tabletShift = {};
}

SPointerState CInputDispatch::pointerState() const {
    // Looks under the last tracked position, so a press has to call trackMouse first.
    const TPaper& paper = document().paper();
    // A corner of a polygon may be put anywhere.
    const bool onSelection =
        !m_handlers->select.isBuilding() && paper.getMaskValueAt(pixelAt(paper.view(), m_mousePos)) > 0;
    return {.mode = modes().mode(), .keys = keys(), .hasSelection = paper.hasSelection(), .onSelection = onSelection};
}

void CInputDispatch::setCursorForTool() {
    SPointerState state = pointerState();
    // With nothing under way, the cursor shows the mode that a press with the present keys would
    // enter. During an action the current mode decides, whatever keys are held.
    if (!isTempMode() && !isButtonHeld()) state.mode = tempModeFromKeys(state).value_or(state.mode);
    const std::optional<TToolCursor> cursor = cursorForTool(state);
    if (!cursor || cursor == m_cursor) return;
    m_cursor = cursor;
    const auto* own = std::get_if<eCursor>(&*cursor);
    m_view.surface().setCursor(own ? programCursor(*own) : QCursor(std::get<Qt::CursorShape>(*cursor)));
}

} // namespace pictarelle
