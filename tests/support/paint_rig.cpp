/*
 * Whole strokes are drawn here without a picture around them. The use functions set up the pen,
 * mask, tone and gradation, and the paint target points at the rig's own members, so later changes
 * to these reach the engines. Drawing then feeds the points one by one to either the pen method
 * engine or the older stroke, as the target's level says, and checks after every segment what has
 * changed.
 */
#include "support/paint_rig.h"

#include "engine/paint/method/pen_method_rec.h"
#include "engine/paint/older/stroke_drawers.h"
#include "engine/paint/plot/coverage.h"

namespace pictarelle {

CPaintRig::CPaintRig(const TMTC& pixels) : image(pixels), coverage(pixels.size()), layer(pixels.size()) {
    // The layer holds the same pixels as the image and is the untouched source from which covered
    // areas are painted afresh.
    layer.loadAllFrom(pixels);
    target = {.image = &image,
              .coverage = &coverage,
              .layerPixels = &layer,
              .size = pixels.size(),
              .tones = &m_tones,
              .gradation = &m_gradation,
              .penShape = &m_shape};
}

void CPaintRig::useMethod(int index) {
    const SPenMethodRec method = getDefaultPenMethod(index).value();
    // The level decides in draw which engine runs, so it has to change together with the pen.
    target.level = eEngineLevel::PenMethod;
    render.setModeAndParams(method.mode);
    strokes.setParams(method.stroke);
    stroke.setOpacity(method.stroke.getStrokeOpacity());
    useShape(CPenShapeObj(getMethodShapeParams(index).value()));
}

void CPaintRig::useShape(const CPenShapeObj& newShape) {
    // The shape is copied into the rig first, because the renderer is given the member, to which
    // the target points as well.
    m_shape = newShape;
    render.attachShape(m_shape, kAllShapeParts);
}

void CPaintRig::usePenType(ePenType type, eEngineLevel level) {
    target.level = level;
    stroke.setPenType(type);
    stroke.loadDefaults(type);
}

void CPaintRig::useMask(const TChannel& values, SPoint offset) {
    m_mask.resize(values.size());
    m_mask.loadAllFrom(values);
    // Until this is set, the target has no mask. Calling again reuses the same member with a new
    // size.
    target.mask = &m_mask;
    target.maskOffset = offset;
}

void CPaintRig::useTone(const TChannel& tile) {
    m_tones.select(m_tones.addPatternFromChannel(tile));
    stroke.setUseTone(true);
}

void CPaintRig::useGradation(uint32_t pixel) {
    // The two stops sit at opposite ends of the range and get the same colour below, which makes
    // the gradation even.
    for (const int stop : {0, 1}) m_stops.putSlot(stop, 0, 0, stop == 0 ? kFixOne : 0);
    m_stops.layoutSlots();
    for (const int stop : {0, 1}) m_stops.setSlotColor(stop, swapRedBlue(pixel), true);
    m_gradation.setStops(&m_stops);
    stroke.setUseGradation(true);
}

SRect CPaintRig::draw(const std::vector<SStrokePoint>& points) {
    const bool byMethod = target.level == eEngineLevel::PenMethod;
    const CPlotChain chain = setupStrokePlot(stroke, target);
    if (byMethod) {
        strokes.beginStroke();
        // The list must not be empty. The first point only starts the stroke; each later one makes
        // a segment, so a single point leaves the segment check true.
        strokes.firstPoint(points.front(), stroke, render, target);
    } else {
        stroke.beginAtLayer(target, points.front());
    }
    m_keptToSegmentRects = true;
    for (const SStrokePoint& point : std::span(points).subspan(1)) {
        // Full copies are taken before each segment, because drawTo changes both rasters in place.
        const TMTC imageBefore = image;
        const TChannel coverageBefore = coverage;
        const SRect rect = drawTo(point, chain);
        if (!sameOutside(rect, imageBefore, image) || !sameOutside(rect, coverageBefore, coverage))
            m_keptToSegmentRects = false;
    }
    CStrokeMngr::finishStroke(render);
    return byMethod ? strokes.getStrokeRect() : stroke.getStrokeRect();
}

SRect CPaintRig::drawTo(const SStrokePoint& point, const CPlotChain& chain) {
    const bool byMethod = target.level == eEngineLevel::PenMethod;
    if (byMethod) {
        strokes.pushPoint(point);
        strokes.drawSegment(stroke, render, target, chain);
    } else {
        stroke.pushPoint(point);
        drawStrokeSegment(stroke, target, chain);
    }
    SRect rect = byMethod ? strokes.getSegmentRect() : stroke.getSegmentRect();
    // The engine's rectangle is moved by the target's offset to fit the image, where the
    // comparison and the repainting below need it.
    offsetRect(rect, target.offset.x, target.offset.y);
    // Without coverage the segment has already been painted straight into the image.
    if (!strokeUsesCoverage(stroke, render, target)) return rect;
    if (!byMethod && stroke.penType() == ePenType::Blur2) {
        blurThroughCoverage(image, layer, coverage, target.mask, target.maskOffset, rect);
    } else {
        // Coverage gathers over the whole stroke. The area is therefore first reset to the layer's
        // pixels and then painted with all the coverage so far; otherwise overlapping segments
        // would be laid on twice.
        layer.drawTo(image, rect.topLeft(), rect);
        layCoverage(stroke, target, chain, rect);
    }
    return rect;
}

} // namespace pictarelle
