// Working a dialog from the keyboard, by the access keys of its labels.
#pragma once

#include "ui/support/input.h"

namespace pictarelle {

class CTestProgram;

class CDialogKeys {
public:
    explicit CDialogKeys(QWidget& dialog) : m_dialog(dialog) {}

    QWidget& dialog() const { return m_dialog; }
    // Alt and the letter. Gives the control that has the keyboard afterwards.
    QWidget& go(char letter) const;
    // Replaces the text of that field by typing.
    void type(char letter, const QString& text) const;
    QString textOf(char letter) const;
    // Steps that list to the entry.
    void pick(char letter, const QString& entry) const;
    void hit(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) const;
    void enter() const { hit(Qt::Key_Return); }

private:
    QWidget& m_dialog;
};

// Presses the access key of each label, group box and tab that the window shows, and gives the texts of those that did
// not bring the keyboard to their control, or their tab to the front. A button's own key is Qt's, which works.
QStringList deadAccessKeys(QWidget& window);

// Runs the action and hands its dialog to `use`. One that is still open afterwards is cancelled; gives whether `use`
// closed it.
bool runDialog(CTestProgram& program, std::string_view action, const std::function<void(CDialogKeys)>& use);

} // namespace pictarelle
