/*
 * Computes pixels from weighted neighbours, from colour differences, or from two displaced
 * samples. The blurs and sharpeners describe their weights as taps, each an offset and a weight,
 * and applyKernel turns these into an alpha-weighted mean. The custom kernel puts the same kind of
 * taps through a plain sum with a divisor and an offset. Edge finding adds up absolute differences
 * over a ring of taps, and emboss subtracts samples taken on opposite sides of the pixel. The
 * function handed to plotBands makes a band's working state, so buffers and sums are not shared
 * between bands.
 */
#include "engine/filters/newer/neighbourhood.h"

#include "engine/core/vectorize.h"
#include "engine/filters/kernels/row_sums.h"
#include "engine/filters/kernels/samplers.h"
#include "engine/filters/kernels/shifted_samples.h"

#include <algorithm>

namespace pictarelle {
namespace {

constexpr float kMaxSharpenAmount = 10;
// With 25 weights at this limit and bytes of 255, a weighted sum stays within 637,500,000, which a
// 32-bit int holds.
constexpr int kMaxCustomValue = 100000;

// From a square of weights, row by row, with the pixel in its middle.
std::vector<STap> squareTaps(int side, std::span<const int> weights) {
    std::vector<STap> taps;
    // In a square of side 3, entry 5 gets the offset (5 % 3 - 1, 5 / 3 - 1) = (1, 0), the
    // right-hand neighbour. The side must be odd for a true middle, and there must be at least
    // side * side weights.
    for (int i = 0; i < side * side; ++i) taps.push_back({{i % side - side / 2, i / side - side / 2}, weights[i]});
    return taps;
}

std::vector<STap> boxTaps(int side) {
    return squareTaps(side, std::vector<int>(static_cast<size_t>(side) * side, 1));
}

// Weights for a 3 by 3 square, where a weight that is not named stays 0.
struct SRingWeights {
    int center = 0, beside = 0, diagonal = 0;
};

std::vector<STap> ringTaps(SRingWeights ring) {
    return squareTaps(3, std::array{ring.diagonal, ring.beside, ring.diagonal, ring.beside, ring.center, ring.beside,
                                    ring.diagonal, ring.beside, ring.diagonal});
}

bool applyKernel(const SFltContext& context, const std::vector<STap>& taps) {
    plotBands(context, plotFor(context.lockAlpha), [&](const SEdges&) {
        // The sums live inside the row function and change from row to row, hence `mutable`.
        return [sums = CRowSums(context, taps)](const SFilterRow& row) mutable { sums.alphaWeightedMean(row); };
    });
    return true;
}

// Borrowed pointers to one row of running sums, each at least as long as the row of centres.
struct SColorSums {
    int *red, *green, *blue;
};

// Adds how far each neighbour's colours lie from the centre's, by the weight.
PICTARELLE_VECTORIZE void addDifferences(std::span<const uint32_t> centres, const uint32_t* __restrict neighbours,
                                         int weight, SColorSums sums) {
    // The sums must not overlap each other or the neighbours. That promise lets the loop handle
    // several pixels at once.
    int* __restrict red = sums.red;
    int* __restrict green = sums.green;
    int* __restrict blue = sums.blue;
    for (size_t i = 0; i < centres.size(); ++i) {
        const auto distance = [&](int shift) {
            return weight * std::abs(static_cast<int>(centres[i] >> shift & 0xFF) -
                                     static_cast<int>(neighbours[i] >> shift & 0xFF));
        };
        red[i] += distance(16);
        green[i] += distance(8);
        blue[i] += distance(0);
    }
}

} // namespace

bool blurKernel(const SFltContext& context) {
    return applyKernel(context, boxTaps(3));
}

bool blurStrongKernel(const SFltContext& context) {
    return applyKernel(context, boxTaps(5));
}

bool sharpenKernel(const SFltContext& context) {
    // The weights add up to 8 - 4 = 4. Among opaque pixels, a centre of 110 with neighbours of 100
    // becomes (880 - 400) / 4 = 120.
    return applyKernel(context, ringTaps({.center = 8, .beside = -1}));
}

bool sharpenStrongKernel(const SFltContext& context) {
    // These weights also add up to 4, but with all eight neighbours the same 110 among 100 becomes
    // (1320 - 800) / 4 = 130.
    return applyKernel(context, ringTaps({.center = 12, .beside = -1, .diagonal = -1}));
}

bool sharpenCustomKernel(const SFltContext& context, const SFltSharpenCustom& params) {
    if (!inRangeFloat(params.amount, 0, kMaxSharpenAmount)) return false;
    // Strength grows with the amount to the power 2/3. Amount 1 gives 240, so the weights add up
    // to 999 - 4 * 240 = 39. Amount 0 gives 0.63, cut to 0, which leaves only the centre's weight.
    const int strength = truncToInt(std::pow(std::pow(240.0L, 1.5L) * params.amount + 0.5L, 2.0L / 3));
    return applyKernel(context, ringTaps({.center = 999, .beside = -strength}));
}

bool custom5x5Kernel(const SFltContext& context, const SFltCustomKernel& kernel) {
    const auto isSound = [](int value) { return inRange(value, -kMaxCustomValue, kMaxCustomValue); };
    // A divisor of 0 is refused because the sum is divided by it; a negative one is accepted.
    if (kernel.divisor == 0 || !isSound(kernel.offset) || !std::ranges::all_of(kernel.weights, isSound)) return false;
    const std::vector<STap> taps = squareTaps(SFltCustomKernel::kSide, kernel.weights);
    plotBands(context, eFilterPlot::KeepAlpha, [&](const SEdges&) {
        return [&, sums = CRowSums(context, taps)](const SFilterRow& row) mutable {
            sums.plainSum(row, kernel.divisor, kernel.offset);
        };
    });
    return true;
}

bool findEdgeKernel(const SFltContext& context) {
    std::vector<STap> taps = ringTaps({.beside = 3, .diagonal = 2});
    // The centre has weight 0 and would add nothing, so it is dropped to save a pass over the row.
    std::erase_if(taps, [](const STap& tap) { return tap.weight == 0; });
    const auto width = static_cast<size_t>(context.workRect.width());
    plotBands(context, eFilterPlot::KeepAlpha, [&](const SEdges&) {
        return [&, scratch = std::vector<uint32_t>(width), red = std::vector<int>(width),
                green = std::vector<int>(width), blue = std::vector<int>(width)](const SFilterRow& row) mutable {
            // The buffers are kept from row to row, so the sums must start again at 0.
            for (std::vector<int>* sums : {&red, &green, &blue}) std::ranges::fill(*sums, 0);
            for (const STap& tap : taps) {
                const auto neighbours =
                    context.source.nearestRow(row.y + tap.offset.y, row.left + tap.offset.x, scratch);
                // The neighbours are used up here, before the next tap reuses the scratch row.
                addDifferences(row.source, neighbours.data(), tap.weight, {red.data(), green.data(), blue.data()});
            }
            // The weights add up to 4 * 3 + 4 * 2 = 20, so a flat area gives 255. Beside a
            // straight vertical edge of 100 levels, three neighbours weigh 3 + 2 + 2 = 7, and the
            // result is 255 - 700 / 5 = 115. Sums from 1275 up give 0.
            const auto level = [](int difference) { return clampByte(255 - difference / 5); };
            for (size_t i = 0; i < width; ++i) row.colors[i] = makeRgb(level(red[i]), level(green[i]), level(blue[i]));
        };
    });
    return true;
}

bool embossKernel(const SFltContext& context, const SFltEmboss& params) {
    const auto offsetAt = [&](int64_t degrees) {
        // Half the height goes to each side, so the two samples lie the full height apart.
        return sampleOffset(degreesToRadians(static_cast<double>(degrees % 360)), params.height / 2.0);
    };
    const SFixPoint ahead = offsetAt(params.angle);
    // Widened first, since adding 180 to a very large angle could overflow an int.
    const SFixPoint behind = offsetAt(int64_t{params.angle} + 180);
    // The gain is deliberately cut to float precision before it is used as a double; without that,
    // some results could land on another level.
    const double gain = static_cast<float>(params.amount / 100.0);
    plotBands(context, eFilterPlot::KeepAlpha, [&](const SEdges&) {
        return [gain, aheadSamples = CShiftedSamples(context.source, ahead),
                behindSamples = CShiftedSamples(context.source, behind)](const SFilterRow& row) mutable {
            aheadSamples.loadRow(row.y);
            behindSamples.loadRow(row.y);
            for (int i = 0; i < row.width(); ++i) {
                if (row.coverage[i] == 0) continue;
                const int x = row.left + i;
                row.colors[i] = mixRgb(aheadSamples.at(x), behindSamples.at(x), [gain](uint8_t first, uint8_t second) {
                    // Equal samples give 127.5, cut to 127, a middle grey. With a gain of 1,
                    // samples of 150 and 100 give 177.
                    return clampByte(truncToInt((first - second) * gain + 127.5));
                });
            }
        };
    });
    return true;
}

} // namespace pictarelle
