// The small graph of how a pen answers to pressure, on which the user drags sideways to bend it.
#pragma once

#include <QRect>
#include <QString>

class QPainter;

namespace pictarelle {

// For a column of the graph: its left half gives exponents up to 1, its right half from there to 6.
double gammaFromCurvePos(int x, int halfWidth);

void drawPressureCurve(QPainter& painter, const QRect& rect, float gamma);
QString pressureCurveHint(float gamma);

} // namespace pictarelle
