#include "ui/app/input/keys_held.h"

#include <QKeyEvent>

namespace pictarelle {
namespace {

constexpr Qt::KeyboardModifiers kFollowed = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

Qt::KeyboardModifier modifierOf(int key) {
    switch (key) {
    case Qt::Key_Shift: return Qt::ShiftModifier;
    case Qt::Key_Control: return Qt::ControlModifier;
    // With Shift held, X11 calls the Alt key Meta.
    case Qt::Key_Meta:
    case Qt::Key_Alt: return Qt::AltModifier;
    default: return Qt::NoModifier;
    }
}

} // namespace

bool CKeysHeld::follow(const QEvent& event) {
    const Qt::KeyboardModifiers before = m_modifiers;
    bool keysChanged = false;
    switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto& key = static_cast<const QKeyEvent&>(event);
        if (key.isAutoRepeat()) return false;
        m_modifiers = key.modifiers() & kFollowed;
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
        keysChanged = !std::exchange(m_keys, {}).isEmpty();
        m_modifiers = {};
        break;
    default: break;
    }
    return keysChanged || m_modifiers != before;
}

bool CKeysHeld::setKey(int key, bool down) {
    if (const Qt::KeyboardModifier modifier = modifierOf(key)) {
        m_modifiers.setFlag(modifier, down);
        return false;
    }
    if (down == m_keys.contains(key)) return false;
    if (down)
        m_keys.insert(key);
    else
        m_keys.remove(key);
    return true;
}

bool CKeysHeld::isKeyDown(Qt::Key key) const {
    const Qt::KeyboardModifier modifier = modifierOf(key);
    return modifier ? m_modifiers.testFlag(modifier) : m_keys.contains(key);
}

} // namespace pictarelle
