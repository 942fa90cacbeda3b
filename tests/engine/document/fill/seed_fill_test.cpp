/*
 * Checks the flood fill that writes a coverage value for each pixel reached from a seed. Small
 * hand-drawn rasters are filled and the whole output is compared, for layers and plain rasters
 * alike, covering tolerance, connectivity, masks, the edge ring and the ways a fill can end early.
 */
#include "engine/document/fill/seed_fill.h"
#include "support/layers.h"
#include "support/rasters.h"

namespace pictarelle {
namespace {

constexpr uint32_t K = kOpaqueBlack, W = kOpaqueWhite;

// A layer and a raster of the same pixels must give the same coverage.
TChannel coverageOf(const TMTC& pixels, const SSeedFill& fill) {
    TChannel fromLayer(pixels.size()), fromRaster(pixels.size());
    EXPECT_EQ(seedFill(layerOf(pixels)->image, fromLayer, fill), eSeedFillResult::Filled);
    EXPECT_EQ(seedFill(pixels, pixels.size(), fromRaster, fill), eSeedFillResult::Filled);
    EXPECT_TRUE(samePixels(fromRaster, fromLayer));
    return fromLayer;
}

TEST(SeedFill, CoverageFallsWithTheDistanceFromTheSeed) {
    // The numbers fit 255 * (1 - d / limit) without the fraction, where d sums the squared channel
    // differences and tolerance 10 gives the limit 200. One channel off by 10 has d = 100, hence
    // 127; two reach 200 and still get 1; three exceed it and get 0.
    const struct {
        const char* what;
        uint32_t seed, neighbour;
        uint16_t tolerance;
        uint8_t coverage;
    } cases[] = {
        {"10 off in one channel", K, 0xFF00000A, 10, 127},
        {"exactly at the limit", K, 0xFF000A0A, 10, 1},
        {"10 off in all three", K, 0xFF0A0A0A, 10, 0},
        {"tolerance 0 admits a distance of 10", K, 0xFF000003, 0, 25},
        {"from nothing, only alpha counts", 0x00FFFFFF, 0x05000000, 10, 191},
        {"from nothing, too opaque", 0x00FFFFFF, 0x0BFFFFFF, 10, 0},
        {"from paint, never into nothing", K, 0x00000000, 255, 0},
        {"dark paint fades toward white", K, 0xFA000000, 10, 159},
        {"light paint fades toward black", W, 0xFAFFFFFF, 10, 159},
    };
    for (const auto& test : cases) {
        const SSeedFill fill{.seed = {0, 0}, .limit = toleranceToLimit(test.tolerance)};
        EXPECT_TRUE(
            samePixels(coverageOf(rasterOf({{test.seed, test.neighbour}}), fill), channelOf({{255, test.coverage}})))
            << test.what;
    }
}

TEST(SeedFill, GoesRoundCornersButNotThroughDiagonalsOrTheMasksZeros) {
    const TMTC maze = rasterOf({{W, K, W, K}, {W, K, W, K}, {W, W, W, K}, {K, K, K, W}});
    EXPECT_TRUE(samePixels(coverageOf(maze, {.seed = {2, 0}}),
                           channelOf({{255, 0, 255, 0}, {255, 0, 255, 0}, {255, 255, 255, 0}, {0, 0, 0, 0}})));

    // The offset is added to find the mask's pixel. Layer (1, 2) reads the mask's 0 at (1, 1),
    // which blocks the way to column 0, and layer (2, 0) falls above the mask. A mask value of 1
    // admits a pixel with full coverage.
    const auto mask = maskOf(channelOf({{1, 1, 1}, {1, 0, 1}}));
    EXPECT_TRUE(samePixels(coverageOf(maze, {.seed = {2, 1}, .mask = &mask->image, .maskOffset = {0, -1}}),
                           channelOf({{0, 0, 0, 0}, {0, 0, 255, 0}, {0, 0, 255, 0}, {0, 0, 0, 0}})));
}

TEST(SeedFill, TheEdgeRingFollowsBrightnessAndStaysOnTheSource) {
    const auto layer = layerOf(rasterOf({{K, 0xFF505050, 0xFF000005, K, 0x00000000}, {K, K, W, W, W}}));
    TChannel output(7, 3);
    // The ring includes diagonals: (1, 0) touches the filled (2, 1) only at a corner and gets its
    // brightness 0x50 = 80. The transparent pixel counts as white, and the output beyond the 5 x 2
    // source stays 0.
    const SSeedFill fill{.seed = {4, 1}, .edgeMode = true};
    EXPECT_EQ(seedFill(layer->image, output, fill), eSeedFillResult::Filled);
    EXPECT_TRUE(
        samePixels(output, channelOf({{0, 80, 0, 0, 255, 0, 0}, {0, 0, 255, 255, 255, 0, 0}, {0, 0, 0, 0, 0, 0, 0}})));
}

TEST(SeedFill, StopsWhenTooManyRunsWaitAndRefusesASeedOutside) {
    const TMTC comb = rasterOf({{W, W, W, W, W}, {W, K, W, K, W}});
    TChannel output(comb.size());
    EXPECT_EQ(seedFill(comb, comb.size(), output, {.seed = {5, 0}}), eSeedFillResult::Failed);
    // The three white teeth below the first row are three waiting runs, one more than the
    // capacity. The teeth stay 0, so no edge ring is drawn after an overflow.
    EXPECT_EQ(seedFill(comb, comb.size(), output, {.seed = {0, 0}, .edgeMode = true, .capacity = 2}),
              eSeedFillResult::Overflowed);
    EXPECT_TRUE(samePixels(output, channelOf({{255, 255, 255, 255, 255}, {0, 0, 0, 0, 0}})));
}

} // namespace
} // namespace pictarelle
