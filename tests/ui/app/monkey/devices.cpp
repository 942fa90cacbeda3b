/*
 * Turns pointer, wheel and key actions into Qt events for whole windows, and keeps the position,
 * pressure, held buttons and modifiers between calls. enter chooses the window and the kind of
 * pointer; moveTo and setButton then record the new state and hand over to sendPointerEvent, which
 * reads it back from the members. A button acts at the point of the last moveTo, so the move has
 * to come first. Keys do not follow the pointer: their window is looked up anew for each event.
 */
#include "ui/app/monkey/devices.h"

#include "ui/app/monkey/still_clock.h"

#include <QApplication>
#include <QFileDialog>
#include <QTabletEvent>
#include <QTest>
#include <QWindow>

namespace pictarelle {
namespace {

QPointingDevice makeStylus(QPointingDevice::PointerType end) {
    using enum QInputDevice::Capability;
    // The pointer type doubles as the system id, which keeps tip and eraser apart as two devices.
    return {"stylus", static_cast<qint64>(end), QInputDevice::DeviceType::Stylus, end, Position | Pressure, 1, 3};
}

bool isBlocked(const QWidget& window) {
    const QWidget* modal = QApplication::activeModalWidget();
    // A popup opened from a modal dialog is not the modal widget itself, yet still takes input.
    return modal && modal != &window && &window != QApplication::activePopupWidget();
}

// It could be led to any folder, and can delete and rename.
bool isFileDialogOpen() {
    return qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
}

} // namespace

CDevices::CDevices(QWidget& mainWindow, const CStillClock& clock)
    : m_mainWindow(mainWindow), m_clock(clock), m_tip(makeStylus(QPointingDevice::PointerType::Pen)),
      m_eraser(makeStylus(QPointingDevice::PointerType::Eraser)) {}

QWidget& CDevices::pointerWindow() const {
    if (QWidget* popup = QApplication::activePopupWidget()) return *popup;
    // m_window turns null when its widget is deleted. A widget that has since been hidden or
    // docked into another window no longer counts either.
    return m_window && m_window->isWindow() && m_window->isVisible() ? *m_window : m_mainWindow;
}

QWidget& CDevices::keyWindow() const {
    for (QWidget* window :
         {QApplication::activePopupWidget(), QApplication::activeModalWidget(), QApplication::activeWindow()})
        if (window && window->isVisible()) return *window;
    return m_mainWindow;
}

void CDevices::enter(QWidget& window, ePointer pointer) {
    m_window = &window;
    m_pointer = pointer;
    const bool takesKeyboard = !window.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus);
    // An open popup keeps the keyboard, and a window behind a modal dialog must not become active.
    if (takesKeyboard && !QApplication::activePopupWidget() && !isBlocked(window)) window.activateWindow();
}

void CDevices::moveTo(QPointF point, double pressure) {
    m_point = point;
    m_pressure = pressure;
    sendPointerEvent(QEvent::MouseMove, QEvent::TabletMove, Qt::NoButton);
}

void CDevices::setButton(Qt::MouseButton button, bool down) {
    // A repeated press or release is dropped, so the two stay paired. Under a file dialog presses
    // are dropped but releases pass, so a button held when the dialog opened can still come up.
    if (m_buttons.testFlag(button) == down || (down && isFileDialogOpen())) return;
    // Changed before sending, since Qt's events list the buttons as they are after the change.
    m_buttons.setFlag(button, down);
    sendPointerEvent(down ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease,
                     down ? QEvent::TabletPress : QEvent::TabletRelease, button);
}

void CDevices::sendPointerEvent(QEvent::Type asMouse, QEvent::Type asStylus, Qt::MouseButton button) {
    if (m_pointer != ePointer::Mouse && !isBlocked(pointerWindow())) {
        QWindow* window = pointerWindow().windowHandle();
        // A hovering stylus has no pressure. On a press the left button is already set here, on
        // its release already cleared.
        const double pressure = m_buttons.testFlag(Qt::LeftButton) ? m_pressure : 0;
        QTabletEvent event(asStylus, m_pointer == ePointer::Tip ? &m_tip : &m_eraser, window->mapFromGlobal(m_point),
                           m_point, pressure, 0, 0, 0, 0, 0, m_modifiers, button, m_buttons);
        // Events start out accepted; ignoring this one first makes the check below tell whether a
        // receiver took it.
        event.ignore();
        QCoreApplication::sendEvent(window, &event);
        if (event.isAccepted()) return;
    }
    // Looked up again, because handling the stylus event may have opened a popup or closed the
    // window.
    QWindow* window = pointerWindow().windowHandle();
    // A mouse reports whole pixels; a stylus keeps its fractions even when its event falls back to
    // this one.
    const QPointF point = m_pointer == ePointer::Mouse ? m_point.toPoint() : m_point;
    // The time comes from the still clock, so double clicks do not depend on how fast the test
    // runs.
    qt_handleMouseEvent(window, window->mapFromGlobal(point), point, m_buttons, button, asMouse, m_modifiers,
                        static_cast<int>(m_clock.elapsed().count()));
}

void CDevices::turnWheel(int angle) {
    if (isBlocked(pointerWindow())) return;
    QWindow* window = pointerWindow().windowHandle();
    QWheelEvent event(window->mapFromGlobal(m_point), m_point, {}, {0, angle}, m_buttons, m_modifiers,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(window, &event);
}

void CDevices::setKey(Qt::Key key, bool down, const QString& text, bool repeated) {
    // Releases pass here too; otherwise a modifier held when the dialog opened would stay set in
    // m_modifiers.
    if (down && isFileDialogOpen()) return;
    // The event of a modifier key has the modifiers from before it.
    const Qt::KeyboardModifiers before = m_modifiers;
    // Shift and then A sends Shift without modifiers and A with ShiftModifier; the release of
    // Shift still carries it.
    if (key == Qt::Key_Shift) m_modifiers.setFlag(Qt::ShiftModifier, down);
    if (key == Qt::Key_Control) m_modifiers.setFlag(Qt::ControlModifier, down);
    if (key == Qt::Key_Alt) m_modifiers.setFlag(Qt::AltModifier, down);
    qt_handleKeyEvent(keyWindow().windowHandle(), down ? QEvent::KeyPress : QEvent::KeyRelease, key, before, text,
                      repeated);
}

} // namespace pictarelle
