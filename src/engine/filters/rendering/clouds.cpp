/*
 * Paints clouds and veined rock by mixing two colours according to a tile of noise. Both entry
 * points turn their parameters into a strength and a table of colour shares, and noiseTextureLayer
 * does the rest: it checks the values, gets the tile from the cache or from makeNoise, and repeats
 * it over the filter rectangle. The tile is a sum of random grids, coarse to fine, that is then
 * blurred down and across. Each of these steps wraps at the edges, so the repeats meet without a
 * seam.
 */
#include "engine/filters/rendering/clouds.h"

#include "engine/core/parallel.h"
#include "engine/core/random.h"
#include "engine/filters/kernels/rows.h"
#include "engine/filters/kernels/samplers.h"
#include "engine/filters/kernels/tone_tables.h"
#include "engine/filters/rendering/gauss_weights.h"

#include <algorithm>

namespace pictarelle {
namespace {

// The neutral value of the noise: an octave raises the sum where it is above this and lowers it
// where it is below.
constexpr uint8_t kMiddleLevel = 128;

// Fills the target from a coarser grid, easing from one value to the next; the result wraps without a seam.
void enlargeByCosine(const TChannel& grid, TChannel& target) {
    struct SBetween {
        int first, second;
        uint8_t share; // Of the second.
    };
    // Maps the place between two grid values to a share with a gentle start and end: 64 gives 37,
    // 128 gives 128 and 255 gives 255.
    const TLevelTable ease =
        makeLevelTable([](int i) { return truncToInt((1 - std::cos(i / 256.0 * 3.1415927)) * 0.5 * 256); });
    const auto between = [&](int gridLength, int targetLength) {
        const int64_t step = truncToInt(static_cast<double>(gridLength) / targetLength * kFixOne);
        std::vector<SBetween> places;
        // With 4 grid values over 256 pixels, pixel 100 lies at 1.5625: it mixes values 1 and 2,
        // and the table's entry 144 gives the second a share of 152. Pixel 200 lies at 3.125 and
        // mixes value 3 with value 0, which closes the seam.
        for (int i = 0; i < targetLength; ++i) {
            const auto first = static_cast<int>(i * step >> kFixShift);
            places.push_back({first, wrapCoord(first + 1, gridLength), ease[i * step >> 8 & 0xFF]});
        }
        return places;
    };
    const std::vector<SBetween> columns = between(grid.width(), target.width());
    const std::vector<SBetween> rows = between(grid.height(), target.height());
    forEachBand(edgesFromSize(target.size()), {.rowCost = target.width()}, [&](const SEdges& band) {
        for (int y = band.top; y < band.bottom; ++y) {
            std::ranges::transform(columns, target.row(y).begin(), [&](const SBetween& column) {
                const auto alongRow = [&](int row) {
                    return blend255(grid.getPixel(column.second, row), grid.getPixel(column.first, row), column.share);
                };
                return blend255(alongRow(rows[y].second), alongRow(rows[y].first), rows[y].share);
            });
        }
    });
}

// Leaves the octave in `noise` as well.
void addOctave(TChannel& sum, TChannel& noise, SRandom& random, int cellSize, double weight) {
    // A side shorter than the cell still gets one value, which then fills it evenly. A tile of 300
    // x 350 with cells of 64 has a grid of 4 x 5.
    TChannel grid = requireMemory(TChannel(std::max(1, sum.width() / cellSize), std::max(1, sum.height() / cellSize)));
    grid.forEachRow(grid.getBounds(), [&](std::span<uint8_t> row) {
        for (uint8_t& value : row) value = static_cast<uint8_t>(randomNext(random));
    });
    enlargeByCosine(grid, noise);
    // At weight 0.5 the gain is 127, so a noise value of 228 adds 49 and one of 28 takes away 50.
    // The sum is clamped after each octave, so their order matters.
    const int64_t gain = truncToInt(double{static_cast<float>(weight)} * 255);
    sum.combineRectFrom(noise, {}, noise.getBounds(), [gain](uint8_t& total, uint8_t value) {
        total = clampByte(saturateToInt(total + floorDiv(gain * (value - kMiddleLevel), 255)));
    });
}

// A blur along one axis that wraps at the edges, in which each value also counts by its own size. Where all taps are 0
// the target keeps what it has. The sums are exact, since no weight of this bell is small.
void blurByValue(const TChannel& source, TChannel& target, SPoint direction) {
    // Source and target must be different rasters, since later pixels still read the neighbours of
    // earlier ones.
    constexpr double kSigma = 1.5;
    const int length = direction.x != 0 ? source.width() : source.height();
    const SGaussWeights bell = makeGaussWeights(length, kSigma).value();
    const int64_t taps = 2 * bell.reach + 1;
    forEachBand(edgesFromSize(source.size()), {.rowCost = taps * source.width()}, [&](const SEdges& band) {
        for (int y = band.top; y < band.bottom; ++y) {
            for (int x = 0; x < source.width(); ++x) {
                double values = 0, squares = 0;
                for (int tap = -bell.reach; tap <= bell.reach; ++tap) {
                    const uint8_t value = source.getPixel(wrapCoord(x + tap * direction.x, source.width()),
                                                          wrapCoord(y + tap * direction.y, source.height()));
                    const double weighted = double{bell.weights[wrapCoord(bell.center + tap, length)]} * value;
                    values += weighted;
                    squares += weighted * value;
                }
                // Light values pull harder than dark ones: 100 and 200 under equal weights give
                // 50000 / 300, so 166 and not 150. The bell's total cancels out in the division.
                if (values != 0) target.setPixel(x, y, clampByte(truncToInt(squares / values)));
            }
        }
    });
}

TChannel makeNoise(SSize size, int32_t seed, double strength) {
    struct SOctave {
        int cellSize, weightDivisor;
    };
    constexpr SOctave kOctaves[] = {{64, 2}, {32, 3}, {16, 4}, {8, 8}, {3, 12}};
    constexpr double kGrainWeight = 0.125;

    TChannel noise = requireMemory(TChannel(size));
    TChannel sum = requireMemory(TChannel(size));
    sum.fill(kMiddleLevel);
    // A single random sequence runs through all the octaves, so a change in their order, number or
    // cell sizes changes the picture that a seed gives.
    SRandom random = randomInit(seed, 0, 255);
    for (const SOctave& octave : kOctaves)
        addOctave(sum, noise, random, octave.cellSize, strength / octave.weightDivisor);
    // The finest grain has a value for each pixel and a fixed weight, whatever the strength.
    addOctave(sum, noise, random, 1, kGrainWeight);

    TChannel blurredDown = requireMemory(TChannel(size));
    blurByValue(sum, blurredDown, {0, 1});
    // The noise raster is reused as the target and still holds the grain, which remains wherever
    // all taps are 0.
    blurByValue(blurredDown, noise, {1, 0});
    return noise;
}

// `shares` leads from a value of the noise to the share of the noise colour.
bool noiseTextureLayer(const SFltContext& context, const SFltCloud& params, double strength,
                       const TLevelTable& shares) {
    constexpr SSize kLargestTile{UINT16_MAX, UINT16_MAX};
    if (params.tile.isEmpty() || !sizeCovers(kLargestTile, params.tile) || !inRange(params.contrast, 0, UINT16_MAX))
        return false;
    // Without contrast nothing is painted, yet the parameters count as accepted.
    if (params.contrast == 0) return true;

    const SSize size{std::min(params.tile.width, context.source.width()),
                     std::min(params.tile.height, context.source.height())};
    SNoiseCache ownCache;
    SNoiseCache& noise = context.noise ? *context.noise : ownCache;
    // Only size, seed and strength shape the tile, so new colours or another share table reuse it.
    // The cache changes only once the new tile is complete.
    if (noise.tile.size() != size || noise.seed != params.seed || noise.strength != strength)
        noise = {params.seed, strength, makeNoise(size, params.seed, strength)};

    const SPoint origin = context.filterRect.topLeft();
    plotPoints(context, eFilterPlot::Replace, [&](int x, int y) {
        uint32_t pixel = withAlpha(params.baseColor, context.lockAlpha ? alphaOf(context.source.at(x, y)) : 255);
        const uint8_t value = noise.tile.getPixel((x - origin.x) % size.width, (y - origin.y) % size.height);
        plotNormal(pixel, params.noiseColor, shares[value]);
        return pixel;
    });
    return true;
}

} // namespace

bool cloudLayer(const SFltContext& context, const SFltCloud& cloud) {
    // The noise value is itself the share. A contrast of 10 gives strength 1, while rock needs 100
    // for that.
    return noiseTextureLayer(context, cloud, cloud.contrast / 10.0, makeLevelTable([](int value) { return value; }));
}

bool rockLayer(const SFltContext& context, const SFltRock& rock) {
    if (!inRange(rock.range, 0, UINT16_MAX)) return false;
    const TLevelTable veins = makeLevelTable([halfBand = rock.range / 2](int value) {
        const int distance = std::abs(value - kMiddleLevel);
        // With a range of 50 the half band is 25: value 128 shows the pure base colour, 138 has a
        // share of 102, and from a distance of 25 on the noise colour has its full share. A range
        // of 0 or 1 gives no veins, and the comparison then keeps the division by zero from being
        // reached.
        return distance < halfBand ? distance * 255 / halfBand : 255;
    });
    return noiseTextureLayer(context, rock.noise, rock.noise.contrast / 100.0, veins);
}

} // namespace pictarelle
