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

} // namespace

bool CStrokeInput::isOpen() const {
    return m_begun && m_paper.isStrokeOpen();
}

void CStrokeInput::strokePoint(SPointF point, float pressure) {
    m_lastPoint = point;
    if (!isOpen()) {
        m_paper.refreshStrokeMngr();
        m_paper.getStroke().setLayerIndex(m_paper.getCurLayerIndex());
        m_begun = m_paper.strokeBegin({point.x, point.y, pressure});
    } else if (m_paper.openStrokePoints() > kMaxStrokePoints) {
        m_begun = false;
        m_paper.strokeEnd();
    } else if (m_paper.openStrokePoints() < 2 || !isTooNear(point)) {
        m_paper.strokeMove({point.x, point.y, pressure});
    }
}

bool CStrokeInput::isTooNear(SPointF point) const {
    const bool penMethods = m_paper.engineLevel() == eEngineLevel::PenMethod;
    const SStrokePoint& last =
        penMethods ? m_paper.getStrokeMngr()->getLastPoint() : m_paper.getStroke().getLastPoint();
    return hypotFloat(point.x - last.x, point.y - last.y) <= minimumSpacing(m_paper.view(), penMethods);
}

void CStrokeInput::strokeEnd(SPointF point) {
    if (!isOpen()) return;
    m_begun = false;
    m_paper.strokeMove({std::trunc(point.x), std::trunc(point.y), 0});
    m_paper.strokeEnd();
}

} // namespace pictarelle
