// Which keys are down: asked of the keyboard where the platform can tell, or else as the program's input events have
// told.
#pragma once

#include "ui/platform/x_keyboard.h"

#include <QSet>

#include <optional>

class QEvent;

namespace pictarelle {

class CKeysHeld {
public:
    // Takes any event, also the same one twice, and answers whether it changed anything. Whatever the platform, its
    // answer says when to ask again. Every event that the program handles comes here first.
    bool follow(const QEvent& event);

    bool isKeyDown(Qt::Key key) const;
    // Shift, Ctrl and Alt.
    Qt::KeyboardModifiers modifiers() const;

private:
    bool setKey(int key, bool down);
    bool forget();
    bool isInTable(Qt::Key key) const;
    // The keyboard as it was when first asked during the event in hand: one trip to the display for all the keys
    // that the handling of an event asks about, and one answer for all of them.
    const std::optional<CXKeyboard>& keyboard() const;

    QSet<int> m_keys; // Without the modifiers, which mouse events report too.
    Qt::KeyboardModifiers m_modifiers;
    mutable std::optional<std::optional<CXKeyboard>> m_keyboard; // Empty until it is asked during an event.
};

} // namespace pictarelle
