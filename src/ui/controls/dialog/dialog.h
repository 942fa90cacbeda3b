// The base of the dialogs: rows on the left, and a column of buttons on the right that begins with OK and Cancel.
#pragma once

#include "ui/controls/dialog/form_grid.h"

#include <QDialog>

class QPushButton;

namespace pictarelle {

// It takes the size that its rows need. To refuse OK, override accept().
class TDialog : public QDialog {
    Q_OBJECT

public:
    explicit TDialog(const QString& caption, QWidget* owner = nullptr);

    CFormGrid& form() { return *m_form; }
    // A further column of rows, between the last one and the buttons. Its changes count as the form's.
    CFormGrid& addColumn();

    QPushButton& okButton() const { return *m_ok; }
    QPushButton& cancelButton() const { return *m_cancel; }
    QPushButton& addButton(const QString& caption, std::function<void()> onClick);
    void addBelowButtons(QWidget& widget);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QHBoxLayout* m_columns;
    CFormGrid* m_form;
    QVBoxLayout* m_buttons;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

} // namespace pictarelle
