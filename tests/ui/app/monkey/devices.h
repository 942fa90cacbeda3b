// A mouse, a stylus and a keyboard as the window system presents them: events go to whole windows, a drag stays with
// the window in which it began, and a popup takes everything. Unlike QTest's functions, these handle no other events,
// so each may be called again while an earlier call waits in a dialog.
#pragma once

#include <QEvent>
#include <QPointer>
#include <QPointingDevice>
#include <QWidget>

namespace pictarelle {

class CStillClock;

class CDevices {
public:
    // Events for a window that has gone go to the main window.
    CDevices(QWidget& mainWindow, const CStillClock& clock);

    enum class ePointer { Mouse, Tip, Eraser };

    // Takes up that pointer over the window, which gets the keyboard as it would from a window manager.
    void enter(QWidget& window, ePointer pointer);
    // Points are the screen's. The pressure counts for a stylus only.
    void moveTo(QPointF point, double pressure);
    void setButton(Qt::MouseButton button, bool down);
    void turnWheel(int angle);
    void setKey(Qt::Key key, bool down, const QString& text = {}, bool repeated = false);

private:
    QWidget& pointerWindow() const;
    QWidget& keyWindow() const;
    void sendPointerEvent(QEvent::Type asMouse, QEvent::Type asStylus, Qt::MouseButton button);

    QWidget& m_mainWindow;
    const CStillClock& m_clock;
    QPointingDevice m_tip, m_eraser;
    QPointer<QWidget> m_window;
    ePointer m_pointer = ePointer::Mouse;
    QPointF m_point;
    double m_pressure = 0;
    Qt::MouseButtons m_buttons;
    Qt::KeyboardModifiers m_modifiers;
};

} // namespace pictarelle
