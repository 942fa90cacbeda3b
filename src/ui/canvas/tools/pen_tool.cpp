/*
 * Leads two sources into one stroke: the mouse through press and drag, the stylus through
 * stylusAt. Both pass through strokePoint, which converts from the window to the canvas.
 */
#include "ui/canvas/tools/pen_tool.h"

#include "engine/document/paper.h"
#include "engine/workspace/documents/document.h"
#include "ui/canvas/tools/click_tools.h"

namespace pictarelle {

CPenTool::CPenTool(IToolHost& host, CPickerTool& picker)
    : CToolHandler(host), m_picker(picker), m_stroke(host.document().paper()) {}

void CPenTool::strokePoint(SPointF point, float pressure) {
    // Drops the point, but leaves an open stroke open.
    if (host().document().playbackMode() || host().keys().any()) return;
    m_stroke.strokePoint(placing().windowToCanvasF(point), pressure);
}

void CPenTool::press(SPoint point) {
    m_pressedByMouse = !host().isStylusDown();
    if (m_pressedByMouse) strokePoint(pointToFloat(point), 1);
}

void CPenTool::drag(SPoint point) {
    if (!m_pressedByMouse || host().isStylusDown()) return;
    strokePoint(pointToFloat(point), 1);
    host().autoScrollAt(point);
}

void CPenTool::release(SPoint point) {
    m_stroke.strokeEnd(toCanvas(point));
}

void CPenTool::rightPress(SPoint point) {
    m_picker.pickByRightButton(point);
}

bool CPenTool::stylusAt(SPointF point, float pressure) {
    // Rounded down, so that -0.5 becomes -1 and lies outside the view; a cast would make it 0.
    const SPoint pixel{floorToInt(point.x), floorToInt(point.y)};
    if (pressure <= 0)
        m_stroke.strokeEnd(placing().windowToCanvasF(point));
    else if (m_stroke.isOpen() || rectContains(rectFromSize(placing().viewSize()), pixel))
        strokePoint(point, pressure);
    return m_stroke.isOpen();
}

} // namespace pictarelle
