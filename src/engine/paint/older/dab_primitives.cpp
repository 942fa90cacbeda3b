/*
 * Works out how much of each pixel a round dab covers and passes that on with a value or colour,
 * in most cases to a plot chain that does the writing. Soft dabs and patches look coverage up in a
 * falloff table, channel discs are built from spans with smooth ends, and blur dabs lay blurred
 * layer pixels through a coverage mask. The dabs that paint an image first clip their box to it
 * and stop when nothing is left. Only the quarter-pixel blur writes its pixels itself.
 */
#include "engine/paint/older/dab_primitives.h"

#include "engine/core/blocks/layer_blocks.h"
#include "engine/core/drawing/disc.h"
#include "engine/core/vectorize.h"
#include "engine/paint/plot/plot_chain.h"
#include "engine/paint/stroke/pickup.h"

#include <vector>

namespace pictarelle {
namespace {

// The falloff at one opacity, with a last entry of 0 for all that lies outside the dab.
using TCoverageTable = std::array<uint8_t, kCurveEntries + 1>;

// Writes the first kCurveEntries entries only. The extra last entry of a TCoverageTable stays as
// the caller set it, and `table` must not overlap the falloff.
PICTARELLE_VECTORIZE void scaleFalloff(const TFalloffTable& falloff, int32_t opacity, uint8_t* __restrict table) {
    for (int index = 0; index < kCurveEntries; ++index) table[index] = coverageOfLevel(falloff[index], opacity);
}

// The table's index for each pixel of the row that starts at `at`.
PICTARELLE_VECTORIZE void falloffIndexes(const SRoundDab& dab, SPoint at, std::span<int32_t> indexes) {
    // Distances run from pixel centres, hence the half. Only dx changes along a row, so dy is
    // taken once.
    const double left = at.x + 0.5 - dab.center.x;
    const double dy = at.y + 0.5 - dab.center.y;
    const float radius = dab.radius;
    const int count = static_cast<int>(indexes.size());
    for (int x = 0; x < count; ++x) {
        const double dx = left + x;
        const float distance = std::sqrt(static_cast<float>(dx * dx + dy * dy));
        // Scales the distance so that the rim falls on the last falloff entry. Capping it at the
        // radius keeps far pixels in range: they land on kCurveEntries - 1, and the next line
        // moves them one further, onto the entry for the outside. The radius must be above 0,
        // which forEachSoftRow checks.
        const int index = static_cast<int>(double{std::min(distance, radius)} * (kCurveEntries - 1) / radius);
        indexes[x] = index + (distance < radius ? 0 : 1);
    }
}

// Calls plotRow(first pixel, coverage) for each row of the box, from the top.
template <class RowFn>
void forEachSoftRow(const TFalloffTable& falloff, const SRoundDab& dab, const SEdges& box, RowFn plotRow) {
    if (dab.opacity <= 0 || dab.radius <= 0) return;
    // The braces matter: they set the last entry to 0, which scaleFalloff never touches.
    TCoverageTable table{};
    scaleFalloff(falloff, floatToFix(std::min(dab.opacity, 1.0f)), table.data());
    // Both buffers are reused for every row, so plotRow must be done with its coverage when it
    // returns.
    std::vector<int32_t> indexes(box.width());
    std::vector<uint8_t> coverage(box.width());
    for (int y = box.top; y < box.bottom; ++y) {
        falloffIndexes(dab, {box.left, y}, indexes);
        std::ranges::transform(indexes, coverage.begin(), [&](int32_t index) { return table[index]; });
        plotRow(SPoint{box.left, y}, coverage);
    }
}

// The coverage of a span's pixels among the first `limit` of its line.
struct SSpanPixels {
    int first = 0;
    std::vector<uint8_t> coverage;
};

SSpanPixels spanPixels(const SChannelSpan& span, int limit) {
    const double from = span.center - span.halfLength;
    const double to = span.center + span.halfLength;
    const int first = std::max(floorToInt(from), 0);
    const int end = std::min(ceilToInt(to), limit);
    // A span that lies outside the line, or has no opacity, gives an empty coverage with first at
    // 0.
    if (first >= end || span.opacity <= 0) return {};
    const auto coverageAt = [&](double pixel) {
        return clampByte(truncToInt(span.opacity * (std::min(pixel + 1, to) - std::max(pixel, from)) * 255));
    };
    std::vector<uint8_t> coverage(end - first, clampByte(truncToInt(span.opacity * 255)));
    // coverageAt looks at both ends of the span, so a span inside a single pixel gets the right
    // share, written twice. An end cut off by the line's limit counts as a full pixel.
    coverage.front() = coverageAt(first);
    coverage.back() = coverageAt(end - 1);
    return {first, std::move(coverage)};
}

// Calls drawSpan for the lines of a disc. `along` and `across` are its centre, seen from the spans.
template <class DrawSpan> void forEachDiscSpan(const SRoundDab& dab, double along, double across, DrawSpan drawSpan) {
    const double radius = dab.radius;
    // Too small for the loop below, so the disc becomes one span on the line that holds its
    // centre, at half opacity.
    if (radius < 0.5) return drawSpan({truncToInt(across), along, radius, dab.opacity / 2.0});
    const int last = ceilToInt(across + radius) - 1;
    // A line's length is measured at its leading edge, which on the line that the disc starts in misses the disc.
    for (int line = floorToInt(across - radius) + 1; line <= last; ++line) {
        const double squared = radius * radius - (line - across) * (line - across);
        // The last line is covered only as far as the disc reaches into it. In the case above that
        // is 13.5 - 13, so it gets half the opacity.
        const double share = line == last ? across + radius - last : 1;
        if (squared > 0) drawSpan({line, along, std::sqrt(squared), dab.opacity * share});
    }
}

// Calls plotRow(first pixel, coverage, colours) for each row of the box, with coverageAt(x, y) as the coverage.
template <class CoverageAt, class RowFn>
void forEachBlurredRow(CBlurWindow window, const SEdges& box, CoverageAt coverageAt, RowFn plotRow) {
    std::vector<uint8_t> coverage(box.width());
    std::vector<uint32_t> colors(box.width());
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) coverage[x - box.left] = coverageAt(x, y);
        // nextRow takes no row number, so it must be called once for every row from the top down,
        // even for a row without coverage.
        window.nextRow(coverage, colors);
        plotRow(SPoint{box.left, y}, coverage, colors);
    }
}

} // namespace

std::optional<SDabBox> dabBox(SSize raster, const SRoundDab& dab) {
    const double radius = dab.radius;
    const SEdges whole{floorToInt(dab.center.x - radius), floorToInt(dab.center.y - radius),
                       ceilToInt(dab.center.x + radius), ceilToInt(dab.center.y + radius)};
    SEdges box = whole;
    if (!clipEdgesToSize(box, raster)) return std::nullopt;
    // For a centre at x 2 and a radius of 5 the whole box starts at -3 and the clipped one at 0,
    // so clip.x is 3. Callers that read a second raster add this to their start.
    return SDabBox{box, box.topLeft() - whole.topLeft()};
}

void drawSoftDab(TMTC& image, const CPlotChain& chain, const TFalloffTable& falloff, const SRoundDab& dab,
                 uint32_t color) {
    const auto area = dabBox(image.size(), dab);
    if (!area) return;
    forEachSoftRow(falloff, dab, area->box,
                   [&](SPoint at, std::span<const uint8_t> coverage) { chain.plotRow(image, at, coverage, color); });
}

void drawPatchSoft(TMTC& image, const CPlotChain& chain, const TFalloffTable& falloff, const SRoundDab& dab,
                   const CPenTC& patch, uint32_t color) {
    const auto area = dabBox(image.size(), dab);
    const auto origin = patch.dabOffset(dab.radius);
    if (!area || !origin || !patch.isValid()) return;
    // Turns an image position into a patch position. The clip is added so that a dab cut at the
    // left or top edge starts further inside the patch instead of shifting it.
    const SPoint toPatch = *origin + area->clip - area->box.topLeft();
    std::vector<uint32_t> colors(area->box.width());
    forEachSoftRow(falloff, dab, area->box, [&](SPoint at, std::span<const uint8_t> coverage) {
        readPatchRow(patch, at + toPatch, color, colors);
        chain.plotRow(image, at, coverage, colors);
    });
}

void channelSpanRow(TChannel& channel, const CPlotChain& chain, const SChannelSpan& span, uint8_t value) {
    const SSpanPixels pixels = spanPixels(span, channel.width());
    chain.plotRow(channel, {pixels.first, span.line}, pixels.coverage, value);
}

void channelSpanCol(TChannel& channel, const CPlotChain& chain, const SChannelSpan& span, uint8_t value) {
    // Testing row 0 is enough to reject a column outside the channel; the rows are limited by
    // spanPixels.
    if (!channel.contains(span.line, 0)) return;
    const SSpanPixels pixels = spanPixels(span, channel.height());
    int y = pixels.first;
    for (const uint8_t coverage : pixels.coverage) chain.plotChannelChecked(channel, {span.line, y++}, coverage, value);
}

void drawDiscRowsChannel(TChannel& channel, const CPlotChain& chain, const SRoundDab& dab, uint8_t value) {
    forEachDiscSpan(dab, dab.center.x, dab.center.y,
                    [&](const SChannelSpan& span) { channelSpanRow(channel, chain, span, value); });
}

void drawDiscColsChannel(TChannel& channel, const CPlotChain& chain, const SRoundDab& dab, uint8_t value) {
    // The axes change places: spans run along y, and the line number is an x.
    forEachDiscSpan(dab, dab.center.y, dab.center.x,
                    [&](const SChannelSpan& span) { channelSpanCol(channel, chain, span, value); });
}

void blurDab(TMTC& image, const CPlotChain& chain, const CBlockVMTC& layer, const SRoundDab& dab, int blurRadius,
             eBlurKind kind) {
    const auto area = dabBox(image.size(), dab);
    if (!area || !layer.isValid()) return;
    const int radius = floatToFix(dab.radius);
    const uint8_t opacity = clampByte(truncToInt(dab.opacity * 255.0));
    const auto offsetOf = [](int pixel, float center) { return floatToFix(static_cast<float>(pixel + 0.5 - center)); };
    const auto coverageAt = [&](int x, int y) -> uint8_t {
        // Coverage falls in a straight line from 255 at the centre to 0 at the rim; at half the
        // radius it is 128 before opacity. The comparison also prevents a division by 0, since no
        // distance is below a radius of 0. The 64-bit type leaves room for the product with 255.
        const int64_t distance = fixHypot(offsetOf(x, dab.center.x), offsetOf(y, dab.center.y));
        return distance < radius ? mul255(255 - distance * 255 / radius, opacity) : 0;
    };
    forEachBlurredRow(
        CBlurWindow(layer, area->box, blurRadius, kind), area->box, coverageAt,
        [&](SPoint at, const auto& coverage, const auto& colors) { chain.plotRow(image, at, coverage, colors); });
}

void blurDabQuarter(TMTC& image, const CBlockVMTC& layer, const SRoundDab& dab, int blurRadius) {
    // The box gets one pixel more on each side than the radius asks for; the disc decides which of
    // its pixels are covered.
    const auto area = dabBox(image.size(), {dab.center, dab.radius + 1});
    if (!area || !layer.isValid()) return;
    const CDisc<4> disc(dab.center, dab.radius, image.size());
    const auto coverageAt = [&](int x, int y) {
        // Only pixels that the disc covers in full take the falloff. Those it merely cuts get 0
        // and stay as they are.
        return static_cast<uint8_t>(disc.cornerCover(x, y) == eCover::Full ? disc.falloff(x, y) : 0);
    };
    forEachBlurredRow(CBlurWindow(layer, area->box, blurRadius, eBlurKind::KeepAlpha), area->box, coverageAt,
                      [&](SPoint at, const auto& coverage, const auto& colors) {
                          // Direct access to the row relies on the box having been clipped to this
                          // image.
                          uint32_t* const pixels = image.pixelAddress(at.x, at.y);
                          for (size_t x = 0; x < coverage.size(); ++x)
                              blendRgbByTable(pixels[x], colors[x], coverage[x]);
                      });
}

} // namespace pictarelle
