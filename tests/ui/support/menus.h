// Using the menus of tool windows and other popups in tests.
#pragma once

#include <QList>

class QAction;
class QMenu;

namespace pictarelle {

// The first visible entry whose caption begins so, in the state that it has when its menu opens. Null when there is
// none.
QAction* findEntry(const QList<QMenu*>& menus, const QString& caption);
// Runs it, after which waiting events are handled. False when it is not enabled; the test fails when there is none.
bool chooseEntry(const QList<QMenu*>& menus, const QString& caption);

} // namespace pictarelle
