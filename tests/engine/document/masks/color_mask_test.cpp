#include "engine/document/masks/color_mask.h"
#include "support/layers.h"
#include "support/rasters.h"

namespace pictarelle {
namespace {

constexpr SColorRangeEntry kNearBlack{.color = 0, .include = true, .range = 50};
// At squared distances of 5000, 6250 and 7500 from black.
constexpr uint32_t kInside = makeRgb(50, 50, 0), kHalfWay = makeRgb(75, 25, 0), kOutside = makeRgb(50, 50, 50);

TEST(ColorMask, CoverageFallsOffWithDistanceAndRisesWithTransparency) {
    const TMTC pixels = rasterOf({{withAlpha(kInside, 255), withAlpha(kHalfWay, 255), withAlpha(kOutside, 255),
                                   withAlpha(kHalfWay, 128), withAlpha(0, 1)}});
    TChannel output(5, 1);
    const auto counts = CColorMask(output).apply(layerOf(pixels)->image, {&kNearBlack, 1});
    EXPECT_TRUE(samePixels(output, channelOf({{255, 128, 0, 191, 0}})));
    EXPECT_EQ(counts.selected, 3);

    output.fill(0);
    CColorMask(output).applyOpaque(pixels, {&kNearBlack, 1});
    EXPECT_TRUE(samePixels(output, channelOf({{255, 128, 0, 128, 255}})));
}

TEST(ColorMask, EntriesAddAndRemoveInOrderInsideTheSelection) {
    const SColorRangeEntry entries[] = {{kHalfWay, false, 9}, {kHalfWay, true, 200}, {0, false, 50}};
    const auto selection = maskOf(channelOf({{1, 0}}));
    TChannel output(3, 1);
    CColorMask(output, selection.get(), {1, 0}).applyOpaque(filledRaster({3, 1}, kHalfWay), entries);
    EXPECT_TRUE(samePixels(output, channelOf({{0, 127, 0}})));
}

} // namespace
} // namespace pictarelle
