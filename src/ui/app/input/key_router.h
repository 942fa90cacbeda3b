// The keys that work whichever of the main, drawing and tool windows has the keyboard.
#pragma once

#include <QPointer>
#include <QWidget>

namespace pictarelle {

class CToolWindows;
class IFrame;

class CKeyRouter {
public:
    CKeyRouter(IFrame& frame, CToolWindows& toolWindows) : m_frame(frame), m_toolWindows(toolWindows) {}

    // Takes any event before its receiver has it. True for a key that has been used.
    bool routeKeyMessage(QObject& receiver, QEvent& event);

private:
    bool isOwnWindow(const QWidget& receiver) const;
    bool onKeyDown(const QKeyEvent& key, const QWidget& receiver);
    bool onKeyLeftOver(QKeyEvent& key) const;
    bool onSysKeyDown(QKeyEvent& key);
    bool onTab(const QKeyEvent& key, const QWidget& receiver);
    bool onPenKey(const QKeyEvent& key) const;

    IFrame& m_frame;
    CToolWindows& m_toolWindows;
    // A key that a widget leaves alone comes again for each of its parents.
    QPointer<QWidget> m_nextReceiver;
    bool m_cameFromToolFrame = false;
    bool m_altKeyTaken = false;
};

} // namespace pictarelle
