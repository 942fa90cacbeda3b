/*
 * Paints frames, discs, lines and labels with the caller's painter, and converts between points
 * and angles. The disc and the line change pen, brush and antialiasing between save and restore,
 * so the caller's settings survive.
 */
#include "ui/controls/look/drawing.h"

#include "ui/controls/look/theme.h"

#include <QPainter>

#include <cmath>

namespace pictarelle {

void frameRect(QPainter& painter, const QRect& rect, const QColor& color) {
    if (rect.isEmpty()) return;
    // Filled, not stroked, so that the edges stay on whole pixels at any scaling.
    for (const QRect& edge : QRegion(rect).subtracted(rect.adjusted(1, 1, -1, -1))) painter.fillRect(edge, color);
}

void drawDisc(QPainter& painter, QPointF center, qreal radius, const QColor& color) {
    if (radius <= 0) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(center, radius, radius);
    painter.restore();
}

void drawSmoothLine(QPainter& painter, QPointF from, QPointF to, const QColor& color) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 1));
    painter.drawLine(from, to);
    painter.restore();
}

void drawLabel(QPainter& painter, QPoint at, const QString& text) {
    // The box is one pixel wide, since unclipped text runs on to the right.
    painter.drawText(QRect(at, QSize(1, theme::kFontPixels)), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip,
                     text);
}

QPointF pointAtAngle(QPointF from, qreal distance, qreal angle) {
    return from + distance * QPointF(std::cos(angle), std::sin(angle));
}

qreal angleBetween(QPointF from, QPointF to) {
    // In -π..π, with 0 to the right and π/2 downward.
    return std::atan2(to.y() - from.y(), to.x() - from.x());
}

} // namespace pictarelle
