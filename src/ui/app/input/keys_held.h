// Which keys are down, as the program's input events have told.
#pragma once

#include <QSet>

class QEvent;

namespace pictarelle {

class CKeysHeld {
public:
    // Takes any event, also the same one twice, and answers whether it changed anything.
    bool follow(const QEvent& event);

    bool isKeyDown(Qt::Key key) const;
    Qt::KeyboardModifiers modifiers() const { return m_modifiers; }

private:
    bool setKey(int key, bool down);

    QSet<int> m_keys; // Without the modifiers, which mouse events report too.
    Qt::KeyboardModifiers m_modifiers;
};

} // namespace pictarelle
