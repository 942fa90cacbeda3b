// Using menus in tests: those of the menu bar, of tool windows and other popups.
#pragma once

#include <QList>

class QAction;
class QMainWindow;
class QMenu;

namespace pictarelle {

// The first visible entry whose caption begins so, in the state that it has when its menu opens. Null when there is
// none.
QAction* findEntry(const QList<QMenu*>& menus, const QString& caption);
// Runs it, after which waiting events are handled. False when it is not enabled; the test fails when there is none.
bool chooseEntry(const QList<QMenu*>& menus, const QString& caption);
// As a user would from the keyboard: Alt and the first access key open a menu of the bar, each further key chooses in
// the menu that is open. False when a menu stays open, because an entry is missing or disabled; it is then closed.
bool chooseByKeys(QMainWindow& window, const QString& keys);

} // namespace pictarelle
