/*
 * Follows the events that pass to keep a table of the keys held, and prefers a look at the real
 * keyboard when one can be had. The table has flags for Shift, Ctrl and Alt and a set for other
 * keys. The look is taken at the first question and kept until follow sees another event.
 */
#include "ui/app/input/keys_held.h"

#include <QKeyEvent>

#include <algorithm>

namespace pictarelle {
namespace {

constexpr std::pair<Qt::Key, Qt::KeyboardModifier> kFollowedKeys[]{
    {Qt::Key_Shift, Qt::ShiftModifier}, {Qt::Key_Control, Qt::ControlModifier}, {Qt::Key_Alt, Qt::AltModifier}};
constexpr Qt::KeyboardModifiers kFollowed = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

Qt::KeyboardModifier modifierOf(int key) {
    // With Shift held, X11 calls the Alt key Meta.
    if (key == Qt::Key_Meta) key = Qt::Key_Alt;
    const auto* found = std::ranges::find(kFollowedKeys, key, &std::pair<Qt::Key, Qt::KeyboardModifier>::first);
    return found != std::end(kFollowedKeys) ? found->second : Qt::NoModifier;
}

} // namespace

bool CKeysHeld::follow(const QEvent& event) {
    // Comes before the early returns, so that even a repeated key makes the next question look
    // afresh.
    m_keyboard.reset();
    const Qt::KeyboardModifiers before = m_modifiers;
    bool keysChanged = false;
    switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto& key = static_cast<const QKeyEvent&>(event);
        if (key.isAutoRepeat()) return false;
        m_modifiers = key.modifiers() & kFollowed;
        // Must follow the copying of the event's modifiers, which would otherwise overwrite the
        // flag that setKey gives a modifier key.
        keysChanged = setKey(key.key(), event.type() == QEvent::KeyPress);
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TabletPress:
    case QEvent::TabletMove: m_modifiers = static_cast<const QInputEvent&>(event).modifiers() & kFollowed; break;
    // The releases will go to another program.
    case QEvent::ApplicationDeactivate:
    // Qt drops the releases that come to a window that a modal one blocks, and a modal window that opens on a press
    // has the release of that key.
    case QEvent::WindowBlocked:
    case QEvent::WindowUnblocked: return forget();
    default: break;
    }
    return keysChanged || m_modifiers != before;
}

bool CKeysHeld::setKey(int key, bool down) {
    if (const Qt::KeyboardModifier modifier = modifierOf(key)) {
        m_modifiers.setFlag(modifier, down);
        // A changed modifier is not reported here, as follow finds it by comparing with the flags
        // from before.
        return false;
    }
    if (down == m_keys.contains(key)) return false;
    if (down)
        m_keys.insert(key);
    else
        m_keys.remove(key);
    return true;
}

bool CKeysHeld::forget() {
    // Emptied in a statement of its own, since within the || below it could be skipped.
    const bool keysChanged = !std::exchange(m_keys, {}).isEmpty();
    return std::exchange(m_modifiers, {}) != Qt::NoModifier || keysChanged;
}

const std::optional<CXKeyboard>& CKeysHeld::keyboard() const {
    // The outer optional tells whether a look has been taken, the inner one whether it gave a
    // keyboard. A failed look is thus not repeated before the next event.
    if (!m_keyboard) m_keyboard = CXKeyboard::look();
    return *m_keyboard;
}

bool CKeysHeld::isKeyDown(Qt::Key key) const {
    // The table also answers for a key that the keyboard can't tell about.
    if (const std::optional<CXKeyboard>& keyboard = this->keyboard())
        if (const std::optional<bool> down = keyboard->isKeyDown(key)) return *down;
    return isInTable(key);
}

Qt::KeyboardModifiers CKeysHeld::modifiers() const {
    const std::optional<CXKeyboard>& keyboard = this->keyboard();
    if (!keyboard) return m_modifiers;
    Qt::KeyboardModifiers held;
    // Here, unlike in isKeyDown, a key that the keyboard can't tell about counts as up.
    for (const auto& [key, modifier] : kFollowedKeys) held.setFlag(modifier, keyboard->isKeyDown(key).value_or(false));
    return held;
}

bool CKeysHeld::isInTable(Qt::Key key) const {
    const Qt::KeyboardModifier modifier = modifierOf(key);
    return modifier ? m_modifiers.testFlag(modifier) : m_keys.contains(key);
}

} // namespace pictarelle
