/*
 * Wraps a CImageBar in a widget: showValue() sets it silently, while the user's presses and drags
 * emit valueChanged() when they change the value.
 */
#include "ui/sets/tone/value_bar.h"

#include <QMouseEvent>
#include <QPainter>

namespace pictarelle {

CValueBar::CValueBar(eBarKind kind, Qt::MouseButtons buttons, QWidget* parent)
    : QWidget(parent), m_bar(kind), m_buttons(buttons) {
    setFixedSize(m_bar.rect().size());
}

void CValueBar::showValue(int value, SRange range) {
    m_bar.setRange(range.low, range.high, 1);
    m_bar.setValue(value);
    update();
}

void CValueBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    m_bar.draw(painter);
}

void CValueBar::mousePressEvent(QMouseEvent* event) {
    // Cleared first, so that a press with another button or beside the track ends a drag.
    m_dragging = false;
    if (!m_buttons.testFlag(event->button())) return;
    const CImageBar::SClick click = m_bar.click(event->pos());
    m_dragging = click.part == eBarPart::Track;
    if (click.changed) emit valueChanged(m_bar.value());
}

void CValueBar::mouseMoveEvent(QMouseEvent* event) {
    // Moves that leave the value as it was are not reported.
    if (m_dragging && m_bar.setValue(m_bar.valueAtX(event->pos().x()))) emit valueChanged(m_bar.value());
}

} // namespace pictarelle
