/*
 * Keeps a number as editable text. Key presses are filtered one character at a time, and the text
 * may stay half typed until a step, a wheel turn, a paste or a loss of focus runs normalize. That
 * sends parseText's reading through setValue, which wraps or clamps it, stores it in m_lastWritten
 * and rewrites the text. Reading with value() changes nothing, so textChanged listeners can call
 * it at any moment.
 */
#include "ui/controls/values/num_edit.h"

#include <QKeyEvent>
#include <QMenu>

#include <algorithm>
#include <cmath>

namespace pictarelle {
namespace {

// Beyond every range, yet small enough for a float to wrap.
constexpr double kLargestTyped = 1e9;

// The remainder keeps the sign of the value and is smaller than the span, so one correction is
// enough for a range that contains zero. Over -180 to 180, 190 becomes -170, -190 becomes 170, and
// 540 ends at 180. The range must not be empty.
float wrapped(float value, SWrapRange range) {
    const float span = range.max - range.min;
    const float rest = std::fmod(value, span);
    if (rest < range.min) return rest + span;
    return rest > range.max ? rest - span : rest;
}

} // namespace

bool isNumEditChar(QChar character, bool minusAllowed, bool separatorAllowed) {
    return (character >= u'0' && character <= u'9') || (character == u'-' && minusAllowed) ||
           (character == u'.' && separatorAllowed);
}

QString formatNumber(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    // Adding zero turns a negative zero into a positive one.
    return QString::number(std::round(value * scale) / scale + 0.0, 'f', decimals);
}

CNumEdit::CNumEdit(const SNumberRange& range, QWidget* parent) : QLineEdit(parent), m_range(range) {
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setDefaultValue(range.defaultValue);
    reset();
}

void CNumEdit::setLimits(float min, float max) {
    m_range.min = min;
    // An upper limit below the lower one is raised to it, because std::clamp needs ordered bounds:
    // 10 and 5 give 10 to 10.
    m_range.max = std::max(min, max);
}

void CNumEdit::setDefaultValue(float value) {
    m_lastWritten = m_range.defaultValue = std::clamp(value, m_range.min, m_range.max);
}

// Clamps even where setValue would wrap. With limits and wrap range both -180 to 180, a typed 190
// reads as 180 until normalize turns it into -170.
float CNumEdit::value() const {
    return std::clamp(parseText(), m_range.min, m_range.max);
}

void CNumEdit::setValue(float value) {
    m_lastWritten =
        m_range.wrapAround ? wrapped(value, *m_range.wrapAround) : std::clamp(value, m_range.min, m_range.max);
    const QString shown = formatNumber(m_lastWritten, m_range.decimalPlace);
    // Setting even the same text would drop the selection and the undo history and move the
    // cursor.
    if (shown != text()) setText(shown);
}

QSize CNumEdit::sizeHint() const {
    constexpr int kUsualDigits = 5, kPadding = 14;
    const int digits = std::max(kUsualDigits, m_range.maxLength - 1);
    return {fontMetrics().horizontalAdvance(u'0') * digits + kPadding, QLineEdit::sizeHint().height()};
}

float CNumEdit::parseText() const {
    QString number;
    // Skips what does not fit instead of failing: with a negative minimum, "-12.5.3px" reads as
    // -12.53.
    for (const QChar character : text())
        if (isNumEditChar(character, allowsNegative() && number.isEmpty(), !number.contains(u'.'))) number += character;
    if (number.isEmpty()) return m_lastWritten;
    // A sign or a point without digits reads as 0.
    return static_cast<float>(std::clamp(number.toDouble(), -kLargestTyped, kLargestTyped));
}

void CNumEdit::step(int count) {
    normalize();
    setValue(value() + static_cast<float>(count) * m_range.changeAmount);
}

bool CNumEdit::acceptsTyping(QChar character) const {
    const QString kept = hasSelectedText() ? text().remove(selectionStart(), selectionLength()) : text();
    if (m_range.maxLength > 0 && kept.size() >= m_range.maxLength) return false;
    return isNumEditChar(character, allowsNegative(), m_range.decimalPlace > 0 && !kept.contains(u'.'));
}

void CNumEdit::cutAndReset() {
    if (!hasSelectedText()) return;
    cut();
    reset();
}

void CNumEdit::pasteAndNormalize() {
    paste();
    normalize();
}

void CNumEdit::keyPressEvent(QKeyEvent* event) {
    const bool tenfold = event->modifiers().testFlag(Qt::ShiftModifier);
    const bool isCommand = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    // Shortcuts count as no text, so they reach QLineEdit as Backspace does; a printable character
    // that is refused stops here.
    const QString typed = isCommand ? QString() : event->text();

    if (event->key() == Qt::Key_Up)
        stepUp(tenfold);
    else if (event->key() == Qt::Key_Down)
        stepDown(tenfold);
    else if (event->matches(QKeySequence::Cut))
        cutAndReset();
    else if (event->matches(QKeySequence::Paste))
        pasteAndNormalize();
    else if (typed.isEmpty() || !typed[0].isPrint() || acceptsTyping(typed[0]))
        QLineEdit::keyPressEvent(event);
}

void CNumEdit::wheelEvent(QWheelEvent* event) {
    // Some systems turn the wheel sideways while Shift or Alt is held.
    const int distance = event->angleDelta().y() + event->angleDelta().x();
    const bool tenfold = event->modifiers().testFlag(Qt::ShiftModifier);
    normalize();
    if (distance > 0) stepUp(tenfold);
    if (distance < 0) stepDown(tenfold);
    event->ignore();
}

void CNumEdit::focusOutEvent(QFocusEvent* event) {
    // The field's own context menu takes the focus too, and rewriting the text then could lose the
    // selection that it is to cut or copy.
    if (event->reason() != Qt::PopupFocusReason) normalize();
    QLineEdit::focusOutEvent(event);
}

void CNumEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    menu.addAction("剪下(&T)", this, &CNumEdit::cutAndReset)->setEnabled(hasSelectedText());
    menu.addAction("复制(&C)", this, &CNumEdit::copy)->setEnabled(hasSelectedText());
    menu.addAction("贴上(&P)", this, &CNumEdit::pasteAndNormalize);
    menu.addAction("全选(&A)", this, &CNumEdit::selectAll);
    menu.exec(event->globalPos());
}

} // namespace pictarelle
