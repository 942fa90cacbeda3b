#include "engine/filters/newer/neighbourhood.h"

#include "engine/filters/kernels/row_sums.h"
#include "engine/filters/kernels/samplers.h"
#include "engine/filters/kernels/shifted_samples.h"

#include <algorithm>

namespace pictarelle {
namespace {

constexpr float kMaxSharpenAmount = 10;
constexpr int kMaxCustomValue = 100000;

// From a square of weights, row by row, with the pixel in its middle.
std::vector<STap> squareTaps(int side, std::span<const int> weights) {
    std::vector<STap> taps;
    for (int i = 0; i < side * side; ++i) taps.push_back({{i % side - side / 2, i / side - side / 2}, weights[i]});
    return taps;
}

std::vector<STap> boxTaps(int side) {
    return squareTaps(side, std::vector<int>(static_cast<size_t>(side) * side, 1));
}

struct SRingWeights {
    int center = 0, beside = 0, diagonal = 0;
};

std::vector<STap> ringTaps(SRingWeights ring) {
    return squareTaps(3, std::array{ring.diagonal, ring.beside, ring.diagonal, ring.beside, ring.center, ring.beside,
                                    ring.diagonal, ring.beside, ring.diagonal});
}

bool applyKernel(const SFltContext& context, std::vector<STap> taps) {
    CRowSums sums(context, std::move(taps));
    plotRows(context, plotFor(context.lockAlpha), [&](const SFilterRow& row) { sums.alphaWeightedMean(row); });
    return true;
}

} // namespace

bool blurKernel(const SFltContext& context) {
    return applyKernel(context, boxTaps(3));
}

bool blurStrongKernel(const SFltContext& context) {
    return applyKernel(context, boxTaps(5));
}

bool sharpenKernel(const SFltContext& context) {
    return applyKernel(context, ringTaps({.center = 8, .beside = -1}));
}

bool sharpenStrongKernel(const SFltContext& context) {
    return applyKernel(context, ringTaps({.center = 12, .beside = -1, .diagonal = -1}));
}

bool sharpenCustomKernel(const SFltContext& context, const SFltSharpenCustom& params) {
    if (!inRangeFloat(params.amount, 0, kMaxSharpenAmount)) return false;
    const int strength = truncToInt(std::pow(std::pow(240.0L, 1.5L) * params.amount + 0.5L, 2.0L / 3));
    return applyKernel(context, ringTaps({.center = 999, .beside = -strength}));
}

bool custom5x5Kernel(const SFltContext& context, const SFltCustomKernel& kernel) {
    const auto isSound = [](int value) { return inRange(value, -kMaxCustomValue, kMaxCustomValue); };
    if (kernel.divisor == 0 || !isSound(kernel.offset) || !std::ranges::all_of(kernel.weights, isSound)) return false;
    CRowSums sums(context, squareTaps(SFltCustomKernel::kSide, kernel.weights));
    plotRows(context, eFilterPlot::KeepAlpha,
             [&](const SFilterRow& row) { sums.plainSum(row, kernel.divisor, kernel.offset); });
    return true;
}

bool findEdgeKernel(const SFltContext& context) {
    const std::vector<STap> taps = ringTaps({.beside = 3, .diagonal = 2});
    plotPoints(context, eFilterPlot::KeepAlpha, [&](int x, int y) {
        const uint32_t center = context.source.at(x, y);
        SRgbSums differences;
        for (const STap& tap : taps) {
            const uint32_t neighbour = context.source.nearest(x + tap.offset.x, y + tap.offset.y);
            differences.red += tap.weight * std::abs(redOf(center) - redOf(neighbour));
            differences.green += tap.weight * std::abs(greenOf(center) - greenOf(neighbour));
            differences.blue += tap.weight * std::abs(blueOf(center) - blueOf(neighbour));
        }
        const auto level = [](int difference) { return clampByte(255 - difference / 5); };
        return makeRgb(level(differences.red), level(differences.green), level(differences.blue));
    });
    return true;
}

bool embossKernel(const SFltContext& context, const SFltEmboss& params) {
    const auto offsetAt = [&](int64_t degrees) {
        return sampleOffset(degreesToRadians(static_cast<double>(degrees % 360)), params.height / 2.0);
    };
    const SFixPoint ahead = offsetAt(params.angle);
    const SFixPoint behind = offsetAt(int64_t{params.angle} + 180);
    const double gain = static_cast<float>(params.amount / 100.0);
    CShiftedSamples aheadSamples(context.source, ahead), behindSamples(context.source, behind);

    plotRows(context, eFilterPlot::KeepAlpha, [&](const SFilterRow& row) {
        aheadSamples.loadRow(row.y);
        behindSamples.loadRow(row.y);
        for (int i = 0; i < row.width(); ++i) {
            if (row.coverage[i] == 0) continue;
            const int x = row.left + i;
            row.colors[i] = mixRgb(aheadSamples.at(x), behindSamples.at(x), [gain](uint8_t first, uint8_t second) {
                return clampByte(truncToInt((first - second) * gain + 127.5));
            });
        }
    });
    return true;
}

} // namespace pictarelle
