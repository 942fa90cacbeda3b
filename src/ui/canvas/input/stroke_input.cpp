#include "ui/canvas/input/stroke_input.h"

#include "engine/document/paper.h"
#include "engine/paint/stroke/stroke.h"
#include "engine/paint/stroke/stroke_mngr.h"

namespace pictarelle {
namespace {

constexpr int kMaxStrokePoints = 60000;

// In pixels of the canvas.
float minimumSpacing(const CPaperView& view, bool penMethods) {
    if (penMethods) return view.getZoomScale() > 2 ? 4 / view.getZoomScale() : 1;
    return view.zoomLevel() == -2 ? 4 : view.zoomLevel() == -1 ? 3 : 2;
}

double distance(SPointF point, const SStrokePoint& other) {
    return hypotFloat(point.x - other.x, point.y - other.y);
}

} // namespace

bool CStrokeInput::isOpen() const {
    return m_begun && m_paper.isStrokeOpen();
}

void CStrokeInput::strokePoint(SPointF point, float pressure) {
    m_lastPoint = {point.x, point.y, pressure};
    if (!isOpen()) {
        m_paper.refreshStrokeMngr();
        m_paper.getStroke().setLayerIndex(m_paper.getCurLayerIndex());
        m_begun = m_paper.strokeBegin(m_lastPoint);
    } else if (m_paper.openStrokePoints() > kMaxStrokePoints) {
        m_begun = false;
        m_paper.strokeEnd();
    } else if (m_paper.openStrokePoints() < 2 || !isTooNear(point)) {
        m_paper.strokeMove(m_lastPoint);
    }
}

bool CStrokeInput::isTooNear(SPointF point) const {
    const bool penMethods = m_paper.engineLevel() == eEngineLevel::PenMethod;
    const SStrokePoint& last =
        penMethods ? m_paper.getStrokeMngr()->getLastPoint() : m_paper.getStroke().getLastPoint();
    return distance(point, last) <= minimumSpacing(m_paper.view(), penMethods);
}

void CStrokeInput::strokeEnd(SPointF point) {
    if (!isOpen()) return;
    m_begun = false;
    const bool click = m_paper.openStrokePoints() == 0 && distance(point, m_lastPoint) < 1;
    if (click)
        drawOneDab();
    else
        m_paper.strokeMove({std::trunc(point.x), std::trunc(point.y), 0});
    m_paper.strokeEnd();
}

// The engines draw only while the pen moves, and smooth its pressure up from nothing. So it rests on the spot until the
// pressure has built up, and is then lifted a hair's breadth away.
void CStrokeInput::drawOneDab() {
    constexpr int kRestingPoints = 8;
    constexpr float kHair = 1.F / 16;
    for (int i = 0; i < kRestingPoints; ++i) m_paper.strokeMove(m_lastPoint);
    m_paper.strokeMove({m_lastPoint.x + kHair, m_lastPoint.y, 0});
}

} // namespace pictarelle
