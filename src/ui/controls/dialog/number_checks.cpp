/*
 * Words the warnings about typed numbers and runs the checks that show them. Each check returns
 * true or ends in refuseField, whose false it passes on, so a dialog can stop at the first
 * failure.
 */
#include "ui/controls/dialog/number_checks.h"

#include "ui/controls/values/spin_edit.h"
#include "ui/platform/message_boxes.h"

namespace pictarelle {

QString requiredText(const QString& word) {
    return word + "是必要的！";
}

QString outOfRangeText(const QString& word, SRange range) {
    return outOfRangeText(word, QString::number(range.low), QString::number(range.high));
}

QString outOfRangeText(const QString& word, const QString& low, const QString& high) {
    // The three texts are filled in at one go, so a "%2" within the word itself is not replaced.
    return QString("请把%1 设在 %2 ～ %3 之间！").arg(word, low, high);
}

QString notANumberText() {
    return "因为是不正确的文字，所以数值无法读取！";
}

QString blankFieldText() {
    return "有空白的地方！";
}

bool refuseField(QWidget& field, const QString& warning) {
    warningBox(warning, field.window());
    field.setFocus(Qt::TabFocusReason);
    return false;
}

bool checkFilled(std::initializer_list<CSpinEdit*> fields) {
    for (CSpinEdit* field : fields)
        if (!field->typedValue()) return refuseField(*field, blankFieldText());
    return true;
}

bool checkRequired(CSpinEdit& field, const QString& word) {
    return field.typedValue() || refuseField(field, requiredText(word));
}

bool checkRange(CSpinEdit& field, const QString& word) {
    // Checked first, so that an empty field gets the warning about blanks and not the one about
    // the range.
    if (!checkFilled({&field})) return false;
    // A number counts as out of range when value() differs from what was typed.
    return field.typedValue() == field.value() || refuseField(field, outOfRangeText(word, field.range()));
}

} // namespace pictarelle
