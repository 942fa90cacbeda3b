/*
 * Sends key presses to a dialog's window and reads back where the focus went. go() presses Alt and
 * a letter and returns the focused control, and type, textOf and pick build on it. deadAccessKeys
 * tries each marked key of a window through the same path, and runDialog opens a dialog by its
 * action and lets a callback work it.
 */
#include "ui/support/dialog_keys.h"

#include "ui/support/test_program.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTabBar>

#include <gtest/gtest.h>

namespace pictarelle {

void CDialogKeys::hit(Qt::Key key, Qt::KeyboardModifiers modifiers) const {
    // Keys go to the native window, and Qt passes them on to its focus widget, so the dialog has
    // to be active first.
    if (QApplication::activeWindow() != &m_dialog) showAndActivate(m_dialog);
    QTest::keyClick(m_dialog.windowHandle(), key, modifiers);
}

QWidget& CDialogKeys::go(char letter) const {
    // Qt's codes for letter keys equal the capital letters, so `letter` must be a capital.
    hit(static_cast<Qt::Key>(letter), Qt::AltModifier);
    // An access key holds its button down for a moment.
    const auto isAnyDown = [buttons = m_dialog.findChildren<QAbstractButton*>()] {
        return std::ranges::any_of(buttons, &QAbstractButton::isDown);
    };
    // Waiting keeps the next key from arriving while the button is still down, and lets the click
    // take effect before the focus is read.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !isAnyDown(); }));
    return *m_dialog.focusWidget();
}

void CDialogKeys::type(char letter, const QString& text) const {
    QWidget& field = go(letter);
    // End and then Shift+Home select the old text, which the first typed letter replaces. An empty
    // text types nothing, so Delete has to remove it.
    hit(Qt::Key_End);
    hit(Qt::Key_Home, Qt::ShiftModifier);
    if (text.isEmpty()) hit(Qt::Key_Delete);
    QTest::keyClicks(&field, text);
}

QString CDialogKeys::textOf(char letter) const {
    QWidget& control = go(letter);
    // A control that has neither property gives an empty string.
    return control.property(qobject_cast<QComboBox*>(&control) ? "currentText" : "text").toString();
}

void CDialogKeys::pick(char letter, const QString& entry) const {
    const auto& list = dynamic_cast<QComboBox&>(go(letter));
    hit(Qt::Key_Home);
    // Home goes to entry 0, so the index is the number of steps down. An entry that is missing has
    // index -1: no step is taken and the check below fails.
    for (int steps = list.findText(entry); steps > 0; --steps) hit(Qt::Key_Down);
    EXPECT_EQ(list.currentText(), entry);
}

namespace {

// "Si&ze" gives Z. A doubled ampersand stands for the character itself, and one at the end marks
// nothing; both give a null QChar.
QChar accessKeyOf(const QString& text) {
    const qsizetype at = text.indexOf('&');
    return at >= 0 && at + 1 < text.size() && text[at + 1] != '&' ? text[at + 1].toUpper() : QChar();
}

// Several controls may share a key, which then steps through them.
bool reaches(QWidget& window, QChar key, const std::function<bool()>& arrived) {
    for (int press = 0; press < 4; ++press) {
        CDialogKeys(window).go(static_cast<char>(key.unicode()));
        if (arrived()) return true;
    }
    return false;
}

// A group box or a compound control passes the focus to a child, which counts as arrived.
bool holdsFocus(const QWidget* control, const QWidget& window) {
    const QWidget* focus = window.focusWidget();
    return control && focus && (focus == control || control->isAncestorOf(focus));
}

} // namespace

QStringList deadAccessKeys(QWidget& window) {
    if (QApplication::activeWindow() != &window) showAndActivate(window);
    QStringList dead;
    const auto check = [&](QWidget& control, const QString& text, const QWidget* target) {
        const QChar key = accessKeyOf(text);
        // Hidden controls are skipped, so labels on a tab page that is not in front go unchecked.
        // A label without a buddy is not skipped: it has no target to reach and is listed as dead.
        if (key.isNull() || !control.isVisible() || (target && !target->isEnabled())) return;
        if (!reaches(window, key, [&] { return holdsFocus(target, window); })) dead << text;
    };
    for (QLabel* label : window.findChildren<QLabel*>()) check(*label, label->text(), label->buddy());
    for (QGroupBox* group : window.findChildren<QGroupBox*>()) check(*group, group->title(), group);
    for (QTabBar* tabs : window.findChildren<QTabBar*>()) {
        for (int tab = 0; tab < tabs->count(); ++tab) {
            const QChar key = accessKeyOf(tabs->tabText(tab));
            if (key.isNull() || !tabs->isVisible() || !tabs->isTabEnabled(tab)) continue;
            if (!reaches(window, key, [&] { return tabs->currentIndex() == tab; })) dead << tabs->tabText(tab);
        }
    }
    return dead;
}

bool runDialog(CTestProgram& program, std::string_view action, const std::function<void(CDialogKeys)>& use) {
    bool closed = false;
    const CExpectedDialog expected([&](QWidget& dialog) {
        use(CDialogKeys(dialog));
        // Noted inside the callback, while the dialog surely still exists. Escape then closes an
        // open one, as run() would otherwise keep waiting for it.
        closed = !dialog.isVisible();
        if (!closed) CDialogKeys(dialog).hit(Qt::Key_Escape);
    });
    EXPECT_TRUE(program.run(action));
    return closed;
}

} // namespace pictarelle
