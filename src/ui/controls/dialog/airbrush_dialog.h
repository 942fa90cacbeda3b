// The dialog in which the user picks how a dab's density falls from its centre to its edge.
#pragma once

#include <QDialog>

namespace pictarelle {

// A click changes the profile at once, so it counts however the dialog is closed.
class TAirbrushDlg : public QDialog {
public:
    TAirbrushDlg(int profile, QWidget* owner);

    int profile() const { return m_profile; }
    static QRect choiceRect(int profile);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int m_profile;
};

} // namespace pictarelle
