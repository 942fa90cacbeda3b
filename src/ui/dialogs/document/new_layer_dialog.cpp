/*
 * Collects the settings of a new layer and keeps them in the caller's SNewLayerChoices, which must
 * outlive the dialog. The colour list has two or three entries depending on the blend mode, and
 * each length has its own remembered choice. Colour choices are stored at every change of mode,
 * but the mode and the transparency only on acceptance.
 */
#include "ui/dialogs/document/new_layer_dialog.h"

#include "ui/dialogs/document/mode_list.h"
#include "ui/dialogs/document/typed_name.h"

#include <QCheckBox>
#include <QPushButton>

namespace pictarelle {

TNewLayerDlg::TNewLayerDlg(QWidget* owner, const std::string& proposedName, SNewLayerChoices& choices)
    : TDialog("新建图层", owner), m_choices(choices), m_editName(&form().addText("名称(&N)", toQString(proposedName))),
      m_comboMode(new CModeList(choices.lastLayerMode)) {
    form().addRow("模式(&M)", *m_comboMode);
    m_comboColor = &form().addCombo("初始色(&C)", {"黒", "白"});
    m_chkboxTransparent = &form().addCheck("变成透明图层(&T)", choices.lastTransparent);
    okButton().setText("制作");

    updateColorList();
    connect(m_comboMode, &QComboBox::currentIndexChanged, this, [this] {
        // Must come before the update: the list still has the old mode's length, which tells which
        // of the two memories the choice belongs to.
        rememberColorChoice();
        updateColorList();
    });
}

std::string TNewLayerDlg::getName() const {
    return typedName(*m_editName);
}

eBlendMode TNewLayerDlg::blendMode() const {
    return m_comboMode->mode();
}

uint32_t TNewLayerDlg::initialColor() const {
    const int choice = m_comboColor->currentIndex();
    const uint32_t color = choice == SNewLayerChoices::Black     ? 0
                           : choice == SNewLayerChoices::Neutral ? getLayerModeBaseColor(blendMode())
                                                                 : kRgbMask;
    // A transparent layer keeps its colour and only gets alpha 0.
    return withAlpha(color, m_chkboxTransparent->isChecked() ? 0 : 255);
}

bool TNewLayerDlg::offersNeutral() const {
    return m_comboColor->count() > SNewLayerChoices::Neutral;
}

void TNewLayerDlg::updateColorList() {
    // Removing first prevents a second neutral entry when both the old and the new mode offer one.
    // With two entries the index is out of range, and Qt ignores the call.
    m_comboColor->removeItem(SNewLayerChoices::Neutral);
    if (getLayerParam(blendMode()).flags & kModeOffersBaseColor) m_comboColor->addItem("中间");
    m_comboColor->setCurrentIndex(offersNeutral() ? m_choices.lastNeutralChoice : m_choices.lastColorChoice);
}

void TNewLayerDlg::rememberColorChoice() {
    (offersNeutral() ? m_choices.lastNeutralChoice : m_choices.lastColorChoice) = m_comboColor->currentIndex();
}

void TNewLayerDlg::accept() {
    rememberColorChoice();
    m_choices.lastLayerMode = blendMode();
    m_choices.lastTransparent = m_chkboxTransparent->isChecked();
    TDialog::accept();
}

} // namespace pictarelle
