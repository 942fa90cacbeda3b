/*
 * Converts points and movements between window, canvas and current layer, and fits the ends of a
 * drag to a grid, an angle or a square. Points go through the view's full placement, whereas
 * movements are only turned and scaled. The view is only read, so a result holds until the view is
 * next moved, zoomed or rotated.
 */
#include "ui/canvas/view/view_points.h"

#include "engine/document/paper.h"

#include <cmath>
#include <numbers>

namespace pictarelle {
namespace {

SPoint nearestPoint(SPointF point) {
    return {roundToInt(point.x), roundToInt(point.y)};
}

} // namespace

SPointF viewToPaperF(const CPaperView& view, SPoint viewPoint) {
    return view.windowToCanvasF(pointToFloat(viewPoint));
}

SPoint viewToPaper(const CPaperView& view, SPoint viewPoint) {
    return nearestPoint(viewToPaperF(view, viewPoint));
}

SPoint pixelAt(const CPaperView& view, SPoint viewPoint) {
    return floatPointToInt(viewToPaperF(view, viewPoint));
}

SPoint paperToView(const CPaperView& view, SPointF canvasPoint) {
    return nearestPoint(view.canvasToWindowF(canvasPoint));
}

SPoint viewDeltaToPaper(const CPaperView& view, SPoint vector) {
    const SPointF turned = view.rotateVector(pointToFloat(vector));
    // The fraction is dropped: at zoom 4 a movement of 3 window pixels gives 0, so adding up small
    // steps falls short of converting the whole movement.
    return {truncToInt(turned.x / view.getZoomScale()), truncToInt(turned.y / view.getZoomScale())};
}

SPoint paperDeltaToView(const CPaperView& view, SPoint vector) {
    const double scale = view.getZoomScale();
    const double sin = view.viewSin();
    const double cos = view.viewCos();
    // With a sine of 1 at zoom 2, the canvas movement (3, 0) becomes (0, -6).
    return {truncToInt(scale * (vector.x * cos + vector.y * sin)),
            truncToInt(scale * (vector.y * cos - vector.x * sin))};
}

// The paper must have a current layer, since its offset is read without a test.
SPoint toLayerPoint(const TPaper& paper, SPoint viewPoint) {
    return pixelAt(paper.view(), viewPoint) + paper.getCurLayer()->offset;
}

SPointF toLayerPointF(const TPaper& paper, SPointF canvasPoint) {
    const SPointF offset = pointToFloat(paper.getCurLayer()->offset);
    return {canvasPoint.x + offset.x, canvasPoint.y + offset.y};
}

SPoint snapToZoom(const CPaperView& view, SPoint viewPoint, bool exact) {
    // Below zoom 2 a cell is one pixel wide, and snapping leaves the point where it is.
    const int side = std::max(floorToInt(view.getZoomScale()), 1);
    const int back = exact || side == 1 ? 0 : side + 1;
    // Counted from where the picture begins, which is anywhere when it does not fill the view.
    const SPoint origin = view.canvasToWindow({});
    // With cells of 4 from 10, 17 snaps to 14, or to 9 when `exact` is false. Floor division keeps
    // the grid even before the origin: 7 goes to 6, not to 10.
    const auto snap = [&](int at, int from) { return saturateToInt(from + floorDiv(at - from, side) * side - back); };
    return {snap(viewPoint.x, origin.x), snap(viewPoint.y, origin.y)};
}

SPointF snapAngle(SPointF start, SPointF end) {
    constexpr double kStep = std::numbers::pi / 12;
    const double dx = end.x - start.x;
    const double dy = end.y - start.y;
    // The nearest multiple of 15 degrees: 20 degrees is 1.33 steps and becomes 15. Equal points
    // give length 0 and so return the start.
    const double angle = std::floor(std::atan2(dy, dx) / kStep + 0.5) * kStep;
    const double length = std::hypot(dx, dy);
    return {static_cast<float>(start.x + length * std::cos(angle)),
            static_cast<float>(start.y + length * std::sin(angle))};
}

SPointF makeSquareF(SPointF start, SPointF end) {
    const float dx = end.x - start.x;
    const float dy = end.y - start.y;
    // The longer side serves for both axes and each keeps its direction: (3, -5) becomes (5, -5).
    const float side = std::max(std::abs(dx), std::abs(dy));
    return {start.x + std::copysign(side, dx), start.y + std::copysign(side, dy)};
}

SCorners rectanglePoints(const CPaperView& view, SPointF canvasStart, SPoint viewEnd, bool square) {
    // The start passes through window coordinates so that both corners snap to the same grid. The
    // square is made afterwards, in canvas coordinates, so snapping cannot make its sides unequal.
    const auto cornerAt = [&](SPoint point) { return pointToFloat(viewToPaper(view, snapToZoom(view, point))); };
    const SPointF start = cornerAt(paperToView(view, canvasStart));
    const SPointF end = cornerAt(viewEnd);
    return {start, square ? makeSquareF(start, end) : end};
}

} // namespace pictarelle
