/*
 * Finds menu entries by the start of their caption and runs them, either through the action itself
 * or by key presses sent to the window and its popups. The direct way opens no menu, so the search
 * announces each one before reading it.
 */
#include "ui/support/menus.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace pictarelle {

QAction* findEntry(const QList<QMenu*>& menus, const QString& caption) {
    for (QMenu* menu : menus) {
        // A menu that fills or updates itself on opening does so in answer to this signal.
        emit menu->aboutToShow();
        for (QAction* entry : menu->actions()) {
            if (entry->isVisible() && entry->text().startsWith(caption)) return entry;
            // Depth first: a submenu is searched whole before its parent's next entry.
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

// `keys` must not be empty, as its first letter is read unchecked. Popups still open at the end
// mean failure.
bool chooseByKeys(QMainWindow& window, const QString& keys) {
    const auto keyOf = [](QChar letter) { return Qt::Key(QKeySequence(QString(letter).toUpper())[0].key()); };
    // The platform may still count a menu that has just closed as the active window, which would take the key.
    window.activateWindow();
    if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; })) return false;
    QTest::keyClick(&window, keyOf(keys.front()), Qt::AltModifier);
    for (const QChar letter : keys.sliced(1)) {
        QWidget* menu = QApplication::activePopupWidget();
        if (!menu) return false;
        QTest::keyClick(menu, keyOf(letter));
    }
    QApplication::processEvents();
    bool closed = true;
    while (QWidget* menu = QApplication::activePopupWidget()) {
        menu->close();
        closed = false;
    }
    return closed;
}

} // namespace pictarelle
