#include "ui/support/menus.h"

#include <QApplication>
#include <QMenu>

#include <gtest/gtest.h>

namespace pictarelle {

QAction* findEntry(const QList<QMenu*>& menus, const QString& caption) {
    for (QMenu* menu : menus) {
        emit menu->aboutToShow();
        for (QAction* entry : menu->actions()) {
            if (entry->isVisible() && entry->text().startsWith(caption)) return entry;
            if (QAction* inner = entry->menu() ? findEntry({entry->menu()}, caption) : nullptr) return inner;
        }
    }
    return nullptr;
}

bool chooseEntry(const QList<QMenu*>& menus, const QString& caption) {
    QAction* entry = findEntry(menus, caption);
    EXPECT_TRUE(entry) << "No menu has " << caption.toStdString();
    if (!entry || !entry->isEnabled()) return false;
    entry->trigger();
    QApplication::processEvents();
    return true;
}

} // namespace pictarelle
