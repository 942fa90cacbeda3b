/*
 * Turns a finished shape into a list of canvas points and feeds them one by one, at one pressure,
 * into a stroke of the pen. A guard object changes the pen's settings for that time and puts them
 * back when apply ends.
 */
#include "ui/canvas/tools/outline_tool.h"

#include "engine/document/paper.h"
#include "engine/paint/stroke/stroke.h"
#include "engine/paint/stroke/stroke_mngr.h"
#include "engine/workspace/tools/mode_mngr.h"
#include "ui/canvas/input/stroke_input.h"

#include <array>

namespace pictarelle {
namespace {

// While it lives, the pen goes straight from point to point and does not answer to pressure.
class CShapePen {
public:
    // The two flags are read in the initialiser list, before setStroke overwrites them; m_stroke
    // has to stay declared ahead of them. Without a stroke manager only the stroke's own flags
    // change.
    explicit CShapePen(TPaper& paper)
        : m_stroke(paper.getStroke()), m_strokeMngr(paper.getStrokeMngr()), m_ifSize(m_stroke.ifSize()),
          m_ifTransparency(m_stroke.ifTransparency()) {
        setStroke(true, false, false);
        if (!m_strokeMngr) return;
        paper.refreshStrokeMngr();
        m_params = m_strokeMngr->getParams();
        m_smoothing = m_strokeMngr->getSmoothing();

        SStrokeParam even = m_params;
        even.sizeByPressure = even.opacityByPressure = false;
        m_strokeMngr->setParams(even);
        m_strokeMngr->setSmoothing(eSmoothing::Raw);
    }

    ~CShapePen() {
        setStroke(false, m_ifSize, m_ifTransparency);
        if (!m_strokeMngr) return;
        m_strokeMngr->setParams(m_params);
        m_strokeMngr->setSmoothing(m_smoothing);
    }

    CShapePen(const CShapePen&) = delete;
    CShapePen& operator=(const CShapePen&) = delete;

private:
    void setStroke(bool forShape, bool ifSize, bool ifTransparency) {
        m_stroke.setShapeStroke(forShape);
        m_stroke.setNoSmoothing(forShape);
        m_stroke.setIfSize(ifSize);
        m_stroke.setIfTransparency(ifTransparency);
    }

    TStroke& m_stroke;
    CStrokeMngr* m_strokeMngr;
    bool m_ifSize;
    bool m_ifTransparency;
    SStrokeParam m_params;
    eSmoothing m_smoothing = eSmoothing::Smoothed;
};

} // namespace

eShape COutlineTool::currentShape() const {
    constexpr std::array kShapes{eShape::Box, eShape::Polygon, eShape::Ellipse, eShape::Line, eShape::Polyline};
    // Picked by position, so the order has to follow the values of the draw mode.
    return kShapes[static_cast<size_t>(modes().drawMode())];
}

void COutlineTool::apply(const SShape& shape) {
    std::vector<SPointF> points = outlineOf(shape);
    // An ellipse too small to be traced arrives here without points.
    if (points.size() < 2) return;
    // A, B, C becomes A, B, C, A. Two points stay a single line, which is not drawn back again.
    if (shape.isClosed() && points.size() > 2 && points.back() != points.front()) points.push_back(points.front());

    // Declared before the stroke input and so destroyed after it: the changed settings hold until
    // the stroke has ended.
    const CShapePen pen(paper());
    const float pressure = paper().getStroke().getOpacity(paper().engineLevel());
    CStrokeInput stroke(paper());
    for (const SPointF point : points) stroke.strokePoint(point, pressure);
    stroke.endAtLastPoint();
}

} // namespace pictarelle
