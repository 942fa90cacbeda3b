/*
 * Sees key events ahead of their receivers and decides whether the program uses them itself. Keys
 * with Alt but not Ctrl go to onSysKeyDown, and a fresh press goes to onKeyDown. Qt offers a press
 * that a widget ignores to its parent, so the router remembers which parent comes next and does
 * not treat the same press as new there. A press that has passed through the frame of a tool
 * window is offered to the active drawing window.
 */
#include "ui/app/input/key_router.h"

#include "engine/workspace/documents/document.h"
#include "engine/workspace/painting/color_mngr.h"
#include "engine/workspace/painting/current_pen.h"
#include "engine/workspace/workspace.h"
#include "ui/app/docking/tab_dock_site.h"
#include "ui/app/tool_windows.h"
#include "ui/canvas/draw_window.h"
#include "ui/controls/frame.h"
#include "ui/controls/windows/tool_window.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>

namespace pictarelle {
namespace {

template <class... Kinds> bool isOneOf(const QWidget& widget) {
    return (dynamic_cast<const Kinds*>(&widget) || ...);
}

} // namespace

bool CKeyRouter::routeKeyMessage(QObject& receiver, QEvent& event) {
    // The chain of parents ends with the release, so a later press that starts at the remembered
    // widget counts as new.
    if (event.type() == QEvent::KeyRelease) m_nextReceiver.clear();
    if (event.type() != QEvent::KeyPress && event.type() != QEvent::ShortcutOverride) return false;
    if (!receiver.isWidgetType() || !isOwnWindow(static_cast<QWidget&>(receiver))) return false;
    auto& key = static_cast<QKeyEvent&>(event);
    if ((key.modifiers() & (Qt::AltModifier | Qt::ControlModifier)) == Qt::AltModifier) return onSysKeyDown(key);
    if (event.type() != QEvent::KeyPress) return false;

    auto& widget = static_cast<QWidget&>(receiver);
    // Both answers must be taken before the two fields are overwritten for the next step of the
    // chain.
    const bool routedBefore = m_nextReceiver == &widget;
    const bool leftByToolWindow = routedBefore && m_cameFromToolFrame;
    // The frame of a tool window passes on to the main window what none of its controls took.
    m_cameFromToolFrame = isOneOf<TToolFrame>(widget);
    m_nextReceiver = widget.isWindow() && !m_cameFromToolFrame ? nullptr : widget.parentWidget();
    if (leftByToolWindow) return onKeyLeftOver(key);
    return !routedBefore && onKeyDown(key, widget);
}

bool CKeyRouter::isOwnWindow(const QWidget& receiver) const {
    if (isOneOf<QMenuBar>(receiver)) return false;
    return receiver.window() == &m_frame.mainWidget() || isOneOf<TToolFrame>(*receiver.window());
}

bool CKeyRouter::onKeyDown(const QKeyEvent& key, const QWidget& receiver) {
    // The order matters. During a stroke the press is left to its receiver, and so it is in text
    // and number fields, where a digit is typing and not an opacity. Of the rest, the first taker
    // ends the search.
    TDrawWindow* window = m_frame.activeChild();
    if (window && window->document().isStrokeOpen()) return false;
    if (isOneOf<QLineEdit, QAbstractSpinBox>(receiver)) return false;
    if (onTab(key, receiver) || onPenKey(key) || (window && window->windowShortcut(key))) return true;
    return std::ranges::any_of(m_toolWindows.status().windows(),
                               [&](TToolWindow* tool) { return tool->handleKey(key, receiver); });
}

// The picture has it as if it had the keyboard, so that a click on a tool window does not leave the keys dead.
bool CKeyRouter::onKeyLeftOver(QKeyEvent& key) const {
    TDrawWindow* window = m_frame.activeChild();
    key.setAccepted(window && window->takeKey(key));
    return key.isAccepted();
}

// The tool windows are asked ahead of the press, when a key can still be kept from opening a menu.
bool CKeyRouter::onSysKeyDown(QKeyEvent& key) {
    // The flag set at the ShortcutOverride serves for one press and is cleared by it. If a tool
    // window took the key, F4 does not close the program.
    if (key.type() == QEvent::KeyPress)
        return std::exchange(m_altKeyTaken, false) || (key.key() == Qt::Key_F4 && m_frame.runAction("actCloseApp"));
    m_altKeyTaken =
        !m_frame.isSemiModalActive() && std::ranges::any_of(m_toolWindows.status().windows(),
                                                            [&](TToolWindow* tool) { return tool->handleAltKey(key); });
    // Qt sends an accepted ShortcutOverride on as an ordinary press instead of trying it as a
    // shortcut. That press then finds the flag set and is swallowed.
    key.setAccepted(m_altKeyTaken);
    return m_altKeyTaken;
}

bool CKeyRouter::onTab(const QKeyEvent& key, const QWidget& receiver) {
    if (key.key() != Qt::Key_Tab && key.key() != Qt::Key_Backtab) return false;
    if (isOneOf<QComboBox, QCheckBox>(receiver)) return false;
    if (key.modifiers().testFlag(Qt::ControlModifier) && isOneOf<TTabDockSite>(*receiver.window())) return false;
    // A held Tab is used up without toggling again, or the tool windows would keep coming and
    // going.
    if (key.isAutoRepeat()) return true;
    m_toolWindows.setShown(!m_toolWindows.areShown());
    // The next Tab must still find the program.
    if (!receiver.isVisible()) m_frame.mainWidget().activateWindow();
    return true;
}

bool CKeyRouter::onPenKey(const QKeyEvent& key) const {
    if (key.isAutoRepeat()) return false;
    if (key.key() == Qt::Key_X && key.modifiers() == Qt::ShiftModifier) {
        m_frame.workspace().colors().swapColors();
        return true;
    }
    // Digits of the keypad carry KeypadModifier and so are not taken here.
    if (key.key() < Qt::Key_0 || key.key() > Qt::Key_9 || key.modifiers() != Qt::NoModifier) return false;
    // Key 3 gives 3 tenths and 30 percent, and key 0 gives 10 tenths and 100 percent.
    const int tenths = key.key() == Qt::Key_0 ? 10 : key.key() - Qt::Key_0;
    m_frame.workspace().pen().setOpacityPct(tenths * 10);
    return true;
}

} // namespace pictarelle
