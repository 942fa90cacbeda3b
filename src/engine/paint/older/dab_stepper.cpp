// Engine level 1: steps along a segment and lets the pen type's dab function draw at intervals.
#include "engine/core/drawing/dabs.h"
#include "engine/paint/older/dab_primitives.h"
#include "engine/paint/older/stroke_drawers.h"
#include "engine/paint/paint_target.h"
#include "engine/paint/plot/plot_chain.h"
#include "engine/paint/stroke/segment_walk.h"
#include "engine/paint/stroke/stroke.h"

namespace pictarelle {
namespace {

constexpr float kStartLead = 0.5f;
// Compared with the dab's size, which is a radius in pixels.
constexpr float kThinPenBelow = 3;
// The pen begins with round dabs, for a smooth cap; after this many, discs smoothed in one direction will do.
constexpr int kRoundPenDabs = 4;

// What one dab needs. It holds references and is built anew for each dab, so a dab function must
// not keep it. opacityFactor is the pressure's share of the opacity, or 1 when pressure does not
// affect it.
struct SStep {
    TStroke& stroke;
    const SPaintTarget& target;
    const CPlotChain& chain;
    SPointF center;
    float size;
    float opacityFactor;
    bool alongX;

    TMTC& image() const { return *target.image; }
    const TFalloffTable& falloff() const { return airFalloff(stroke.falloffShape()); }
    SRoundDab dab() const { return {center, size, stroke.getOpacity() * opacityFactor}; }
    // The writer asked for applies only to strokes that do not keep alpha; the others stay with
    // the chain's own.
    CPlotChain chainWith(eColorWriter writer) const { return chain.withWriterUnless(stroke.keepAlpha(), writer); }
};

void plotRoundDab(const SStep& step, const CPlotChain& chain, uint32_t color, float opacity) {
    const SColorDab dab{
        .color = color, .center = step.center, .radius = step.size, .opacity = opacity, .soft = step.stroke.ifEdge()};
    // plotDabAA supplies only positions and coverage here. The pixel is written by the chain, so
    // the chain's effects apply to round dabs too.
    plotDabAA(step.image(), dab, [&](int x, int y, uint32_t, int coverage) {
        chain.plotColourChecked(step.image(), {x, y}, static_cast<uint8_t>(coverage), color);
    });
}

// The stroke's opacity comes in when the coverage is laid.
void penDab(const SStep& step) {
    TChannel& channel = *step.target.coverage;
    const SRoundDab dab{step.center, step.size, step.opacityFactor};
    const bool thin = step.size < kThinPenBelow;
    // dabCount is raised after a dab is drawn, so it counts the dabs before this one: counts 0 to
    // 4 draw round, and 5 is the first to use spans. Thin pens use spans from the start.
    if (thin || step.stroke.state().dabCount > kRoundPenDabs) {
        // Spans are smooth at their ends only, so they are laid across the way: columns for a
        // stroke along x, rows otherwise. A thin pen gets both.
        if (thin || !step.alongX) drawDiscRowsChannel(channel, step.chain, dab, 255);
        if (thin || step.alongX) drawDiscColsChannel(channel, step.chain, dab, 255);
        return;
    }
    const SChannelDab round{.center = dab.center, .radius = dab.radius, .opacity = dab.opacity, .keepMax = true};
    plotDabAA(channel, round, [&](int x, int y, uint8_t value, int coverage) {
        step.chain.plotChannelChecked(channel, {x, y}, static_cast<uint8_t>(coverage), value);
    });
}

void watercolorDab(const SStep& step) {
    const TStroke& stroke = step.stroke;
    SWatercolor& watercolor = step.stroke.state().watercolor;
    const double progress = watercolorProgress(stroke.state().travel, double{stroke.speed()} * stroke.width() * 2);
    // A copy, so the blends below colour this dab and leave the stroke's `mixed` alone.
    uint32_t working = watercolor.mixed;
    blendRgbByTable(working, stroke.color(), roundToInt(progress * 255));

    const auto probe = [&](double dx, double dy) {
        return SPoint{roundToInt(step.center.x + dx), roundToInt(step.center.y + dy)};
    };
    // With a size of 4 the probes lie 5 pixels right of and below the centre, and 3 left of and
    // above it.
    const double ahead = step.size + 1.0;
    const double behind = 1.0 - step.size;
    const uint32_t around =
        probeMean(step.image(), {probe(0, ahead), probe(0, behind), probe(ahead, 0), probe(behind, 0)});
    // The picture is probed before the dab is plotted, so the dab does not pick up its own paint.
    // The average must take in the new probes before it is blended into the working colour; an env
    // of 100 gives that average the full weight of 255.
    watercolor.follow(around, stroke.env() / 10.0);
    blendRgbByTable(working, watercolor.roundedAverage(), roundToInt(stroke.env() * 2.55));

    const auto factor = static_cast<float>(kWatercolorOpacity * step.opacityFactor);
    plotRoundDab(step, step.chain, working, stroke.getOpacity() * factor);
}

void blurPenDab(const SStep& step) {
    // The effect is a percentage of the dab's size: size 20 with effect 10 blurs with radius 2. A
    // pen that shrinks with pressure therefore blurs less as well.
    const int blurRadius = roundToInt(double{step.size} * step.stroke.effect() / 100);
    blurDab(step.image(), step.chainWith(eColorWriter::AlphaLerp), *step.target.layerPixels, step.dab(), blurRadius,
            blurKindFor(step.stroke.keepAlpha()));
}

void eraserDab(const SStep& step) {
    plotRoundDab(step, step.chainWith(eColorWriter::EraseAlpha), step.target.neutralColor, step.dab().opacity);
}

// Only the segment drawer gives blur2 any coverage to blur through.
void blur2Dab(const SStep&) {}

void airbrushDab(const SStep& step) {
    drawSoftDab(step.image(), step.chain, step.falloff(), step.dab(), step.stroke.color());
}

void rubpenDab(const SStep& step) {
    CSmudgePatches& patches = step.stroke.state().patches;
    // The refresh comes before the drawing, so it reads the image without this dab. It uses the
    // stroke's width, not the dab's size, which may change with pressure. Without a patch the dab
    // draws nothing.
    patches.refreshPatchAlternate(step.image(), step.center, step.stroke.width());
    if (const CPenTC* patch = patches.getSmudgePatch())
        drawPatchSoft(step.image(), step.chainWith(eColorWriter::AlphaLerp), step.falloff(), step.dab(), *patch,
                      step.stroke.color());
}

void dodgeBurnDab(const SStep& step) {
    // Two rows of the type table share this function, so what tells them apart has to come from
    // the stroke and its state.
    const CPlotChain chain = step.chain.withLightness(step.stroke.state().lightness);
    drawSoftDab(step.image(), chain, step.falloff(), step.dab(), step.stroke.color());
}

struct SStepperType {
    void (*dab)(const SStep&);
    // Strokes of version 0 shrink to this share of their width, whatever their minSize.
    std::optional<float> oldMinFactor = {};
    // Sizes below which the stepper draws at every step, and below which it halves the steps. With
    // 0 neither happens, and the pen spacing alone sets the interval.
    float denseBelow = 0;
    float substepBelow = 0;
};

// Indexed by the number of the ePenType, so the rows must stay in the order of that enum.
constexpr std::array<SStepperType, kPenTypeCount> kStepperTypes{{
    {penDab, {}, 8, 2},
    {watercolorDab, 0.333f},
    {blurPenDab, 1},
    {eraserDab, 1, 4, 3},
    {blur2Dab, 1},
    {airbrushDab},
    {rubpenDab},
    {dodgeBurnDab},
    {dodgeBurnDab},
}};

// The size at pressure 0. A watercolour of width 30 gives 9.99 in a version 0 stroke; in later
// ones a minSize of 20 gives 6. A factor of 1 means that old strokes of the type do not shrink at
// all.
float smallestSize(const TStroke& stroke, const SStepperType& type) {
    if (!stroke.ifSize()) return stroke.width();
    const bool fixed = stroke.strokeVersion() <= 0 && type.oldMinFactor;
    return stroke.width() * (fixed ? *type.oldMinFactor : stroke.minSize() / 100);
}

} // namespace

void drawByDabStepper(TStroke& stroke, const SPaintTarget& target, const CPlotChain& chain) {
    SStrokeState& state = stroke.state();
    if (state.pointIgnored || !isKnownPenType(stroke.penType())) return;
    // Done before the walk is made, so the boxes are updated even when the segment yields no walk.
    stroke.updateBoxes();

    SStrokePoint start = stroke.getPoint(2).movedBy(target.offset);
    SStrokePoint end = stroke.getPoint(1).movedBy(target.offset);
    // The curve bends the pressure of the two ends only. The walk starts from the bent values, so
    // it must not be applied again to the points in between.
    start.pressure = pressureThroughCurve(start.pressure, stroke.gamma());
    end.pressure = pressureThroughCurve(end.pressure, stroke.gamma());
    auto walk = CSegmentWalk::between(start, end, kStartLead);
    if (!walk) return;

    const SStepperType& type = kStepperTypes[static_cast<size_t>(stroke.penType())];
    const float minSize = smallestSize(stroke, type);
    const double range = stroke.width() - minSize;
    // With width 20 and a smallest size of 5, a pressure of 0.5 gives 12.5. When pressure does not
    // affect size the range is 0 and every dab has the full width.
    const auto sizeAt = [=](const SStrokePoint& point) { return static_cast<float>(minSize + range * point.pressure); };
    const float smallerEnd = std::min(sizeAt(start), sizeAt(end));
    const int interval =
        smallerEnd < type.denseBelow ? 1 : dabIntervalSteps(double{stroke.getPenSpacing()} * stroke.width());
    // The interval counts steps, so halving the steps also halves the gap between dabs. In the
    // table each such threshold is below the dense one, so the interval is 1 here.
    if (smallerEnd < type.substepBelow) walk->splitSteps(2);

    for (; !walk->isDone(); ++state.stepCount) {
        // The count lives in the stroke and carries on from the last segment, which keeps the
        // spacing even across joints. With an interval of 3 and a count of 7 on entry, the first
        // dab comes two steps in, at 9.
        if (state.stepCount % interval == 0) {
            const SStrokePoint& at = walk->point();
            type.dab({stroke, target, chain, at.position(), sizeAt(at), stroke.ifTransparency() ? at.pressure : 1,
                      walk->isAlongX()});
            ++state.dabCount;
        }
        // Travel grows on every step, drawn or not, and after the dab, so a watercolour dab sees
        // the distance up to its own point.
        stroke.addTravel(walk->advance());
    }
}

void drawStrokeSegment(TStroke& stroke, const SPaintTarget& target, const CPlotChain& chain) {
    if (target.level == eEngineLevel::SegmentDrawer)
        drawBySegmentDrawer(stroke, target);
    else
        drawByDabStepper(stroke, target, chain);
}

} // namespace pictarelle
