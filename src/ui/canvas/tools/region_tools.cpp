/*
 * Takes the finished shape from the shape tool's base, converts its path to the current layer and
 * hands it to the paper as a fill or a selection. The selecting tool also snaps its points to the
 * zoom, drops the selection on a click beside it, and passes arrow keys on to the drag tool.
 */
#include "ui/canvas/tools/region_tools.h"

#include "engine/document/paper.h"
#include "engine/paint/fill/ellipse_filler.h"
#include "engine/paint/fill/outline_points.h"
#include "engine/workspace/tools/mode_mngr.h"
#include "ui/canvas/tools/drag_tool.h"
#include "ui/canvas/view/view_points.h"

#include <array>

namespace pictarelle {
namespace {

// By the sub-mode of either group.
constexpr std::array kRegionShapes{eShape::Box, eShape::Polygon, eShape::Ellipse, eShape::Free};
// Fewer points enclose nothing, so a polygon of two clicks is dropped without a command.
constexpr size_t kFewestCorners = 3;

// In the current layer. For a box or an ellipse, these are the two corners. A polygon has no more points than its
// event can hold, where it can be had without moving the outline noticeably.
std::vector<SPointF> layerPath(const TPaper& paper, const SShape& shape) {
    // The path already has the constrained end, so callers need not apply Ctrl again.
    std::vector<SPointF> path = shape.path();
    for (SPointF& point : path) point = toLayerPointF(paper, point);
    thinOutline(path, kMostPolygonPoints);
    return path;
}

} // namespace

eShape CFillShapeTool::currentShape() const {
    return kRegionShapes[static_cast<size_t>(modes().fillMode())];
}

void CFillShapeTool::apply(const SShape& shape) {
    const int layer = paper().getCurLayerIndex();
    const std::vector<SPointF> path = layerPath(paper(), shape);
    if (shape.kind == eShape::Box)
        paper().fillRectArea(layer, path.front(), path.back());
    else if (shape.kind == eShape::Ellipse && path.size() > 1)
        paper().fillEllipseArea(layer, path.front(), path.back(), eEllipseRule::FullRect);
    else if (path.size() >= kFewestCorners)
        paper().fillPolygonArea(layer, path);
}

eShape CSelectTool::currentShape() const {
    return kRegionShapes[static_cast<size_t>(modes().selectMode())];
}

SPoint CSelectTool::snap(SPoint point) const {
    return snapToZoom(placing(), point);
}

bool CSelectTool::isConstrained() const {
    // The same key chooses the combine mode in apply, so it constrains only while there is no
    // selection to combine with.
    return host().keys().ctrl && !paper().hasSelection();
}

void CSelectTool::apply(const SShape& shape) {
    const int layer = paper().getCurLayerIndex();
    const eCombineMode mode = paper().getSelectKeyMode({host().keys().shift, host().keys().ctrl});
    if (shape.kind == eShape::Box) {
        const SPoint start = paperToView(placing(), shape.start());
        const SPoint end = paperToView(placing(), shape.end);
        // A box without width or height on the screen selects nothing.
        if (start.x == end.x || start.y == end.y) return;
        // A copy, because path() takes its last corner from the shape's end; the constraint is
        // copied along and still applies.
        SShape box = shape;
        box.end = toCanvas(snapToZoom(placing(), end, false));
        const std::vector<SPointF> corners = layerPath(paper(), box);
        paper().selectRect(layer, mode, corners.front(), corners.back());
        return;
    }
    const std::vector<SPointF> path = layerPath(paper(), shape);
    if (shape.kind == eShape::Ellipse && path.size() > 1)
        paper().selectEllipse(layer, mode, path.front(), path.back(), eEllipseRule::FullRect);
    else if (path.size() >= kFewestCorners)
        paper().selectPolygon(layer, mode, path);
}

void CSelectTool::release(SPoint point) {
    // Has to be worked out before the base's release, which may finish the shape and empty
    // shape(). The first click of a polygon counts too, so starting one beside the selection also
    // drops it.
    const bool click = shape() && !shape()->moved && toCanvas(snap(point)) == shape()->start();
    const bool combining = host().keys().shift || host().keys().ctrl;
    if (click && !combining && paper().getMaskValueAt(pixelAt(placing(), point)) <= 0) paper().deselect();
    CShapeTool::release(point);
}

bool CSelectTool::keyDown(int key) {
    // While a shape is open or a button held, arrows must not begin a move of the selection.
    if (shape() || host().isButtonHeld()) return CShapeTool::keyDown(key);
    return m_mover.startKeyMoveMode(eDragMode::Selection, key);
}

} // namespace pictarelle
