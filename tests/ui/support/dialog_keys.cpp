#include "ui/support/dialog_keys.h"

#include "ui/support/test_program.h"

#include <QAbstractButton>
#include <QComboBox>

#include <gtest/gtest.h>

namespace pictarelle {

void CDialogKeys::hit(Qt::Key key, Qt::KeyboardModifiers modifiers) const {
    if (QApplication::activeWindow() != &m_dialog) showAndActivate(m_dialog);
    QTest::keyClick(m_dialog.windowHandle(), key, modifiers);
}

QWidget& CDialogKeys::go(char letter) const {
    hit(static_cast<Qt::Key>(letter), Qt::AltModifier);
    // An access key holds its button down for a moment.
    const auto isAnyDown = [buttons = m_dialog.findChildren<QAbstractButton*>()] {
        return std::ranges::any_of(buttons, &QAbstractButton::isDown);
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return !isAnyDown(); }));
    return *m_dialog.focusWidget();
}

void CDialogKeys::type(char letter, const QString& text) const {
    QWidget& field = go(letter);
    hit(Qt::Key_End);
    hit(Qt::Key_Home, Qt::ShiftModifier);
    if (text.isEmpty()) hit(Qt::Key_Delete);
    QTest::keyClicks(&field, text);
}

QString CDialogKeys::textOf(char letter) const {
    QWidget& control = go(letter);
    return control.property(qobject_cast<QComboBox*>(&control) ? "currentText" : "text").toString();
}

void CDialogKeys::pick(char letter, const QString& entry) const {
    const auto& list = dynamic_cast<QComboBox&>(go(letter));
    hit(Qt::Key_Home);
    for (int steps = list.findText(entry); steps > 0; --steps) hit(Qt::Key_Down);
    EXPECT_EQ(list.currentText(), entry);
}

bool runDialog(CTestProgram& program, std::string_view action, const std::function<void(CDialogKeys)>& use) {
    bool closed = false;
    const CExpectedDialog expected([&](QWidget& dialog) {
        use(CDialogKeys(dialog));
        closed = !dialog.isVisible();
        if (!closed) CDialogKeys(dialog).hit(Qt::Key_Escape);
    });
    EXPECT_TRUE(program.run(action));
    return closed;
}

} // namespace pictarelle
