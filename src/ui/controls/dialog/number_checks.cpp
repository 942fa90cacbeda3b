#include "ui/controls/dialog/number_checks.h"

#include "ui/controls/values/spin_edit.h"
#include "ui/platform/message_boxes.h"

namespace pictarelle {

QString requiredText(const QString& word) {
    return word + "是必要的！";
}

QString outOfRangeText(const QString& word, SRange range) {
    return QString("请把%1 设在 %2 ～ %3 之间！").arg(word).arg(range.low).arg(range.high);
}

QString notANumberText() {
    return "因为是不正确的文字，所以数值无法读取！";
}

bool refuseField(QWidget& field, const QString& warning) {
    warningBox(warning, field.window());
    field.setFocus(Qt::TabFocusReason);
    return false;
}

bool checkFilled(std::initializer_list<CSpinEdit*> fields) {
    for (CSpinEdit* field : fields)
        if (!field->typedValue()) return refuseField(*field, "有空白的地方！");
    return true;
}

bool checkRange(CSpinEdit& field, const QString& word) {
    if (!checkFilled({&field})) return false;
    return field.typedValue() == field.value() || refuseField(field, outOfRangeText(word, field.range()));
}

} // namespace pictarelle
