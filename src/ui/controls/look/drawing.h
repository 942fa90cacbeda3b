// Small pieces of drawing that the custom-drawn controls and panels share.
#pragma once

#include <QColor>
#include <QRect>

class QPainter;

namespace pictarelle {

// A one-pixel frame on the rectangle's outermost pixels.
void frameRect(QPainter& painter, const QRect& rect, const QColor& color);
void drawDisc(QPainter& painter, QPointF center, qreal radius, const QColor& color);
void drawSmoothLine(QPainter& painter, QPointF from, QPointF to, const QColor& color);

// Text in the painter's pen, whose line of 12 pixels has its top-left corner at the point.
void drawLabel(QPainter& painter, QPoint at, const QString& text);

// The point at that distance and angle; the angle is in radians and grows clockwise, as y grows downward.
QPointF pointAtAngle(QPointF from, qreal distance, qreal angle);
qreal angleBetween(QPointF from, QPointF to);

} // namespace pictarelle
