#include "ui/dialogs/document/new_layer_dialog.h"

#include "ui/dialogs/document/mode_list.h"
#include "ui/dialogs/document/typed_name.h"

#include <QCheckBox>
#include <QPushButton>

namespace pictarelle {

TNewLayerDlg::TNewLayerDlg(QWidget* owner, const std::string& proposedName, SNewLayerChoices& choices)
    : TDialog("新建图层", owner), m_choices(choices), m_name(&form().addText("名称(&N)", toQString(proposedName))),
      m_mode(new CModeList(choices.lastLayerMode)) {
    form().addRow("模式(&M)", *m_mode);
    m_color = &form().addCombo("初始色(&C)", {"黒", "白"});
    m_transparent = &form().addCheck("变成透明图层(&T)", choices.lastTransparent);
    okButton().setText("制作");

    updateColorList();
    connect(m_mode, &QComboBox::currentIndexChanged, this, [this] {
        rememberColorChoice();
        updateColorList();
    });
}

std::string TNewLayerDlg::getName() const {
    return typedName(*m_name);
}

eBlendMode TNewLayerDlg::blendMode() const {
    return m_mode->mode();
}

uint32_t TNewLayerDlg::initialColor() const {
    const int choice = m_color->currentIndex();
    const uint32_t color = choice == SNewLayerChoices::Black     ? 0
                           : choice == SNewLayerChoices::Neutral ? getLayerModeBaseColor(blendMode())
                                                                 : kRgbMask;
    return withAlpha(color, m_transparent->isChecked() ? 0 : 255);
}

bool TNewLayerDlg::offersNeutral() const {
    return m_color->count() > SNewLayerChoices::Neutral;
}

void TNewLayerDlg::updateColorList() {
    m_color->removeItem(SNewLayerChoices::Neutral);
    if (getLayerParam(blendMode()).flags & kModeOffersBaseColor) m_color->addItem("中间");
    m_color->setCurrentIndex(offersNeutral() ? m_choices.lastNeutralChoice : m_choices.lastColorChoice);
}

void TNewLayerDlg::rememberColorChoice() {
    (offersNeutral() ? m_choices.lastNeutralChoice : m_choices.lastColorChoice) = m_color->currentIndex();
}

void TNewLayerDlg::accept() {
    rememberColorChoice();
    m_choices.lastLayerMode = blendMode();
    m_choices.lastTransparent = m_transparent->isChecked();
    TDialog::accept();
}

} // namespace pictarelle
