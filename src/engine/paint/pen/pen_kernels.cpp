// The renderer's dabs: placing the tip, and what each kind of pen does under it.
#include "engine/core/blocks/layer_blocks.h"
#include "engine/core/raster.h"
#include "engine/core/vectorize.h"
#include "engine/paint/pen/pen_render.h"
#include "engine/paint/plot/blur_window.h"
#include "engine/paint/plot/plot_chain.h"
#include "engine/paint/stroke/stroke.h"

#include <string>

namespace pictarelle {
namespace {

// placeDab raises smaller radii to this, so a tiny dab still has a tip to build.
constexpr float kSmallestRadius = 0.1f;
// A pencil in this range of sizes would show gaps if its edges were smoothed in one direction only.
constexpr float kThinPencilFrom = 0.5f;
constexpr float kThinPencilBelow = 3;
// kWatercolorOpacity in 16.16, cut off.
constexpr int kWatercolorOpacityFix = 0x5999;

// Leaves only empty and full levels, which gives a hard edge. A level equal to the threshold
// counts as full.
PICTARELLE_VECTORIZE void hardenLevels(std::span<int32_t> levels, uint32_t threshold) {
    for (int32_t& level : levels) level = static_cast<uint32_t>(level) < threshold ? 0 : kFullLevel;
}

// `coverage` must hold as many bytes as there are levels and must not overlap them, as __restrict
// promises the compiler.
PICTARELLE_VECTORIZE void levelsToCoverage(std::span<const int32_t> levels, int32_t opacity,
                                           uint8_t* __restrict coverage) {
    for (size_t x = 0; x < levels.size(); ++x) coverage[x] = coverageOfLevel(levels[x], opacity);
}

} // namespace

// Only the width of the radius is read, since placeDab gives tips without an image equal half
// sizes; the aspect makes the ellipse. At 100 percent the tip is round and the angle has no
// effect. A placed tip is built for this dab's own centre.
bool CPenRender::buildParametricTip(const SPlacedDab& dab, bool placedTip, bool scanAlongY) {
    const int radius = dab.radius.width;
    const int aspectPct = tipAspectPct(m_size);
    const int degrees = -m_size.getPenAngle();
    if (aspectPct == 100)
        return placedTip ? m_tip.buildPlacedRound(dab.center, scanAlongY, radius) : m_tip.buildRound(radius);
    if (placedTip) return m_tip.buildPlacedEllipse(dab.center, scanAlongY, radius, aspectPct, degrees);
    return m_tip.buildEllipse(radius, aspectPct, degrees);
}

// Turns a dab into fixed-point geometry clipped to the target and builds its tip in m_tip. None
// means that there is nothing to draw. The tip is built last, so a dab wholly outside the target
// does not cost a build.
std::optional<CPenRender::SPlacedDab> CPenRender::placeDab(const SDab& dab, SSize target, bool placedTip,
                                                           bool scanAlongY) {
    // An image tip takes the size even when nothing is drawn: the next segment's spacing depends on it.
    if (m_imageTip) m_imageTip->setImageSize(truncToInt(dab.size + 0.5f));
    if (!SStrokePoint{dab.center.x, dab.center.y, dab.opacity}.isDrawable() || dab.opacity <= 0) return std::nullopt;

    const int smallest = floatToFix(kSmallestRadius);
    const SSize half = m_imageTip ? imageTipHalfSize(*m_imageTip, m_imageTip->sizePct())
                                  : SSize{floatToFix(dab.size), floatToFix(dab.size)};
    SPlacedDab placed{.center = {floatToFix(dab.center.x), floatToFix(dab.center.y)},
                      .radius = {std::max(half.width, smallest), std::max(half.height, smallest)},
                      .opacity = floatToFix(std::min(dab.opacity, 1.0f))};
    // The sums are made in 64 bits because a centre plus a radius can pass the 32-bit range. The
    // shift rounds down, for negative values too.
    const auto pixelBelow = [](int64_t value) { return static_cast<int>(value >> kFixShift); };
    const int64_t x = placed.center.x;
    const int64_t y = placed.center.y;
    // Negating before and after the shift rounds the right and bottom edges up. A centre of 10.5
    // with a radius of 2.25 spans 8.25 to 12.75, so the box runs from 8 to 13, the right edge
    // excluded.
    const SEdges whole{pixelBelow(x - placed.radius.width), pixelBelow(y - placed.radius.height),
                       -pixelBelow(-x - placed.radius.width), -pixelBelow(-y - placed.radius.height)};
    placed.box = whole;
    if (!clipEdgesToSize(placed.box, target)) return std::nullopt;
    // The columns and rows cut off at the left and top: a box from -3, clipped to 0, gives 3.
    // drawPatch needs it to stay aligned with its patch.
    placed.clip = placed.box.topLeft() - whole.topLeft();

    const bool built = m_imageTip ? m_tip.buildImage(*m_imageTip, m_imageTip->sizePct())
                                  : buildParametricTip(placed, placedTip, scanAlongY);
    return built ? std::optional(placed) : std::nullopt;
}

// Calls plotRow(first pixel, coverage) for each row of the dab's box, from the top.
template <class RowFn> void CPenRender::forEachCoverageRow(const SPlacedDab& dab, RowFn&& plotRow) {
    // The row buffers are members, so dabs reuse their storage. m_colorRow is only sized here; the
    // blur and patch callbacks fill it before they plot.
    m_levelRow.resize(dab.box.width());
    m_coverageRow.resize(dab.box.width());
    m_colorRow.resize(dab.box.width());
    const auto offsetOf = [](int64_t pixel, int center) {
        // Measures from the middle of the pixel: pixel 8 under a centre of 10.5 lies at -2.0. The
        // product needs 64 bits, while the difference is small again.
        return static_cast<int32_t>(pixel * kFixOne + kFixHalf - center);
    };
    for (int y = dab.box.top; y < dab.box.bottom; ++y) {
        m_tip.tipRowAt(offsetOf(dab.box.left, dab.center.x), offsetOf(y, dab.center.y), m_levelRow);
        // Hardening comes before the opacity is applied, so a hard-edged dab can still be
        // translucent. A threshold of 0 keeps the smooth edge.
        if (m_aliasThreshold != 0) hardenLevels(m_levelRow, m_aliasThreshold);
        levelsToCoverage(m_levelRow, dab.opacity, m_coverageRow.data());
        plotRow(SPoint{dab.box.left, y}, std::span(m_coverageRow));
    }
}

// The airbrush needs no context. The other kinds draw nothing without one, though placeDab has by
// then already set the size of an image tip.
bool CPenRender::drawDab(TMTC& image, const CPlotChain& chain, const SDab& dab, uint32_t color,
                         const SDabContext* context) {
    const auto placed = placeDab(dab, image.size(), m_mode.placedTip, m_scanAlongY);
    if (!placed) return false;
    if (m_mode.kind == ePenKind::Airbrush) return drawPlain(image, chain, *placed, color);
    return context && drawKernel(image, chain, *placed, dab.size, color, *context);
}

// Paints one value into a channel, always with a placed tip. The kind is tested before placeDab,
// so an unknown kind leaves the tip alone.
bool CPenRender::drawPencilDab(TChannel& channel, const CPlotChain& chain, const SDab& dab, uint8_t value) {
    const auto drawPass = [&](bool scanAlongY) {
        const auto placed = placeDab(dab, channel.size(), true, scanAlongY);
        if (!placed) return false;
        forEachCoverageRow(
            *placed, [&](SPoint at, std::span<uint8_t> coverage) { chain.plotRow(channel, at, coverage, value); });
        return true;
    };
    if (!isKnownPenKind(m_mode.kind)) return false;
    if (dab.size < kThinPencilFrom || dab.size >= kThinPencilBelow) return drawPass(m_scanAlongY);
    // Sizes from 0.5 up to but not including 3 get one pass smoothed along each axis. The second
    // pass is skipped if the first draws nothing.
    return drawPass(true) && drawPass(false);
}

bool CPenRender::drawKernel(TMTC& image, const CPlotChain& chain, const SPlacedDab& dab, float size, uint32_t color,
                            const SDabContext& context) {
    SStrokeState& state = context.stroke.state();
    const bool keepAlpha = context.stroke.keepAlpha();
    // Blur, knife and fingertip carry alpha along with colour, so they switch to AlphaLerp unless
    // the stroke must keep the alpha.
    const CPlotChain smearing = chain.withWriterUnless(keepAlpha, eColorWriter::AlphaLerp);
    switch (m_mode.kind) {
    case ePenKind::Watercolor: return drawWatercolor(image, chain, dab, color, context);
    case ePenKind::Blur: return drawBlur(image, smearing, dab, size, context);
    case ePenKind::Eraser:
        return drawPlain(image, chain.withWriterUnless(keepAlpha, eColorWriter::EraseAlpha), dab, context.neutralColor);
    // The knife paints with the patch as it stood before this dab and refreshes it afterwards,
    // even when nothing was drawn. The fingertip below refreshes first and then paints; swapping
    // either order changes which pixels are smeared.
    case ePenKind::Knife: {
        const bool drawn = drawPatch(image, smearing, dab, color, &state.patches.getKnifePatch());
        state.patches.refreshPatchKnife(image, fixPointToFloat(dab.center), penRadius());
        return drawn;
    }
    case ePenKind::Fingertip:
        state.patches.refreshPatchAlternate(image, fixPointToFloat(dab.center), penRadius());
        return drawPatch(image, smearing, dab, color, state.patches.getSmudgePatch());
    case ePenKind::DodgeBurn: return drawPlain(image, chain.withLightness(state.lightness), dab, color);
    default: return false;
    }
}

bool CPenRender::drawPlain(TMTC& image, const CPlotChain& chain, const SPlacedDab& dab, uint32_t color) {
    forEachCoverageRow(dab, [&](SPoint at, std::span<uint8_t> coverage) { chain.plotRow(image, at, coverage, color); });
    return true;
}

// Mixes one colour for the whole dab: it starts from the stroke's mixed colour, moves towards the
// pen's colour as the stroke travels, then towards a running average of the canvas around the dab.
// The dab is taken by value because its opacity is changed below.
bool CPenRender::drawWatercolor(TMTC& image, const CPlotChain& chain, SPlacedDab dab, uint32_t color,
                                const SDabContext& context) {
    SStrokeState& state = context.stroke.state();
    // The distance passed is modeParam(2) pen diameters: 3 with a radius of 10 gives 60.
    const double progress = watercolorProgress(state.travel, modeParam(2) * double{penRadius()} * 2);
    uint32_t working = state.watercolor.mixed;
    plotNormal(working, color, fixToInt(floatToFix(static_cast<float>(progress)) * 255));

    const auto probe = [&](int dx, int dy) {
        const SPoint at = dab.center + SPoint{dx, dy};
        return SPoint{fixToInt(at.x), fixToInt(at.y)};
    };
    // The probes lie on the rim, moved by the smallest 16.16 step.
    const auto [width, height] = dab.radius;
    // The canvas is probed before this dab is drawn, so the average does not take in the dab's own
    // paint.
    const uint32_t around =
        probeMean(image, {probe(0, 1 - height), probe(0, 1 + height), probe(1 - width, 0), probe(1 + width, 0)});
    // modeParam(1) serves twice, in tenths as the rate at which the average follows and in
    // hundredths as its weight in the mix. A value of 5 gives a rate of 0.5 and a weight of 12 out
    // of 255.
    state.watercolor.followFixed(around, fixRatio(modeParam(1), 10));
    plotNormal(working, state.watercolor.truncatedAverage(), truncToInt(modeParam(1) * 2.55));

    if (!context.watercolorTakesDabOpacity) dab.opacity = floatToFix(context.stroke.getOpacity());
    // 0x5999 is 22937 of 65536, so a dab at full opacity is laid on at about 35 percent.
    dab.opacity = fixMul(dab.opacity, kWatercolorOpacityFix);
    return drawPlain(image, chain, dab, working);
}

bool CPenRender::drawBlur(TMTC& image, const CPlotChain& chain, const SPlacedDab& dab, float size,
                          const SDabContext& context) {
    // A positive opacity too small for 16.16 becomes 0 after placeDab's own test; stopping here
    // avoids setting up the window for it.
    if (dab.opacity == 0 || !context.blurSource || !context.blurSource->isValid()) return false;
    // modeParam(0) is a percentage of the dab's size: 50 with a size of 20 gives a radius of 10.
    const int radius = roundToInt(modeParam(0) * double{size} / 100);
    CBlurWindow window(*context.blurSource, dab.box, radius, blurKindFor(context.stroke.keepAlpha()));
    if (!window.isSliding()) {
        warnOutOfMemory(std::string("由于内存不足").append(getPenModeName(ePenKind::Blur, 0)).append("的执行失败了！"));
        return false;
    }
    forEachCoverageRow(dab, [&](SPoint at, std::span<uint8_t> coverage) {
        // The window moves down one row per call, so it depends on forEachCoverageRow going
        // through the box from the top without skipping a row. It must fill m_colorRow before the
        // chain reads it.
        window.nextRow(coverage, m_colorRow);
        chain.plotRow(image, at, coverage, m_colorRow);
    });
    return true;
}

bool CPenRender::drawPatch(TMTC& image, const CPlotChain& chain, const SPlacedDab& dab, uint32_t color,
                           const CPenTC* patch) {
    if (dab.opacity == 0 || !isDibValid(patch)) return false;
    const auto origin = patch->dabOffsetFix({dab.radius.width, dab.radius.height});
    if (!origin) return false;
    // Maps an image pixel to its patch pixel. The box's corner cancels out, leaving the origin
    // plus the clipped part: with an origin of 2 and 3 columns cut off, the first pixel drawn
    // reads patch column 5. Without the clip, the smear would shift at the left and top borders.
    const SPoint toPatch = *origin + dab.clip - dab.box.topLeft();
    forEachCoverageRow(dab, [&](SPoint at, std::span<uint8_t> coverage) {
        readPatchRow(*patch, at + toPatch, color, m_colorRow);
        chain.plotRow(image, at, coverage, m_colorRow);
    });
    return true;
}

} // namespace pictarelle
