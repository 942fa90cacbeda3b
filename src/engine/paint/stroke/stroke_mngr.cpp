// The arithmetic here is single precision throughout: where dabs fall depends on its rounding.
#include "engine/paint/stroke/stroke_mngr.h"

#include "engine/core/raster.h"
#include "engine/paint/paint_target.h"
#include "engine/paint/pen/pen_render.h"
#include "engine/paint/stroke/segment_walk.h"
#include "engine/paint/stroke/stroke.h"

namespace pictarelle {
namespace {

constexpr float kStartLead = 0.25f;
constexpr int kDirtyMargin = 2;
// What a segment reports as dirty around its start when no dab falls in it.
constexpr SSize kIdleHalfSize{8, 8};
// At this size and below, steps are split in three instead of two.
constexpr float kHairlineSize = 0.7f;
// Watercolour in logs up to this version follows the stroke's ifTransparency instead of the method's switch.
constexpr int kLastLogWithStrokeTransparency = 33;

SPoint nearestPixel(const SStrokePoint& point) {
    return {roundToInt(point.x), roundToInt(point.y)};
}

} // namespace

// What drawSegment passes on to each dab. It holds references only and lives no longer than that
// call.
struct CStrokeMngr::SJob {
    TStroke& stroke;
    CPenRender& render;
    const SPaintTarget& target;
    const CPlotChain& chain;
};

void CStrokeMngr::applyStrokeState(const TStroke& stroke, CPenRender& render) {
    m_params.setStrokeOpacity(stroke.getOpacity());
    render.takeStrokeColors(stroke);
}

void CStrokeMngr::beginStroke() {
    m_stepCount = 0;
    m_hasDab = false;
    // The parameters and the smoothing mode carry over; firstPoint restarts the interpolator.
    m_segRect = m_strokeRect = {};
}

void CStrokeMngr::firstPoint(const SStrokePoint& point, TStroke& stroke, CPenRender& render,
                             const SPaintTarget& target) {
    m_interp.begin();
    pushPoint(point);
    stroke.setTravel(0);
    // Opacity and colours are handed over before prepareStroke runs. The offset there takes the
    // point from canvas coordinates to those of the working image.
    applyStrokeState(stroke, render);
    if (target.penShape) render.attachShape(*target.penShape, {});
    render.prepareStroke(stroke, *target.image, getLastPoint().movedBy(target.offset).position());
}

void CStrokeMngr::pushPoint(const SStrokePoint& point) {
    // An ignored point does not reach the interpolator. The flag then stops drawSegment from
    // drawing the previous segment a second time.
    m_pointIgnored = !point.isDrawable();
    if (!m_pointIgnored) m_interp.push(point);
}

int CStrokeMngr::drawSegment(TStroke& stroke, CPenRender& render, const SPaintTarget& target, const CPlotChain& chain) {
    if (m_pointIgnored) return 0;
    // Done in canvas coordinates, before the offset is added, and ahead of the return for a
    // segment without length. The segment rectangle thus starts afresh even if no dab falls.
    addDirtyRect(nearestPixel(m_interp.segmentStart()), kIdleHalfSize, true);

    SStrokePoint start = m_interp.segmentStart().movedBy(target.offset);
    SStrokePoint end = m_interp.segmentEnd().movedBy(target.offset);
    // The curve bends only the two ends; between them pressure runs straight. With exponent 2 and
    // ends 0 and 1, the middle has 0.5, not 0.25.
    start.pressure = pressureThroughCurve(start.pressure, m_params.getStrokePressureGamma());
    end.pressure = pressureThroughCurve(end.pressure, m_params.getStrokePressureGamma());
    auto walk = CSegmentWalk::between(start, end, kStartLead);
    if (!walk) return 0;
    render.setScanAlongY(!walk->isAlongX());

    const float fullSize = render.getDabSize();
    const float minSize = m_params.sizeByPressure ? render.getMinDabSize(fullSize) : fullSize;
    // With a full size of 10 and a smallest of 2, pressure 0.5 gives 6.
    const auto sizeAt = [=](const SStrokePoint& point) { return minSize + (fullSize - minSize) * point.pressure; };
    const float smallerEnd = std::min(sizeAt(start), sizeAt(end));

    const bool dense = smallerEnd < static_cast<float>(m_params.denseBelow);
    const int interval = dense ? 1 : dabIntervalSteps(render.getDabInterval(m_params.getStrokeSpacing(), fullSize));
    // The interval counts steps, so splitting them also brings dabs closer: at interval 1 and two
    // parts, one falls about every half pixel.
    if (smallerEnd < static_cast<float>(m_params.substepBelow)) walk->splitSteps(smallerEnd <= kHairlineSize ? 3 : 2);

    const SJob job{stroke, render, target, chain};
    int dabs = 0;
    // The count runs on across segments to keep the spacing even over joints. At interval 4, a
    // first segment of 6 steps has dabs at counts 0 and 4, and the next gets its first at count 8,
    // on its third step.
    for (; !walk->isDone(); ++m_stepCount) {
        if (m_stepCount % interval == 0) {
            const SStrokePoint& at = walk->point();
            const float size = sizeAt(at);
            renderDab(job, at.position(), size, m_params.opacityByPressure ? at.pressure : 1);
            // The first dab of a segment replaces the idle box. The first of the stroke also
            // replaces the stroke rectangle, which is why m_hasDab is set only afterwards.
            addDirtyRect(nearestPixel(at) - target.offset, render.getDabExtent(size), dabs == 0);
            m_hasDab = true;
            ++dabs;
        }
        // Comes after the dab, which uses the point by reference and sees the travel up to itself.
        stroke.addTravel(walk->advance());
    }
    return dabs;
}

void CStrokeMngr::renderDab(const SJob& job, SPointF at, float size, float pressure) const {
    // Opacity is per mille: 500 at pressure 0.5 gives 0.25.
    const SDab dab{at, size, static_cast<float>(clampInt(m_params.opacity, 0, 1000)) * pressure / 1000};
    if (job.render.getMode().pencil) {
        // A pencil draws into the coverage and not the image, so its target must have one.
        job.render.drawPencilDab(*job.target.coverage, job.chain, dab, 255);
        return;
    }
    // Applies to replays only; live drawing follows the method's switch whatever logVersion holds.
    const bool olderLog = job.target.replaying && job.target.logVersion <= kLastLogWithStrokeTransparency;
    const SDabContext context{job.stroke, job.target.layerPixels, job.target.neutralColor,
                              olderLog ? job.stroke.ifTransparency() : m_params.opacityByPressure};
    job.render.drawDab(*job.target.image, job.chain, dab, job.render.colors()[0], &context);
}

void CStrokeMngr::addDirtyRect(SPoint center, SSize halfSize, bool restart) {
    const SPoint reach = SPoint{halfSize.width, halfSize.height} + SPoint{kDirtyMargin, kDirtyMargin};
    const SPoint topLeft = center - reach;
    const SPoint bottomRight = center + reach;
    const SEdges box{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    // A restart drops the old segment box before the union, while the stroke box keeps growing
    // once a dab has fallen. Until then each call replaces both.
    if (restart || !m_hasDab) m_segRect = box;
    if (!m_hasDab) m_strokeRect = box;
    unionEdges(m_segRect, box);
    unionEdges(m_strokeRect, box);
}

SRect CStrokeMngr::getSegmentRect() const {
    return evenRect(m_segRect);
}

SRect CStrokeMngr::getStrokeRect() const {
    return evenRect(m_strokeRect);
}

void CStrokeMngr::clearChannel(const CPenRender& render, const SPaintTarget& target, const std::optional<SRect>& rect,
                               bool force) {
    // Without a rectangle the whole coverage is cleared; without coverage nothing happens.
    if (target.coverage && (force || render.getMode().pencil))
        target.coverage->fillRect(rect.value_or(target.coverage->getBounds()), 0);
}

void CStrokeMngr::finishStroke(CPenRender& render) {
    render.restoreImageSize();
}

} // namespace pictarelle
