/*
 * Finds the ellipse from a diameter and a third point, then intersects it with whole rows.
 * solveEllipse3 prepares the coefficients once, ellipseRowCrossings solves a quadratic for each
 * row, and traceEllipse3 collects the results from the top down. orderEllipseOutline relies on
 * that order to turn the rows into a closed walk.
 */
#include "engine/paint/fill/ellipse.h"

#include "engine/paint/stroke/stroke_point.h"

namespace pictarelle {
namespace {

// No ellipse through drawable points is higher. Rounding can make one that is nearly a line seem so.
constexpr float kMaxHalfHeight = 1 << 17;

// Every named value is kept in single precision; recordings rely on it.
float single(double value) {
    return static_cast<float>(value);
}

// The products are summed in double and rounded once, at the end.
float dot(SPointF a, SPointF b) {
    return single(double{a.x} * b.x + double{a.y} * b.y);
}

} // namespace

std::optional<SEllipse> solveEllipse3(SPointF first, SPointF second, SPointF third) {
    if (!isDrawable(first) || !isDrawable(second) || !isDrawable(third)) return std::nullopt;
    SEllipse ellipse;
    ellipse.centre = {(first.x + second.x) / 2, (first.y + second.y) / 2};
    const SPointF u{first.x - ellipse.centre.x, first.y - ellipse.centre.y};
    const SPointF w{third.x - ellipse.centre.x, third.y - ellipse.centre.y};
    // The dot product with w turned by a right angle is the cross product of u and w. It is 0 when
    // the third point lies on the line of the diameter, its centre included.
    const double cross = dot(u, {w.y, -w.x});
    if (first == second || cross == 0) return std::nullopt;

    // The longer of the two radii is taken for the major axis, and the minor axis is fitted to the other.
    const bool thirdIsMajor = dot(w, w) >= dot(u, u);
    const SPointF axis = thirdIsMajor ? w : u;
    const double x = axis.x;
    const double y = axis.y;
    const double majorSquared = dot(axis, axis);
    const double along = dot(u, w);
    // Solves along^2 / major^4 + cross^2 / (major^2 minor^2) = 1 for minor^2, so that the ellipse
    // passes through the other point. For (0,0), (4,0) and (2,1): cross^2 = 4, majorSquared = 4,
    // along = 0, giving 4 * 4 / 16 = 1.
    const double minorSquared =
        single(std::abs(cross * cross * majorSquared / (majorSquared * majorSquared - along * along)));
    ellipse.coefA = single(y * y + x * x * minorSquared / majorSquared);
    ellipse.coefB = single(y * x * (minorSquared / majorSquared - 1));
    ellipse.coefC = single(x * x + y * y * minorSquared / majorSquared);
    ellipse.rhs = single(ellipse.coefA * (minorSquared * majorSquared));
    ellipse.det = single(double{ellipse.coefA} * ellipse.coefC - double{ellipse.coefB} * ellipse.coefB);
    // The height at which the discriminant of a row reaches 0.
    ellipse.halfHeight = single(std::sqrt(double{ellipse.rhs} / ellipse.det));
    // Negated so that a NaN, which fails every such comparison, is refused as well. coefA must be
    // above 0 because ellipseRowCrossings divides by it.
    if (!(ellipse.halfHeight <= kMaxHalfHeight && ellipse.coefA > 0)) return std::nullopt;

    ellipse.top = ellipse.centre.y - ellipse.halfHeight;
    ellipse.bottom = ellipse.centre.y + ellipse.halfHeight;
    // Rounded outward, so the first and last rows may lie just outside the ellipse and have no
    // crossing.
    ellipse.firstRow = floorToInt(ellipse.top);
    ellipse.lastRow = ceilToInt(ellipse.bottom);
    return ellipse;
}

int ellipseRowCrossings(const SEllipse& ellipse, int row, std::vector<SPointF>& crossings) {
    if (!inRange(row, ellipse.firstRow, ellipse.lastRow)) return 0;
    const double dy = single(row - double{ellipse.centre.y});
    // A row exactly at the tip is given 0 outright, since rounding could otherwise make it
    // slightly negative and lose the tip. In the example above, rhs = det = 4: row 0 gives 4 and
    // crossings at x = 0 and 4, row 1 gives the one at x = 2.
    const double discriminant = std::abs(dy) == ellipse.halfHeight ? 0 : single(ellipse.rhs - dy * dy * ellipse.det);
    if (discriminant < 0) return 0;

    const auto append = [&](double root) {
        crossings.push_back({single(ellipse.centre.x + (root - dy * ellipse.coefB) / ellipse.coefA), single(row)});
    };
    append(-std::sqrt(discriminant));
    if (discriminant == 0) return 1;
    append(std::sqrt(discriminant));
    return 2;
}

std::vector<SPointF> traceEllipse3(const SEllipse& ellipse) {
    std::vector<SPointF> crossings;
    for (int row = ellipse.firstRow; row <= ellipse.lastRow; ++row) ellipseRowCrossings(ellipse, row, crossings);
    return crossings;
}

std::vector<SPointF> traceEllipse3(SPointF first, SPointF second, SPointF third) {
    const std::optional<SEllipse> ellipse = solveEllipse3(first, second, third);
    return ellipse ? traceEllipse3(*ellipse) : std::vector<SPointF>{};
}

std::vector<SPointF> orderEllipseOutline(std::span<const SPointF> crossings) {
    std::vector<SPointF> outline;
    std::vector<SPointF> rightSide;
    for (size_t i = 0; i < crossings.size(); ++i) {
        // Needs the crossings of a row side by side, left one first. Their y is the same rounded
        // row, so exact comparison works. A lone crossing goes to the left side.
        const bool secondOfRow = i > 0 && crossings[i].y == crossings[i - 1].y;
        (secondOfRow ? rightSide : outline).push_back(crossings[i]);
    }
    // With a tip T, rows L1 R1 and L2 R2 and a tip B, the walk is T, L1, L2, B, R2, R1.
    outline.insert(outline.end(), rightSide.rbegin(), rightSide.rend());
    if (crossings.size() >= 2 && crossings[0].y == crossings[1].y) outline.push_back(crossings[0]);
    return outline;
}

std::vector<SPoint> crossingsToPoints(std::span<const SPointF> crossings) {
    std::vector<SPoint> points;
    points.reserve(crossings.size());
    // Flooring moves -0.5 to -1, where a plain cast would give 0.
    for (const SPointF& crossing : crossings) points.push_back({floorToInt(crossing.x), floorToInt(crossing.y)});
    return points;
}

} // namespace pictarelle
