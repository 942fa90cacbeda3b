// The ellipse through three points, as rows of crossings. The ellipse filler and the ellipse tools share it.
#pragma once

#include "engine/core/geometry.h"

#include <array>
#include <span>

namespace pictarelle {

// About its centre the ellipse is coefA x^2 + 2 coefB x y + coefC y^2 = rhs / coefA.
struct SEllipse {
    SPointF centre;
    float coefA = 0;
    float coefB = 0;
    float coefC = 0;
    float rhs = 0;
    float det = 0;
    float halfHeight = 0;
    float top = 0;
    float bottom = 0;
    int firstRow = 0;
    int lastRow = 0;
};

// The first two points are the ends of a diameter and the third lies on the ellipse. None when they lie on one line or
// one of them is not drawable.
std::optional<SEllipse> solveEllipse3(SPointF first, SPointF second, SPointF third);

// Appends the crossings with the line y = row, from the left, and answers how many there are: 0, 1 or 2.
int ellipseRowCrossings(const SEllipse& ellipse, int row, std::vector<SPointF>& crossings);

// The crossings of every row, from the top.
std::vector<SPointF> traceEllipse3(const SEllipse& ellipse);
// Empty when the points define no ellipse.
std::vector<SPointF> traceEllipse3(SPointF first, SPointF second, SPointF third);

// Crossings put in the order of a walk down the left side and up the right. The walk ends where it began if the top
// row has two crossings, and beside that point otherwise.
std::vector<SPointF> orderEllipseOutline(std::span<const SPointF> crossings);

// Rounded down.
std::vector<SPoint> crossingsToPoints(std::span<const SPointF> crossings);

} // namespace pictarelle
