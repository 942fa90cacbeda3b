/*
 * Asks for one number, either a replacement for a present value or an angle of rotation. Both
 * dialogs read the field through readNumber, check the range and store the result only when it
 * passes, so value() and angle() keep their starting values after a refusal or a cancel.
 */
#include "ui/dialogs/document/value_dialogs.h"

#include "ui/controls/dialog/number_checks.h"
#include "ui/dialogs/number_fields.h"

#include <QLabel>
#include <QPushButton>

namespace pictarelle {
namespace {

constexpr SRange kAngles{-10000, 10000};

void giveButtonsKeys(TDialog& dialog) {
    dialog.okButton().setText("确定(&O)");
    dialog.cancelButton().setText("取消(&C)");
}

// Nothing after a warning.
std::optional<float> readNumber(QLineEdit& field) {
    const std::optional<float> number = tryStrToFloat(field.text().toStdString());
    if (!number) refuseField(field, field.text().isEmpty() ? "请输入数值！" : notANumberText());
    return number;
}

// Both limits are themselves allowed.
bool isWithin(double number, SRange range) {
    return range.low <= number && number <= range.high;
}

} // namespace

// The base takes the title before the request is moved into m_request, and the number field then
// reads its keys from the moved copy, so m_request must stay declared before m_valEdit.
TChgValueDlg::TChgValueDlg(QWidget* owner, SValueRequest request)
    : TDialog(request.title, owner), m_request(std::move(request)), m_valEdit(makeNumberField(m_request.keys)) {
    m_valEdit->setText(format(m_request.value));
    form().addInfo("目前数值", m_request.undefined ? "未定义" : m_valEdit->text());
    form().addField("新建数值(&N)", *m_valEdit);
    giveButtonsKeys(*this);
}

QString TChgValueDlg::format(double number) const {
    // With width 4 and one decimal, 2.5 becomes three characters with one space in front.
    return QString::asprintf("%*.*f", m_request.width, m_request.decimals, number);
}

bool TChgValueDlg::validate() {
    const std::optional<float> number = readNumber(*m_valEdit);
    if (!number) return false;
    // A request without a range accepts any number that can be read.
    if (const std::optional<SRange> range = m_request.range; range && !isWithin(*number, *range))
        return refuseField(*m_valEdit, outOfRangeText("范围", format(range->low), format(range->high)));
    m_request.value = *number;
    return true;
}

void TChgValueDlg::accept() {
    if (validate()) TDialog::accept();
}

TRotOptDlg::TRotOptDlg(QWidget* owner)
    : TDialog("任意角度旋转", owner), m_editDegree(makeNumberField({.allowMinus = true, .allowPoint = true})) {
    m_editDegree->setText("0");
    form().addField("旋转(&D)", *m_editDegree, "度");
    giveButtonsKeys(*this);
}

bool TRotOptDlg::validate() {
    const std::optional<float> number = readNumber(*m_editDegree);
    if (!number) return false;
    // Several turns are accepted: 720 is within the limits.
    if (!isWithin(*number, kAngles)) return refuseField(*m_editDegree, outOfRangeText("角度", kAngles));
    m_angle = *number;
    return true;
}

void TRotOptDlg::accept() {
    if (validate()) TDialog::accept();
}

} // namespace pictarelle
