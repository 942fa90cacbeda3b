/*
 * Shows an angle as a hand on a dial and lets the left button turn it. setAngle folds the angle
 * and repaints but emits nothing; only the mouse emits dragged. That is why bindEdit can wire both
 * directions: a drag writes the field, the field's textChanged sets the angle again, and there the
 * chain ends.
 */
#include "ui/controls/values/track_circle.h"

#include "ui/controls/look/drawing.h"
#include "ui/controls/look/theme.h"
#include "ui/controls/values/num_edit.h"

#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

namespace pictarelle {
namespace {

constexpr int kSmallestDiameter = 17;

// The upper end is excluded: 190 becomes -170, and 180 becomes -180.
float folded(float degrees) {
    const float rest = std::fmod(degrees, 360.0F);
    if (rest < -180) return rest + 360;
    return rest >= 180 ? rest - 360 : rest;
}

} // namespace

CTrackCircle::CTrackCircle(int diameter, QWidget* parent) : QWidget(parent) {
    const int side = std::max(diameter, kSmallestDiameter);
    setFixedSize(side, side);
}

void CTrackCircle::setAngle(float degrees) {
    m_angle = folded(degrees);
    update();
}

void CTrackCircle::setCounterCW(bool counterClockwise) {
    m_counterCW = counterClockwise;
    update();
}

void CTrackCircle::bindEdit(CNumEdit& edit) {
    m_focusControl = &edit;
    connect(&edit, &CNumEdit::textChanged, this, [this, &edit] { setAngle(edit.value()); });
    connect(this, &CTrackCircle::dragged, &edit, [this, &edit] { edit.setValue(m_angle); });
    setAngle(edit.value());
}

void CTrackCircle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const qreal radius = width() / 2.0;
    const QColor ink = isEnabled() ? theme::kInk : theme::kShadow;
    drawDisc(painter, center(), radius, ink);
    drawDisc(painter, center(), radius - 1, isEnabled() ? QColor(Qt::white) : theme::kFace);
    drawDisc(painter, center(), 2.5, ink);
    const qreal turn = qDegreesToRadians(m_counterCW ? -m_angle : m_angle);
    drawSmoothLine(painter, center(), pointAtAngle(center(), radius - 1.5, turn), ink);
}

void CTrackCircle::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    mouseMoveEvent(event);
    if (m_focusControl) m_focusControl->setFocus(Qt::TabFocusReason);
}

void CTrackCircle::mouseMoveEvent(QMouseEvent* event) {
    if (!event->buttons().testFlag(Qt::LeftButton)) return;
    // Aims at the middle of the pixel under the cursor, not at its corner.
    const QPointF pixelCenter = event->pos() + QPointF(0.5, 0.5);
    const auto degrees = static_cast<float>(std::floor(qRadiansToDegrees(angleBetween(center(), pixelCenter)) + 0.5));
    // The same sign change as in paintEvent, so that the hand points at the cursor in either sense
    // of turning.
    setAngle(m_counterCW ? -degrees : degrees);
    emit dragged();
}

} // namespace pictarelle
