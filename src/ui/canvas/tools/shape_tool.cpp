/*
 * Holds the shape under construction in m_shape, from press until finishShape or deactivate
 * empties it. A dragged shape is finished by the release; a polygon or polyline stays open, gains
 * a point with each release, follows the pointer through hover, and is finished by a double click
 * or Space. The derived tool names the kind at the press and gets the shape through apply, if it
 * was moved at all.
 */
#include "ui/canvas/tools/shape_tool.h"

#include "engine/document/view/paper_view.h"
#include "engine/paint/fill/ellipse.h"
#include "ui/canvas/view/view_points.h"

namespace pictarelle {

SPointF SShape::constrainedEnd() const {
    if (constrained && (kind == eShape::Box || kind == eShape::Ellipse)) return makeSquareF(start(), end);
    return constrained && kind == eShape::Line ? snapAngle(start(), end) : end;
}

std::vector<SPointF> SShape::path() const {
    std::vector<SPointF> all = points;
    // Without this test a shape whose end rests on its last point would have that point twice.
    if (constrainedEnd() != all.back()) all.push_back(constrainedEnd());
    return all;
}

void CShapeTool::press(SPoint point) {
    if (isBuilding()) return;
    const SPointF start = toCanvas(snap(point));
    m_shape = SShape{.kind = currentShape(), .points = {start}, .end = start};
    showReadout();
}

void CShapeTool::moveEnd(SPoint point) {
    m_shape->end = toCanvas(snap(point));
    m_shape->constrained = isConstrained();
    // Once set it stays set, so dragging out and back still counts as moved. In a free line it has
    // to be compared before drag appends the end, which makes the two equal.
    m_shape->moved |= m_shape->end != m_shape->points.back();
}

void CShapeTool::drag(SPoint point) {
    if (!m_shape) return;
    moveEnd(point);
    if (m_shape->kind == eShape::Free && m_shape->end != m_shape->points.back())
        m_shape->points.push_back(m_shape->end);
    showReadout();
    repaintOverlay();
    host().autoScrollAt(point);
}

void CShapeTool::hover(SPoint point) {
    // Between clicks no button is down, so the moves of the pointer arrive here.
    if (isBuilding()) drag(point);
}

void CShapeTool::release(SPoint point) {
    if (!m_shape) return;
    moveEnd(point);
    if (!isBuilding()) return finishShape();
    // Each click fixes the constrained end as a point: {A} and a release at B give {A, B}.
    m_shape->points = m_shape->path();
    showReadout();
    repaintOverlay();
}

bool CShapeTool::doubleClick(SPoint point) {
    if (!isBuilding()) return false;
    moveEnd(point);
    finishShape();
    return true;
}

void CShapeTool::rightPress(SPoint point) {
    if (isBuilding()) removeLastPoint(point);
}

void CShapeTool::removeLastPoint(SPoint point) {
    if (m_shape->points.size() == 1) return host().endAction();
    // From {A, B, C} this leaves {A, B}, and the drag stretches the line from B to the pointer
    // again.
    m_shape->points.pop_back();
    drag(point);
}

bool CShapeTool::keyDown(int key) {
    if (!m_shape || (key != Qt::Key_Escape && key != Qt::Key_Space)) return false;
    if (key == Qt::Key_Space) finishShape();
    host().endAction();
    return true;
}

void CShapeTool::finishShape() {
    // Moving the value out leaves the optional filled, so deactivate still clears the overlay and
    // the info lines. The tool is thus idle again before apply runs.
    const SShape finished = std::move(*m_shape);
    deactivate();
    if (finished.moved) apply(finished);
}

void CShapeTool::deactivate() {
    if (!std::exchange(m_shape, std::nullopt)) return;
    clearInfoLines();
    repaintOverlay();
}

void CShapeTool::showReadout() const {
    if (m_shape->kind == eShape::Free) return;
    const SPointF from = m_shape->points.back();
    const SPointF to = m_shape->constrainedEnd();
    setInfoLine1(QString::asprintf("x : %4.1f,   y : %4.1f", from.x, from.y));
    setInfoLine2(QString::asprintf("dx : %4.1f,   dy : %4.1f", to.x - from.x, to.y - from.y));
}

bool CShapeTool::paintOverlay(QPainter& painter) const {
    if (isPreviewing()) drawOutline(painter, outlineOf(*m_shape), m_shape->isClosed());
    return isPreviewing();
}

std::vector<SPointF> CShapeTool::outlineOf(const SShape& shape) const {
    // The end is converted because rectanglePoints takes it in view pixels; it applies the
    // constraint itself.
    if (shape.kind == eShape::Box)
        return rectanglePoints(placing(), shape.start(), paperToView(placing(), shape.end), shape.constrained)
            .outline();
    return shape.kind == eShape::Ellipse ? ellipsePoints(shape) : shape.path();
}

// Traced in the view, so that it has about as many points as it is high on the screen.
std::vector<SPointF> CShapeTool::ellipsePoints(const SShape& shape) const {
    constexpr float kShortestDrag = 16;
    const SPointF dragged = pointToFloat(paperToView(placing(), shape.end) - paperToView(placing(), shape.start()));
    // Measured on the screen: a drag of 12 by 9 pixels is 15 long and gives no outline.
    if (hypotFloat(dragged.x, dragged.y) < kShortestDrag) return {};

    const SPointF start = shape.start();
    const SPointF end = shape.constrainedEnd();
    const SPointF middle{(start.x + end.x) / 2, (start.y + end.y) / 2};
    // The middles of the left, right and upper side: a drag from (0, 0) to (40, 20) gives (0, 10),
    // (40, 10) and (20, 0), each then converted to the view.
    const std::vector<SPointF> crossings =
        traceEllipse3(placing().canvasToWindowF({start.x, middle.y}), placing().canvasToWindowF({end.x, middle.y}),
                      placing().canvasToWindowF({middle.x, start.y}));
    std::vector<SPointF> outline;
    for (const SPoint point : crossingsToPoints(orderEllipseOutline(crossings))) outline.push_back(toCanvas(point));
    return outline;
}

} // namespace pictarelle
