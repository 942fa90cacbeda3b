// A stroke's way through the picture: drawn into the working image and shown from there, then committed as one command.
#include "engine/document/command.h"
#include "engine/paint/older/stroke_drawers.h"
#include "engine/paint/plot/coverage.h"
#include "engine/paint/plot/plot_chain.h"
#include "engine/paint/stroke/stroke.h"
#include "engine/paint/stroke/stroke_mngr.h"

namespace pictarelle {
namespace {

// Coverage left behind would show in the next stroke, so it is cleared a little beyond the stroke's own box.
constexpr int kCoverageMargin = 4;

bool usesPenMethods(const SPaintTarget& target) {
    return target.level == eEngineLevel::PenMethod;
}

// The paint is laid over the layer's untouched pixels each time, so dabs that overlap do not darken one another.
void layOverLayer(const TStroke& stroke, const SPaintTarget& target, const CPlotChain& chain, const SRect& rect) {
    target.layerPixels->drawTo(*target.image, rect.topLeft(), rect);
    layCoverage(stroke, target, chain, rect);
}

void applyCoverage(const TStroke& stroke, const SPaintTarget& target, const CPlotChain& chain, const SRect& rect) {
    if (!usesPenMethods(target) && stroke.penType() == ePenType::Blur2)
        blurThroughCoverage(*target.image, *target.layerPixels, *target.coverage, target.mask, target.maskOffset, rect);
    else
        layOverLayer(stroke, target, chain, rect);
}

} // namespace

bool TPaper::strokeBegin(const SStrokePoint& point) {
    return runGuarded([&] { return openStroke(point, true); });
}

bool TPaper::strokeBeginRaw(const SStrokePoint& point) {
    return runGuarded([&] { return openStroke(point, false); });
}

bool TPaper::openStroke(const SStrokePoint& point, bool atLayerOffset) {
    TStroke& stroke = getStroke();
    const int index = stroke.layerIndex();
    if (!isLayerIndex(index)) return false;
    strokeEnd();
    // Pens pick up colour anywhere in the working image. What lies beyond the layer's edge, and whether anything does,
    // is left over from work that a recording does not hold, so the image is made afresh at the layer's size.
    if (m_flow.size() != getLayer(index)->imageSize()) m_flow = {};
    loadLayerToFlow(index);
    m_flow.releaseCoverage();

    const SPaintTarget target = strokeTarget(*getLayer(index));
    setupStrokePlot(stroke, target);
    if (usesPenMethods(target)) {
        m_strokeMngr->beginStroke();
        m_strokeMngr->firstPoint(point, stroke, getPenRender(), target);
    } else if (atLayerOffset) {
        stroke.beginAtLayer(target, point);
    } else {
        stroke.beginAt(target, point);
    }
    if (isRecording()) m_history->checkRecorded(events().beginStroke(eventSettings(), point));
    m_stroke = SOpenStroke{.layerId = getLayer(index)->id, .recorded = isRecording()};
    return true;
}

// The layer is looked up afresh at each step, since a replay's settings can choose another between two points.
CLayerData* TPaper::loadStrokeLayer() {
    CLayerData* layer = m_stroke ? layers().findById(m_stroke->layerId) : nullptr;
    if (layer) loadLayerToFlow(layer->index);
    return layer;
}

bool TPaper::strokeMove(const SStrokePoint& point) {
    return runGuarded([&] {
        const CLayerData* layer = loadStrokeLayer();
        if (!layer) return false;
        if (m_stroke->recorded) m_history->checkRecorded(events().addStrokePoint(point));
        ++m_stroke->points;

        TStroke& stroke = getStroke();
        const SPaintTarget target = strokeTarget(*layer);
        const CPlotChain chain = setupStrokePlot(stroke, target);
        if (usesPenMethods(target)) {
            m_strokeMngr->pushPoint(point);
            m_strokeMngr->drawSegment(stroke, getPenRender(), target, chain);
            return strokeRepaint(target, chain, layer->index, m_strokeMngr->getSegmentRect());
        }
        stroke.pushPoint(point);
        drawStrokeSegment(stroke, target, chain);
        return strokeRepaint(target, chain, layer->index, stroke.getSegmentRect());
    });
}

bool TPaper::strokeSegment(const SStrokePoint& start, const SStrokePoint& end) {
    return runGuarded([&] {
        const CLayerData* layer = loadStrokeLayer();
        if (!layer || engineLevel() == eEngineLevel::PenMethod) return false;
        TStroke& stroke = getStroke();
        const SPaintTarget target = strokeTarget(*layer);
        const CPlotChain chain = setupStrokePlot(stroke, target);
        stroke.setSegment(end, start);
        drawStrokeSegment(stroke, target, chain);
        return strokeRepaint(target, chain, layer->index, stroke.getStrokeRect());
    });
}

bool TPaper::strokeRepaint(const SPaintTarget& target, const CPlotChain& chain, int index, const SRect& canvasRect) {
    if (strokeUsesCoverage(getStroke(), getPenRender(), target))
        applyCoverage(getStroke(), target, chain, canvasToLayerRect(index, canvasRect));
    SRect rect = canvasRect;
    if (!clipRectToSize(rect, canvasSize())) return false;
    m_compositor.composeRect(m_state, rect, {.standInLayer = index, .standIn = &m_flow.pixels()});
    m_compositor.drawGrid(m_state, rect);
    paintCanvasRect(rect);
    return true;
}

void TPaper::coverageToColor(int index, const SRect& rect) {
    const SPaintTarget target = paintTarget(index);
    layOverLayer(getStroke(), target, setupStrokePlot(getStroke(), target), rect);
}

std::optional<eBlendMode> TPaper::getStrokeLayerMode(const TStroke& stroke) const {
    const CLayerData* layer = getLayer(stroke.layerIndex());
    return layer ? std::optional(layer->blend.mode) : std::nullopt;
}

std::optional<SRect> TPaper::strokeEnd() {
    if (!m_stroke) return std::nullopt;
    const SOpenStroke ended = *std::exchange(m_stroke, std::nullopt);
    const bool penMethods = engineLevel() == eEngineLevel::PenMethod;
    const SRect touched = penMethods ? m_strokeMngr->getStrokeRect() : getStroke().getStrokeRect();
    const int index = layers().indexOfId(ended.layerId);

    // The stroke is recorded as it began, whatever scope its end falls in.
    const int depth = std::exchange(m_unrecordedDepth, ended.recorded ? 0 : 1);
    runCommand({eUndoKind::Stroke, index}, [&](CCommand& command) {
        if (command.isRecorded()) command.noteEvent(events().endStroke());
        if (index < 0) return false;
        loadLayerToFlow(index);
        SRect rect = canvasToLayerRect(index, touched);
        command.savePixels(index, rect);
        SRect inside = rect;
        const bool stored =
            !getLayer(index)->image.clipRect(inside) || writeToLayer(index, m_flow.pixels(), inside.topLeft(), inside);
        updateLayerThumbnail(index, inside);
        inflateRect(rect, kCoverageMargin);
        m_flow.strokeCoverage().fillRect(rect, 0);
        return stored;
    });
    m_unrecordedDepth = depth;
    if (penMethods) CStrokeMngr::finishStroke(getPenRender());
    return touched;
}

} // namespace pictarelle
