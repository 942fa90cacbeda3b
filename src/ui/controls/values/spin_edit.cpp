/*
 * Lets the text lead and the number follow: setValue and the arrows only write text, and the
 * textChanged handler derives m_value from it. The arrows step from that clamped value and are
 * enabled by it.
 */
#include "ui/controls/values/spin_edit.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace pictarelle {

CSpinEdit::CSpinEdit(SRange range, int value, QWidget* parent) : QAbstractSpinBox(parent), m_range(range) {
    // Nine digits at most keep any typed number within an int.
    const QRegularExpression number(range.low < 0 ? "-?[0-9]{0,9}" : "[0-9]{0,9}");
    lineEdit()->setValidator(new QRegularExpressionValidator(number, this));
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAlignment(Qt::AlignRight);
    // Connected before the first setValue, since this handler is what fills m_value. With limits 0
    // to 255, a typed 300 stays in the field while m_value becomes 255.
    connect(lineEdit(), &QLineEdit::textChanged, this, [this] {
        m_value = std::clamp(typedValue().value_or(m_value), m_range.low, m_range.high);
        update();
        emit textChanged();
    });
    setValue(value);
}

void CSpinEdit::setMaxLength(int characters) {
    lineEdit()->setMaxLength(characters);
}

void CSpinEdit::setValue(int value) {
    lineEdit()->setText(QString::number(std::clamp(value, m_range.low, m_range.high)));
}

std::optional<int> CSpinEdit::typedValue() const {
    bool isNumber = false;
    const int number = text().toInt(&isNumber);
    return isNumber ? std::optional(number) : std::nullopt;
}

QSize CSpinEdit::sizeHint() const {
    constexpr int kDigits = 5, kArrowsAndPadding = 26;
    return {fontMetrics().horizontalAdvance(u'0') * kDigits + kArrowsAndPadding, QAbstractSpinBox::sizeHint().height()};
}

QAbstractSpinBox::StepEnabled CSpinEdit::stepEnabled() const {
    StepEnabled steps = StepNone;
    steps.setFlag(StepUpEnabled, m_value < m_range.high);
    steps.setFlag(StepDownEnabled, m_value > m_range.low);
    return steps;
}

} // namespace pictarelle
