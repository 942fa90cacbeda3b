/*
 * Draws three dials and turns mouse positions into their values. A drag reaches directionFromPoint
 * through dragTo; the first two dials take the angle round their centre from it, while the third
 * moves whichever handle takeHold recorded in m_held. The handles' places are computed afresh from
 * the stored values, for painting as for the hit test, so the two agree. New directions go through
 * setDirection, which redraws and tells the listeners.
 */
#include "ui/controls/values/direction_dials.h"

#include "ui/controls/look/drawing.h"
#include "ui/controls/look/theme.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pictarelle {
namespace {

constexpr qreal kPi = std::numbers::pi, kRightAngle = kPi / 2;
constexpr QColor kBackground{244, 244, 244}, kIdleHandle{128, 128, 128}, kHeldHandle{0, 0, 255};
constexpr QColor kReachRing{136, 136, 255}, kFullLightRing{0, 0, 255};
constexpr qreal kHandleRadius = 4.5, kHandleHoleRadius = 3;
constexpr int kScaleMargin = 35;
constexpr qreal kShortestCone = 32;

QColor handleColor(bool held) {
    return held ? kHeldHandle : kIdleHandle;
}

void drawHandle(QPainter& painter, QPointF at, bool held) {
    drawDisc(painter, at, kHandleRadius, handleColor(held));
    drawDisc(painter, at, kHandleHoleRadius, Qt::white);
}

// The inner disc wipes out whatever lies within the ring, so a ring must be drawn before anything
// it surrounds.
void drawRing(QPainter& painter, QPointF center, qreal radius, const QColor& color) {
    drawDisc(painter, center, radius, color);
    drawDisc(painter, center, radius - 1, kBackground);
}

bool pressesHandle(const QMouseEvent& press, QPointF handle) {
    constexpr QSize kHitBox{10, 10};
    const QPoint corner(static_cast<int>(handle.x() - kHandleRadius), static_cast<int>(handle.y() - kHandleRadius));
    return press.button() == Qt::LeftButton && QRect(corner, kHitBox).contains(press.pos());
}

} // namespace

TMyTrackDirection::TMyTrackDirection(QSize size, QWidget* parent) : TMyTrack(parent) {
    setFixedSize(size);
}

void TMyTrackDirection::setDirection(float radians) {
    m_direction = radians;
    update();
    // Sent even when the angle is unchanged, so a directly connected slot that calls setDirection
    // on this dial again would recurse.
    emit directionSet();
}

void TMyTrackDirection::directionFromPoint(QPoint point) {
    setDirection(static_cast<float>(angleBetween(center(), point)));
}

void TMyTrackDirection::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const qreal side = std::min(width(), height()), radius = side / 2.5;
    painter.fillRect(rect(), Qt::white);
    drawDisc(painter, center(), radius, theme::kInk);
    drawDisc(painter, center(), side / 3, Qt::white);
    drawSmoothLine(painter, pointAtAngle(center(), radius, m_direction), pointAtAngle(center(), -radius, m_direction),
                   theme::kInk);
    frameRect(painter, rect(), theme::kInk);
}

QPointF TMyTrackDirection2::handle() const {
    constexpr qreal kNeedleLength = 16;
    return pointAtAngle(center(), kNeedleLength, direction());
}

bool TMyTrackDirection2::takeHold(const QMouseEvent& press) {
    return !m_locked && pressesHandle(press, handle());
}

void TMyTrackDirection2::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    frameRect(painter, rect(), theme::kInk);
    drawSmoothLine(painter, center(), handle(), handleColor(inDragging()));
    drawHandle(painter, handle(), inDragging());
    drawRing(painter, center(), kHandleRadius, theme::kInk);
    if (!isEnabled()) painter.fillRect(rect(), withCoverage(theme::kFace, theme::kDisabledVeil));
}

TMyTrackDirection3::TMyTrackDirection3(QSize size, int maxDistance, QWidget* parent)
    : TMyTrackDirection(size, parent), m_maxDistance(maxDistance) {}

int TMyTrackDirection3::scaleLength() const {
    // The margins take 70 pixels, which leaves 130 of a height of 200. The height must exceed 70,
    // since directionFromPoint divides by this length.
    return height() - 2 * kScaleMargin;
}

QPointF TMyTrackDirection3::lightPoint() const {
    // A distance of 0 lies at the bottom. With a height of 200, a greatest distance of 100 and a
    // distance of 25, y is 35 + 130 * 0.75 = 132.5.
    return {center().x(), kScaleMargin + scaleLength() * (1 - static_cast<qreal>(m_distance) / m_maxDistance)};
}

QPointF TMyTrackDirection3::arrowHandle() const {
    constexpr qreal kShaftLength = 21;
    return pointAtAngle(lightPoint(), kShaftLength, direction());
}

QPointF TMyTrackDirection3::spreadHandle() const {
    // 100 percent is a right angle away from the direction. For a light pointing down at 50
    // percent the angle is pi/2 - pi/4, which puts the handle to the lower right.
    return pointAtAngle(lightPoint(), kShortestCone, direction() - kRightAngle * m_spreadPercent / 100);
}

void TMyTrackDirection3::setLightPosition(int distance, int spreadPercent, float direction) {
    // Both values are stored before setDirection, whose signal may make a listener read them.
    m_distance = distance;
    m_spreadPercent = spreadPercent;
    setDirection(direction);
}

void TMyTrackDirection3::setLightReach(int range, int intensityPercent, const QColor& color, int lightType) {
    m_fullLightRadius = m_reachRadius = static_cast<qreal>(scaleLength()) / m_maxDistance * range;
    // Full light ends where the light no longer turns a black pixel white.
    const qreal strength = intensityPercent / 100.0 * (color.value() / 2.0 + 128);
    // Walks outward to the first radius where the light is weak enough. With a reach of 65 pixels,
    // white and 200 percent, strength is 511: type 0 stops at 33, where 0.488 * 511 - 255 is below
    // 1, and type 1 at 44. Types above 2 stop at 0. If nothing stops the loop, the full-light
    // radius stays equal to the reach.
    for (int radius = 0; radius < m_reachRadius; ++radius) {
        const qreal fade = std::cos(radius / m_reachRadius * kRightAngle);
        if (lightType > 2 || (lightType == 0 ? fade * fade : fade) * strength - 255 <= 1) {
            m_fullLightRadius = radius;
            break;
        }
    }
    update();
}

void TMyTrackDirection3::setHandleLocks(SLocks locks) {
    m_locks = locks;
    update();
}

bool TMyTrackDirection3::takeHold(const QMouseEvent& press) {
    // The order decides where hit boxes overlap. At a spread of 0 and a diagonal direction the
    // arrow and spread handles are only 11 pixels apart, and the arrow wins.
    if (!m_locks.direction && pressesHandle(press, arrowHandle()))
        m_held = eHandle::Direction;
    else if (!m_locks.distance && pressesHandle(press, lightPoint()))
        m_held = eHandle::Distance;
    else if (!m_locks.spread && pressesHandle(press, spreadHandle()))
        m_held = eHandle::Spread;
    return m_held != eHandle::None;
}

void TMyTrackDirection3::spreadFromPoint(QPoint point) {
    // Pointing down with the mouse at pi/4 leaves pi/4, which is 50 percent. From a quarter to
    // half a turn on that side counts as 100. On the other side, less than a quarter turn leaves
    // the spread as it was, and more sets it to 0.
    const qreal spread = direction() - angleBetween(lightPoint(), point);
    if (spread >= 0 && spread <= kPi)
        m_spreadPercent = static_cast<int>(std::min(spread / kRightAngle, 1.0) * 100);
    else if (spread >= -kPi && spread <= -kRightAngle)
        m_spreadPercent = 0;
}

void TMyTrackDirection3::directionFromPoint(QPoint point) {
    const QPointF light = lightPoint();
    if (m_held == eHandle::Direction) {
        // The light never points upward.
        const qreal level = point.x() >= light.x() ? 0 : kPi;
        setDirection(static_cast<float>(point.y() >= light.y() ? angleBetween(light, point) : level));
    } else if (m_held == eHandle::Distance) {
        const int offset = std::clamp(point.y() - kScaleMargin, 0, scaleLength());
        // The inverse of lightPoint: with a height of 200 and a greatest distance of 100, y = 100
        // gives (130 - 65) * 100 / 130 = 50.
        m_distance = (scaleLength() - offset) * m_maxDistance / scaleLength();
    } else {
        spreadFromPoint(point);
    }
}

void TMyTrackDirection3::drawScale(QPainter& painter) const {
    constexpr int kEndWidth = 81;
    const int x = width() / 2;
    painter.fillRect(x, kScaleMargin, 1, scaleLength(), theme::kInk);
    for (const int y : {kScaleMargin, kScaleMargin + scaleLength()})
        painter.fillRect(x - kEndWidth / 2, y, kEndWidth, 1, theme::kInk);
}

void TMyTrackDirection3::drawArrow(QPainter& painter) const {
    constexpr qreal kLength = 25, kHeadSide = 9.5, kHeadAngle = kPi / 6;
    const QColor color = handleColor(m_held == eHandle::Direction);
    const QPointF apex = pointAtAngle(lightPoint(), kLength, direction());
    // The shaft ends 21 pixels out, inside the head, which spans about 16.8 to 25, so no gap shows
    // between them.
    drawSmoothLine(painter, lightPoint(), arrowHandle(), color);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPolygon(QPolygonF({apex, pointAtAngle(apex, -kHeadSide, direction() + kHeadAngle),
                                   pointAtAngle(apex, -kHeadSide, direction() - kHeadAngle)}));
    painter.restore();
}

void TMyTrackDirection3::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPointF light = lightPoint();
    painter.fillRect(rect(), kBackground);
    drawRing(painter, light, m_reachRadius, kReachRing);
    drawRing(painter, light, m_fullLightRadius, kFullLightRing);
    drawScale(painter);
    if (!m_locks.spread) {
        // The lines are at least 32 long so that they reach the spread handle, which sits at that
        // distance.
        const qreal spread = kRightAngle * m_spreadPercent / 100, length = std::max(m_fullLightRadius, kShortestCone);
        for (const qreal side : {direction() + spread, direction() - spread})
            drawSmoothLine(painter, light, pointAtAngle(light, length, side), handleColor(m_held == eHandle::Spread));
        drawHandle(painter, spreadHandle(), m_held == eHandle::Spread);
    }
    if (!m_locks.direction) drawArrow(painter);
    if (!m_locks.distance) drawHandle(painter, light, m_held == eHandle::Distance);
    frameRect(painter, rect(), theme::kInk);
}

} // namespace pictarelle
