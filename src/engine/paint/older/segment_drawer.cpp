// Engine level 0, which knows only the first five pen types.
#include "engine/core/drawing/dabs.h"
#include "engine/core/drawing/polygon.h"
#include "engine/paint/older/dab_primitives.h"
#include "engine/paint/older/stroke_drawers.h"
#include "engine/paint/paint_target.h"
#include "engine/paint/stroke/segment_walk.h"
#include "engine/paint/stroke/stroke.h"

namespace pictarelle {
namespace {

// Below this size the pen adds a span across its way, which keeps a thin line closed.
constexpr float kSpannedPenBelow = 8;
// The coverage that blur2 collects at full pressure.
constexpr double kBlur2Strength = 32;

// The point is a copy in pixel coordinates; center() moves it to the middle of the pixel. The
// caller has already held its pressure to 0..1.
struct SStep {
    TStroke& stroke;
    const SPaintTarget& target;
    SStrokePoint at;
    bool alongX;

    SPointF center() const { return {at.x + 0.5f, at.y + 0.5f}; }
    float opacity() const { return stroke.ifTransparency() ? at.pressure : 1; }
};

void drawPen(const SStep& step) {
    TChannel& channel = *step.target.coverage;
    const float size = step.stroke.sizeAtPressure(step.at.pressure);
    // Sizes up to 1 get only the span, sizes from 8 only the disc, and those in between both.
    if (size > 1)
        drawDabFalloff(channel, {.center = step.center(), .radius = size, .opacity = step.opacity(), .keepMax = true});
    if (size >= kSpannedPenBelow) return;
    // The span crosses the way of the stroke. At size 5 along x, with the point at y 20, it fills
    // the column from 15 to 25.
    const float middle = step.alongX ? step.at.y : step.at.x;
    const SSpan span{.from = middle - size, .to = middle + size, .opacity = step.opacity(), .keepMax = true};
    if (step.alongX)
        drawSpanV(channel, truncToInt(step.center().x), span);
    else
        drawSpanH(channel, truncToInt(step.center().y), span);
}

void drawRoundDab(const SStep& step, uint32_t color, float radius, float opacity) {
    drawDabAA(
        *step.target.image,
        {.color = color, .center = step.center(), .radius = radius, .opacity = opacity, .soft = step.stroke.ifEdge()});
}

void drawWatercolor(const SStep& step) {
    const TStroke& stroke = step.stroke;
    SWatercolor& watercolor = step.stroke.state().watercolor;
    const double third = stroke.width() / 3.0;
    // The radius runs from a third of the width to all of it: width 30 gives 10 at pressure 0, 20
    // at 0.5 and 30 at 1. The stroke's minSize plays no part.
    const float radius = stroke.ifSize() ? static_cast<float>(step.at.pressure * third * 2 + third) : stroke.width();
    const double progress = watercolorProgress(stroke.state().travel, double{stroke.speed()} * stroke.width() * 2);
    uint32_t working = watercolor.mixed;
    // This engine truncates where the dab stepper rounds, so the two can differ by one level.
    // Sharing the code would change what one of them paints.
    blendRgbByTable(working, stroke.color(), truncToInt(progress * 255));

    const auto probe = [center = step.center()](double dx, double dy) {
        return SPoint{truncToInt(center.x + dx), truncToInt(center.y + dy)};
    };
    const double reach = radius + 1.0;
    const uint32_t around =
        probeMean(*step.target.image, {probe(0, reach), probe(0, -reach), probe(reach, 0), probe(-reach, 0)});
    // Follow first, then read the average, so that the colours just probed count in this dab. The
    // dab itself is drawn last and is not among them.
    watercolor.follow(around, stroke.env() / 10.0);
    blendRgbByTable(working, watercolor.truncatedAverage(), truncToInt(stroke.env() * 255.0 / 100));

    drawRoundDab(step, working, radius, static_cast<float>(kWatercolorOpacity * step.opacity()));
}

void drawStep(const SStep& step) {
    const float width = step.stroke.width();
    switch (step.stroke.penType()) {
    case ePenType::Pen: return drawPen(step);
    case ePenType::Watercolor: return drawWatercolor(step);
    case ePenType::Blur:
        // Always the full width and full opacity: pressure has no effect on this blur.
        return blurDabQuarter(*step.target.image, *step.target.layerPixels, {step.center(), width},
                              truncToInt(double{width} * step.stroke.effect() / 100));
    case ePenType::Eraser: return drawRoundDab(step, step.target.neutralColor, width, step.opacity());
    case ePenType::Blur2:
        // Pressure sets the value here, not the size: 0.5 lays down 16 and 1 lays down 32, over
        // the full width.
        return drawDabFalloff(*step.target.coverage, {.value = static_cast<uint8_t>(step.at.pressure * kBlur2Strength),
                                                      .center = step.center(),
                                                      .radius = width,
                                                      .falloff = true,
                                                      .keepMax = true});
    default: return;
    }
}

// `thinnest` is the pen's size at the lighter end of the segment.
int dabInterval(const TStroke& stroke, float thinnest) {
    // A pen of size 20 gives 20 / 8, cut to 2, plus 1: a dab on every third step. The result is at
    // least 1, which the remainder in the drawing loop depends on.
    const auto onePer = [](double size, int pixels) { return std::max(truncToInt(size / pixels), 0) + 1; };
    switch (stroke.penType()) {
    case ePenType::Pen: return onePer(thinnest, 8);
    case ePenType::Watercolor: return onePer(stroke.width(), 12);
    case ePenType::Blur:
    case ePenType::Blur2: return onePer(stroke.width(), 4);
    case ePenType::Eraser: return onePer(thinnest, 4);
    default: return 1;
    }
}

bool takesHalfSteps(const TStroke& stroke, float thinnest) {
    // The pen is judged by its thinner end, the eraser by its full width. A pen this thin has an
    // interval of 1, so it really does draw at every half step.
    return (stroke.penType() == ePenType::Pen && thinnest < 2) ||
           (stroke.penType() == ePenType::Eraser && stroke.width() < 3);
}

} // namespace

void drawBySegmentDrawer(TStroke& stroke, const SPaintTarget& target) {
    SStrokeState& state = stroke.state();
    if (state.pointIgnored) return;
    stroke.updateBoxes();

    SStrokePoint at = stroke.getPoint(2);
    SStrokePoint end = stroke.getPoint(1);
    // A gamma of 0 is taken as 1 before it reaches the curve.
    const float gamma = stroke.gamma() == 0 ? 1 : stroke.gamma();
    at.pressure = pressureThroughCurve(at.pressure, gamma);
    end.pressure = pressureThroughCurve(end.pressure, gamma);
    const float thinnest = std::min(stroke.sizeAtPressure(at.pressure), stroke.sizeAtPressure(end.pressure));

    const float dx = end.x - at.x;
    const float dy = end.y - at.y;
    // The longer axis leads and moves one pixel per whole step; on a tie that is y.
    const bool alongX = std::abs(dx) > std::abs(dy);
    const float length = std::abs(alongX ? dx : dy);
    // The extra step lets the walk include its start. A length of 10 takes 11 steps, at 0 to 10,
    // and a length of 0 still takes one.
    const int wholeSteps = truncToInt(length) + 1;
    const int parts = takesHalfSteps(stroke, thinnest) ? 2 : 1;
    // A segment of length 0 still takes its steps, downwards.
    const SStrokePoint whole =
        length > 0 ? SStrokePoint{dx, dy, end.pressure - at.pressure}.dividedBy(length) : SStrokePoint{0, 1, 0};
    // Two parts halve the move and double the number of steps, so the segment keeps its length.
    const SStrokePoint step = whole.dividedBy(static_cast<float>(parts));
    // Spreads the true length over the whole steps. For a move of 3 by 4 that is 5 / 5 * 4, so 4
    // per step.
    const double travelPerStep = double{hypotFloat(dx, dy)} / wholeSteps * 4;

    const int interval = dabInterval(stroke, thinnest);
    for (int left = wholeSteps * parts; left > 0; --left, ++state.stepCount) {
        if (state.stepCount % interval == 0) {
            // Adding up small steps can carry the pressure slightly past 0 or 1. It is held here
            // because the blur2 dab turns it into a byte.
            at.pressure = clampFloat(at.pressure, 0, 1);
            drawStep({stroke, target, at, alongX});
        }
        // Moves on after the drawing, so the first dab can fall on the start point itself.
        at = {at.x + step.x, at.y + step.y, at.pressure + step.pressure};
        // Travel is weighted by the pressure, so a light stroke advances the watercolour's
        // progress more slowly than a firm one.
        stroke.addTravel(static_cast<float>(travelPerStep * at.pressure));
    }
}

} // namespace pictarelle
