/*
 * Turns a column of the graph into an exponent, and draws the answer as pressure raised to that
 * exponent.
 */
#include "ui/tools/pens/pressure_curve.h"

#include "ui/controls/look/drawing.h"
#include "ui/controls/look/theme.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace pictarelle {

double gammaFromCurvePos(int x, int halfWidth) {
    constexpr double kLargestGamma = 6;
    // Column 0 counts as 1, since an exponent of 0 would answer every pressure with full strength.
    if (x < halfWidth) return static_cast<double>(std::max(x, 1)) / halfWidth;
    // Both halves meet at 1, the straight line. The double factor comes first, so the division is
    // not an integer one; columns past the right edge stay at 6.
    return 1 + (kLargestGamma - 1) * std::min(x - halfWidth, halfWidth) / halfWidth;
}

void drawPressureCurve(QPainter& painter, const QRect& rect, float gamma) {
    constexpr int kSteps = 80;
    painter.fillRect(rect, Qt::white);
    painter.fillRect(rect.left() + rect.width() / 2, rect.top(), 1, rect.height(), theme::kPressed);
    painter.fillRect(rect.left(), rect.top() + rect.height() / 2, rect.width(), 1, theme::kPressed);
    frameRect(painter, rect.adjusted(-1, -1, 1, 1), theme::kShadow);

    const QRectF area = QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
    // Starts at the corner, so the loop can begin at step 1 and never computes a power of zero.
    QPolygonF curve{area.bottomLeft()};
    for (int step = 1; step <= kSteps; ++step) {
        const double pressure = static_cast<double>(step) / kSteps;
        const double answer = std::min(std::pow(pressure, double{gamma}), 1.0);
        curve << area.bottomLeft() + QPointF(pressure * area.width(), -answer * area.height());
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(theme::kAccent);
    painter.drawPolyline(curve);
    painter.restore();
}

QString pressureCurveHint(float gamma) {
    return QString::asprintf("调整笔刷压力 = %2.2f|调整笔刷压力", gamma);
}

} // namespace pictarelle
