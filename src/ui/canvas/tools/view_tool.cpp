/*
 * Turns a drag into scrolling, rotating or pen sizing, as the view mode says at the time of each
 * event. press() records the starting angle and pen size, and rotation and sizing are reckoned
 * from those, while moving goes on from the last point. m_drag holds a value only during a drag,
 * and deactivate() empties it and brings smooth view back.
 */
#include "ui/canvas/tools/view_tool.h"

#include "engine/document/view/paper_view.h"
#include "engine/workspace/painting/current_pen.h"
#include "engine/workspace/tools/mode_mngr.h"
#include "engine/workspace/workspace.h"
#include "ui/canvas/view/canvas_view.h"

#include <QtMath>

namespace pictarelle {

void CViewTool::press(SPoint point) {
    const CCurrentPen& pen = workspace().pen();
    m_drag = SDrag{.pressPos = point,
                   .lastPos = point,
                   .startAngle = placing().viewAngleDeg(),
                   .startSize = pen.isBrushMode() ? pen.getSizeDisplay() : pen.stroke().width()};
    if (modes().viewMode() != eViewMode::PenSize) host().view().suspendSmoothView();
}

void CViewTool::drag(SPoint point) {
    // A repeated point must not set `moved`, or release() would take a click for a drag.
    if (!m_drag || point == m_drag->lastPos) return;
    switch (modes().viewMode()) {
    case eViewMode::Move: host().view().scrollViewBy(point - m_drag->lastPos); break;
    case eViewMode::Rotate: rotateDrag(point); break;
    case eViewMode::PenSize: penSizeDrag(point); break;
    }
    m_drag->lastPos = point;
    m_drag->moved = true;
}

void CViewTool::rotateDrag(SPoint point) {
    const SPointF from = pointToFloat(m_drag->pressPos - host().view().middle());
    const SPointF to = pointToFloat(point - host().view().middle());
    // The signed angle between the two arms, from their cross and dot products: (10, 0) to (0, 10)
    // gives 100 and 0, so 90 degrees.
    const float swept = std::atan2(from.x * to.y - from.y * to.x, from.x * to.x + from.y * to.y);
    host().view().setRotation(m_drag->startAngle - qRadiansToDegrees(swept), !m_drag->moved);
}

void CViewTool::penSizeDrag(SPoint point) {
    constexpr float kSmallest = 0.1F, kLargest = 200;
    // Half the distance in canvas pixels: 40 window pixels to the right at zoom 2 add 10.
    const float size = m_drag->startSize + pointToFloat(point - m_drag->pressPos).x / placing().getZoomScale() / 2;
    CCurrentPen& pen = workspace().pen();
    if (pen.isBrushMode() && pen.shape().isImageTip()) {
        if (rangeContains(pen.shape().sizeRange(), truncToInt(size))) pen.setSizeValue(truncToInt(size));
    } else if (size < kSmallest || size > kLargest) {
        return;
    } else if (pen.isBrushMode()) {
        // This kind of tip takes hundredths, so 2.5 is passed as 250.
        pen.setSizeValue(truncToInt(size * 100));
    } else {
        pen.editStroke([size](TStroke& stroke) { stroke.setWidth(size); });
    }
}

void CViewTool::release(SPoint /*point*/) {
    // A click without movement turns a rotated view upright.
    if (m_drag && !m_drag->moved && modes().viewMode() == eViewMode::Rotate) host().view().leaveRotation();
    deactivate();
}

bool CViewTool::keyDown(int key) {
    if (!m_drag || key != Qt::Key_Escape) return false;
    if (modes().viewMode() == eViewMode::Rotate) host().view().setRotation(m_drag->startAngle, false);
    host().endAction();
    return true;
}

void CViewTool::deactivate() {
    if (std::exchange(m_drag, std::nullopt)) host().view().restoreSmoothView();
}

} // namespace pictarelle
