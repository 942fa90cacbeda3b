/*
 * Arranges radio buttons in a titled grid and reports the chosen one by its index, which is also
 * its id in the button group.
 */
#include "ui/controls/dialog/radio_group.h"

#include <QGridLayout>
#include <QRadioButton>

namespace pictarelle {

CRadioGroup::CRadioGroup(const QString& title, const QStringList& captions, int columns, QWidget* parent)
    : QGroupBox(title, parent) {
    auto* grid = new QGridLayout(this);
    for (int index = 0; index < captions.size(); ++index) {
        auto* button = new QRadioButton(captions[index]);
        m_buttons.addButton(button, index);
        // With 2 columns, index 3 goes to row 1, column 1; columns must be at least 1.
        grid->addWidget(button, index / columns, index % columns);
    }
    // Selected before the connection, so the initial choice emits nothing.
    setIndex(0);
    connect(&m_buttons, &QButtonGroup::idToggled, this, [this](int index, bool checked) {
        // A change toggles two buttons, one off and one on; only the second is reported.
        if (checked) emit indexChanged(index);
    });
}

void CRadioGroup::setIndex(int index) {
    if (QAbstractButton* chosen = button(index)) chosen->setChecked(true);
}

} // namespace pictarelle
