/*
 * Makes each pixel from its neighbours: a vertical sharpening, a mosaic, a straight streak and a
 * streak towards a centre. Where the neighbourhood is the same for every pixel it becomes a list
 * of weighted offsets for `CRowSums`; the zoom's streak changes with the position, so it samples
 * the source directly. The kernels with parameters check them first and return false before
 * plotting anything.
 */
#include "engine/filters/older/neighbourhood.h"

#include "engine/core/blend/plots.h"
#include "engine/filters/kernels/mosaic_cells.h"
#include "engine/filters/kernels/row_sums.h"
#include "engine/filters/kernels/samplers.h"

namespace pictarelle {
namespace {

constexpr float kMaxMotionDistance = 1000;
// The dialog's preview of the smallest layer asks for sixteen times its own limit.
constexpr float kMaxZoomStrength = 2000;

// The weights add up to `centerWeight` - 2, the value given to `plainSum`: 7 for a centre of 9 and
// 1 for a centre of 3. Measured against that sum, the neighbours weigh far more with 3, which
// makes it the stronger setting.
bool sharpenVertically(const SFltContext& context, int centerWeight) {
    const std::vector<STap> taps{{{0, -1}, -1}, {{0, 0}, centerWeight}, {{0, 1}, -1}};
    plotBands(context, eFilterPlot::KeepAlpha, [&](const SEdges&) {
        // Each band gets its own `CRowSums`, held inside the lambda. It is `mutable` because
        // summing a row changes that object.
        return [&, sums = CRowSums(context, taps)](const SFilterRow& row) mutable {
            sums.plainSum(row, centerWeight - 2, 0);
        };
    });
    return true;
}

std::optional<uint32_t> cellMean(const CSourcePixels& source, const SEdges& cell) {
    SAlphaSums sums;
    for (int y = cell.top; y < cell.bottom; ++y)
        for (int x = cell.left; x < cell.right; ++x) sums.add(source.nearest(x, y));
    // The whole area is the count, with transparent pixels and the repeated edge pixels beyond the
    // layer included.
    return sums.mean(edgesArea(cell));
}

// The points of a cell that are plotted onto one pixel. Those beyond the layer land on its edge, each with its own
// coverage, so a partly selected edge pixel is plotted several times over; recordings rely on that.
SEdges pointsLandingOn(SPoint pixel, const SEdges& cell, SSize layer) {
    // In a layer 10 wide, with a cell from 8 to 12, pixel 8 takes only x 8, while pixel 9, the
    // last, takes 9, 10 and 11.
    return {pixel.x, pixel.y, pixel.x == layer.width - 1 ? cell.right : pixel.x + 1,
            pixel.y == layer.height - 1 ? cell.bottom : pixel.y + 1};
}

// Evenly spaced samples from one end of a streak to the other, in 16.16.
struct SStreak {
    SPoint start, step;
    int count = 0;

    template <class Visit> void forEachPixel(Visit visit) const {
        const auto along = [](int from, int by, int64_t steps) {
            // Division cuts towards zero, where a shift would round down: -0.5 becomes 0, not -1.
            // `steps` is 64 bits wide, so the product does not overflow.
            return static_cast<int>((from + by * steps) / kFixOne);
        };
        for (int i = 0; i < count; ++i) visit(SPoint{along(start.x, step.x, i), along(start.y, step.y, i)});
    }
};

} // namespace

bool sharpenOld(const SFltContext& context) {
    return sharpenVertically(context, 9);
}

bool sharpenStrongOld(const SFltContext& context) {
    return sharpenVertically(context, 3);
}

bool mosaicOld(const SFltContext& context, const SFltMosaicOld& params) {
    if (!inRange(params.cellSize, 2, kMaxMosaicCell)) return false;
    const TPlotFn plot = params.keepAlpha ? plotNormal : plotColorAlphaLerp;
    const auto meanOf = [&](const SEdges& cell) { return cellMean(context.source, cell); };
    plotBands(
        context, eFilterPlot::Replace,
        [&](const SEdges&) {
            return [&, cells = CMosaicCells(context.workRect, params.cellSize, meanOf)](const SFilterRow& row) mutable {
                for (int i = 0; i < row.width(); ++i) {
                    const SPoint pixel{row.left + i, row.y};
                    // The row starts as an uncovered copy of the source. This kernel does its own
                    // blending into it, hence `Replace` above.
                    row.colors[i] = row.source[i];
                    row.coverage[i] = 0;
                    const std::optional<uint32_t> color = cells.colorAt(pixel.x, pixel.y);
                    // A cell without a colour leaves the coverage at 0, so the pixel stays as it
                    // is.
                    if (!color) continue;
                    const SEdges points = pointsLandingOn(pixel, cells.cellAt(pixel.x, pixel.y), context.source.size());
                    for (int y = points.top; y < points.bottom; ++y) {
                        for (int x = points.left; x < points.right; ++x) {
                            const uint8_t coverage = context.coverage(x, y);
                            plot(row.colors[i], *color, coverage);
                            // This stays 0 only if every point landing here is unselected. How
                            // strongly each is selected has already gone into the colour through
                            // `plot`.
                            row.coverage[i] |= coverage;
                        }
                    }
                }
            };
        },
        2 * params.cellSize);
    return true;
}

bool motionBlurOld(const SFltContext& context, const SFltMotionBlurOld& params) {
    if (params.distance <= 0 || params.distance > kMaxMotionDistance) return false;
    const double distance = params.distance;
    // The angle goes straight into the cosine and sine, so it is in radians here.
    const double dx = std::cos(double{params.angle}) * distance, dy = std::sin(double{params.angle}) * distance;
    const double steps = 3 * distance;
    // The streak runs from the full distance on one side of the pixel to the full distance on the
    // other. For a distance of 10 that is 31 samples, two thirds of a pixel apart.
    const SStreak streak{truncToFix(dx, dy), truncToFix(-2 * dx / steps, -2 * dy / steps), truncToInt(steps) + 1};

    // The streak is the same for every pixel, and meets most of its pixels more than once.
    std::vector<STap> taps;
    streak.forEachPixel([&](SPoint offset) {
        // Comparing with the last tap is enough: the streak never turns back, so equal offsets
        // come one after another.
        if (taps.empty() || taps.back().offset != offset) taps.push_back({offset});
        ++taps.back().weight;
    });
    plotBands(context, plotFor(params.keepAlpha), [&](const SEdges&) {
        return [sums = CRowSums(context, taps)](const SFilterRow& row) mutable {
            sums.alphaWeightedMean(row);
            for (int i = 0; i < row.width(); ++i)
                if (sums.isTransparent(i)) row.coverage[i] = 0;
        };
    });
    return true;
}

bool zoomBlurOld(const SFltContext& context, const SFltZoomBlurOld& params) {
    if (params.strength <= 0 || params.strength > kMaxZoomStrength) return false;
    const double strength = params.strength;
    const SSize half{context.source.width() / 2, context.source.height() / 2};
    const double halfWidth = half.width, halfHeight = half.height;
    // Strength is the streak's length at half the layer's diagonal from the centre. For 600 by 800
    // that is 500, so strength 50 gives a growth of 0.1.
    const double growth = strength / std::sqrt(halfWidth * halfWidth + halfHeight * halfHeight);
    const int count = truncToInt(2 * strength) + 1;

    plotPoints(context, plotFor(params.keepAlpha), [&](int x, int y) {
        const double dx = (static_cast<double>(x) - params.center.x) * growth / 2;
        const double dy = (static_cast<double>(y) - params.center.y) * growth / 2;
        // Runs from -dx to +dx about the pixel. With growth 0.1, a pixel 100 to the right of the
        // centre has a dx of 5, and strength 50 takes 101 samples 0.1 apart. At the centre all
        // samples fall on the same pixel.
        const SStreak streak{truncToFix(x - dx, y - dy), truncToFix(dx / strength, dy / strength), count};
        SAlphaSums sums;
        streak.forEachPixel([&](SPoint point) { sums.add(context.source.nearest(point.x, point.y)); });
        return sums.mean(count);
    });
    return true;
}

} // namespace pictarelle
