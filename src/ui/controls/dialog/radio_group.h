// A titled box of radio buttons, known by the index of the chosen one.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>

namespace pictarelle {

class CRadioGroup : public QGroupBox {
    Q_OBJECT

public:
    // The first button starts chosen.
    CRadioGroup(const QString& title, const QStringList& captions, int columns = 1, QWidget* parent = nullptr);

    int index() const { return m_buttons.checkedId(); }
    void setIndex(int index);
    QAbstractButton* button(int index) const { return m_buttons.button(index); }

signals:
    void indexChanged(int index);

private:
    QButtonGroup m_buttons;
};

} // namespace pictarelle
