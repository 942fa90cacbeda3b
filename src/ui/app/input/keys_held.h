// Which keys are down: asked of the keyboard where the platform can tell, or else as the program's input events have
// told.
#pragma once

#include <QSet>

class QEvent;

namespace pictarelle {

class CKeysHeld {
public:
    // Takes any event, also the same one twice, and answers whether it changed anything. Whatever the platform, its
    // answer says when to ask again.
    bool follow(const QEvent& event);

    bool isKeyDown(Qt::Key key) const;
    // Shift, Ctrl and Alt.
    Qt::KeyboardModifiers modifiers() const;

private:
    bool setKey(int key, bool down);
    bool forget();
    bool isInTable(Qt::Key key) const;

    QSet<int> m_keys; // Without the modifiers, which mouse events report too.
    Qt::KeyboardModifiers m_modifiers;
};

} // namespace pictarelle
