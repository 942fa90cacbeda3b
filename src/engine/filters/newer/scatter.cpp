/*
 * Redraws pixels with random noise, from randomly chosen neighbours, or as averaged cells. Noise
 * and both kinds of diffusion go through plotRandomly, which sets a generator to the place in the
 * sequence that belongs to a row's first point, so rows do not depend on each other. A point's
 * callback must therefore use a fixed count of numbers. Mosaic draws none and takes its colours
 * from cell averages. Unsuitable parameters are refused before anything is plotted.
 */
#include "engine/filters/newer/scatter.h"

#include "engine/filters/kernels/filter_random.h"
#include "engine/filters/kernels/mosaic_cells.h"
#include "engine/filters/kernels/rows.h"
#include "engine/filters/kernels/samplers.h"

#include <algorithm>

namespace pictarelle {
namespace {

constexpr int kMaxNoiseAmount = 65535;
// At this radius the fixed-point distance of the radial kind, 10000 * 65536 + 1, still fits in an
// int.
constexpr int kMaxDiffuseRadius = 10000;
constexpr int kDirections = 360;

// `perPoint` must equal the count of numbers that a point's callback draws, or the points after it
// get the wrong ones.
struct SDraws {
    int32_t seed = 0;
    int perPoint = 0;
};

// Every point of the filter rectangle, covered or not, has its own numbers of one sequence, in reading order.
// colorAt(x, y, random) must draw exactly that many.
template <class ColorAt>
void plotRandomly(const SFltContext& context, eFilterPlot plot, SDraws draws, ColorAt colorAt) {
    const SEdges& whole = context.filterRect;
    plotRows(context, plot, [&](const SFilterRow& row) {
        CFilterRandom random(draws.seed);
        random.skip((int64_t{row.y - whole.top} * whole.width() + (row.left - whole.left)) * draws.perPoint);
        for (int i = 0; i < row.width(); ++i) {
            if (row.coverage[i] == 0)
                random.skip(draws.perPoint);
            else
                row.colors[i] = colorAt(row.left + i, row.y, random);
        }
    });
}

// Plain takes the sampled pixel whole, alpha included. The other modes choose the darker or
// lighter value separately for each channel and for alpha, so the result can be a colour that
// neither pixel had.
uint32_t diffuseCombine(eDiffuseMode mode, uint32_t taken, uint32_t own) {
    if (mode == eDiffuseMode::Plain) return taken;
    const auto pick = [mode](uint8_t a, uint8_t b) {
        return mode == eDiffuseMode::Darker ? std::min(a, b) : std::max(a, b);
    };
    return withAlpha(mixRgb(taken, own, pick), pick(alphaOf(taken), alphaOf(own)));
}

// take(x, y, random) draws two numbers and gives the pixel that they lead to.
template <class Take> void diffuse(const SFltContext& context, const SFltDiffuse& params, Take take) {
    plotRandomly(context, plotFor(context.lockAlpha), {params.seed, 2}, [&](int x, int y, CFilterRandom& random) {
        return diffuseCombine(params.mode, take(x, y, random), context.source.at(x, y));
    });
}

void diffuseSquare(const SFltContext& context, const SFltDiffuse& params) {
    diffuse(context, params, [&](int x, int y, CFilterRandom& random) {
        // Across is drawn before down, in separate statements that fix the order. Swapping them
        // would change the picture for a given seed.
        const int across = random.next(2 * params.radius + 1) - params.radius;
        const int down = random.next(2 * params.radius + 1) - params.radius;
        return context.source.nearest(x + across, y + down);
    });
}

void diffuseRadialKernel(const SFltContext& context, const SFltDiffuse& params) {
    // Sines and cosines are worked out once for whole degrees, so no point has to call them.
    std::array<double, kDirections> cosines, sines;
    for (int degrees = 0; degrees < kDirections; ++degrees) {
        cosines[degrees] = std::cos(degreesToRadians(degrees));
        sines[degrees] = std::sin(degreesToRadians(degrees));
    }
    const CAreaSampler sampler(context.source, {0, 0, context.source.width() - 1, context.source.height() - 1});
    diffuse(context, params, [&](int x, int y, CFilterRandom& random) {
        // Distance is drawn evenly by length, not by area, so samples crowd towards the point
        // itself. Distance comes first, then direction.
        const int distance = random.next(intToFix(params.radius) + 1);
        const int degrees = random.next(kDirections);
        // The half moves from the pixel's corner to its centre. With radius 0 the distance is 0,
        // and the pixel's own centre is sampled.
        return sampler.samplePointInset({toFix(x) + kFixHalf + truncToInt(cosines[degrees] * distance),
                                         toFix(y) + kFixHalf + truncToInt(sines[degrees] * distance)});
    });
}

} // namespace

bool noiseKernel(const SFltContext& context, const SFltNoise& params) {
    if (!inRange(params.amount, 0, kMaxNoiseAmount)) return false;
    // Grey noise needs one number for all three channels, coloured noise one for each. This has to
    // agree with what addNoise draws.
    const SDraws draws{params.seed, params.grey ? 1 : 3};
    plotRandomly(context, eFilterPlot::KeepAlpha, draws, [&](int x, int y, CFilterRandom& random) {
        return addNoise(context.source.at(x, y), random, 2 * params.amount, params.grey);
    });
    return true;
}

bool diffuseKernel(const SFltContext& context, const SFltDiffuse& params) {
    // A range check is enough only while the modes stay consecutive from Plain to Lighter.
    const bool knownMode = params.mode >= eDiffuseMode::Plain && params.mode <= eDiffuseMode::Lighter;
    if (!knownMode || !inRange(params.radius, 0, kMaxDiffuseRadius) || params.keepAlpha != context.lockAlpha)
        return false;
    if (params.radial)
        diffuseRadialKernel(context, params);
    else
        diffuseSquare(context, params);
    return true;
}

bool mosaicKernel(const SFltContext& context, const SFltMosaic& params) {
    if (!inRange(params.cellSize, 1, kMaxMosaicCell)) return false;
    const auto colorOf = [&](SEdges cell) {
        // Only these two edges are cut: a cell also takes in what lies left of and above the filter rectangle.
        cell.right = std::min(cell.right, context.filterRect.right);
        // A cell from 20 to 30 in a rectangle that ends at 25 is averaged over 20 to 25 only.
        cell.bottom = std::min(cell.bottom, context.filterRect.bottom);
        return averageColor(context.source, cell);
    };
    plotBands(
        context, plotFor(params.keepAlpha || context.lockAlpha),
        [&](const SEdges&) {
            // The cells belong to the band's row function, which changes them as it asks for
            // colours.
            return [cells = CMosaicCells(context.workRect, params.cellSize, colorOf)](const SFilterRow& row) mutable {
                const auto colorAt = [&](int x, int y) { return cells.colorAt(x, y); };
                pointsOfRow(colorAt)(row);
            };
        },
        2 * params.cellSize);
    return true;
}

} // namespace pictarelle
