/*
 * Lets the user choose a preset or a free quality, smoothing and other options for a JPEG, and
 * hands them out through options(). Whenever the preset or the free box changes, showQuality()
 * enables the matching control and writes the number in force to the quality field. That change of
 * text runs readNumber(), which keeps m_freeQuality at the last valid number shown. accept()
 * stores the choices in the profile.
 */
#include "ui/dialogs/files/jpeg_options.h"

#include "engine/workspace/settings/app_profile.h"
#include "ui/controls/dialog/number_checks.h"
#include "ui/dialogs/number_fields.h"
#include "ui/platform/message_boxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace pictarelle {
namespace {

// The "jpegQType" that comes after the four presets.
constexpr int kFreeQuality = 4;
constexpr int kMaxValue = 100;

QLineEdit* addField(CFormGrid& rows, const char* name, const QString& label, const QString& hint) {
    QLineEdit* field = makeNumberField();
    field->setObjectName(name);
    addFieldRow(rows, label, *field, *new QLabel(hint));
    return field;
}

} // namespace

TJpegOptDlg::TJpegOptDlg(QWidget* owner, CAppProfile& profile)
    : TDialog("JPEG储存选项", owner), m_profile(profile), m_freeQuality(profile.jpegQuality),
      m_smoothing(profile.jpegValSmooth) {
    addRows();
    okButton().setText("储存");

    // A preset's quality is read like a typed one, so that the free quality starts from it.
    connect(m_editQuality, &QLineEdit::textChanged, this, [this] { readNumber(*m_editQuality, m_freeQuality); });
    connect(m_editSmooth, &QLineEdit::textChanged, this, [this] { readNumber(*m_editSmooth, m_smoothing); });
    connect(m_qualityListBox, &QComboBox::currentIndexChanged, this, &TJpegOptDlg::showQuality);
    connect(m_chkFreeQuality, &QCheckBox::toggled, this, &TJpegOptDlg::showQuality);
    connect(m_chkUseSmooth, &QCheckBox::toggled, m_editSmooth, &QWidget::setEnabled);

    // The connections must be in place first: in preset mode this call writes the preset's number
    // to the field, and the signal copies it to m_freeQuality.
    showQuality();
    m_editSmooth->setText(QString::number(m_smoothing));
    // The connection reports only later changes, so the first state is set by hand.
    m_editSmooth->setEnabled(m_chkUseSmooth->isChecked());
}

void TJpegOptDlg::addRows() {
    const bool isFree = m_profile.jpegQType == kFreeQuality;
    CFormGrid& quality = form().addGroup("图像质量");
    m_qualityListBox = &quality.addCombo("画质选择(&C)", {"最高画质", "高画质", "普通画质", "低画质"});
    // kFreeQuality is one past the last preset and thus no index of this list, so the first preset
    // is selected in its place.
    m_qualityListBox->setCurrentIndex(isFree ? 0 : m_profile.jpegQType);
    m_chkFreeQuality = &quality.addCheck("自由地设定画质(&F)", isFree);
    m_chkFreeQuality->setObjectName("chkFreeQuality");
    m_editQuality = addField(quality, "editQuality", "质量", "10(低画质)～100(高画质)");
    m_chkUseSmooth = &quality.addCheck("使用平滑(&M)", m_profile.jpegUseSmooth);
    m_editSmooth = addField(quality, "editSmooth", "平滑(&S)", "0(无)～100(最大)");

    CFormGrid& others = form().addGroup("其它");
    // This box takes no value from the profile and accept() stores none; only options() reports
    // it.
    m_chkMonotone = &others.addCheck("黑白化(&G)");
    m_chkProgressive = &others.addCheck("渐进式(&P)", m_profile.jpegUseProgressive);
}

int TJpegOptDlg::presetQuality() const {
    // The order must be that of the entries in m_qualityListBox: index 2 gives jpegQStd. at()
    // throws on an index outside 0 to 3, such as the -1 of a list without a selection.
    const std::array qualities{m_profile.jpegQVHigh, m_profile.jpegQHigh, m_profile.jpegQStd, m_profile.jpegQLow};
    return qualities.at(m_qualityListBox->currentIndex());
}

void TJpegOptDlg::showQuality() {
    const bool isFree = m_chkFreeQuality->isChecked();
    m_qualityListBox->setEnabled(!isFree);
    m_editQuality->setEnabled(isFree);
    m_editQuality->setText(QString::number(isFree ? m_freeQuality : presetQuality()));
}

// Runs at each change of the text. With 85 in force, typing 850 brings a warning and puts 85 back;
// that setText() comes here again, but with a valid number, so it ends there. An empty field keeps
// the last number while the user types another.
void TJpegOptDlg::readNumber(QLineEdit& field, int& value) {
    if (field.text().isEmpty()) return;
    const std::optional<int> number = numberIn(field);
    if (number && *number <= kMaxValue) {
        value = *number;
        return;
    }
    showWarning(number ? outOfRangeText("范围", {0, kMaxValue}) : notANumberText());
    field.setText(QString::number(value));
}

SJpegOptions TJpegOptDlg::options() const {
    // The boxes are read directly, so the dialog must still exist when this is called.
    return {.progressive = m_chkProgressive->isChecked(),
            .greyscale = m_chkMonotone->isChecked(),
            .useSmooth = m_chkUseSmooth->isChecked(),
            .quality = m_chkFreeQuality->isChecked() ? m_freeQuality : presetQuality(),
            .smoothing = m_smoothing};
}

void TJpegOptDlg::accept() {
    m_profile.jpegQType = m_chkFreeQuality->isChecked() ? kFreeQuality : m_qualityListBox->currentIndex();
    m_profile.jpegQuality = m_freeQuality;
    m_profile.jpegValSmooth = m_smoothing;
    m_profile.jpegUseSmooth = m_chkUseSmooth->isChecked();
    m_profile.jpegUseProgressive = m_chkProgressive->isChecked();
    TDialog::accept();
}

} // namespace pictarelle
