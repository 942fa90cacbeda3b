/*
 * Tests scaling of pictures and channels, and the rotated view, against values worked out by hand.
 * Shrinking weighs each source pixel by the share of it that a target pixel covers, so flat areas
 * must keep their exact level and nothing from outside the source may mix in. Further cases cover
 * threads, fitting into a box, refused sources and lack of memory.
 */
#include "engine/core/parallel.h"
#include "engine/core/scale/scale_image.h"
#include "support/allocation_failure.h"
#include "support/rasters.h"

#include <gtest/gtest.h>

#include <numbers>

namespace pictarelle {
namespace {

TMTC stretched(const TMTC& source, SSize size) {
    TMTC target(size);
    EXPECT_TRUE(scaleImageInto(target, source, eScaling::Stretch));
    return target;
}

TEST(ScaleImage, CutPixelsCountByTheirShare) {
    // Each target pixel covers one and a half source pixels: (0 + 90 / 2) / 1.5 = 30 and (90 / 2 +
    // 180) / 1.5 = 150.
    EXPECT_TRUE(samePixels(stretched(rasterOf({{0, 90, 180}}), {2, 1}), rasterOf({{30, 150}})));
    // The same sums down a column and in the top byte, where 180 sets the highest bit and would
    // turn negative in signed arithmetic.
    EXPECT_TRUE(samePixels(stretched(rasterOf({{0}, {90u << 24}, {180u << 24}}), {1, 2}),
                           rasterOf({{30u << 24}, {150u << 24}})));
    // The middle pixel gives a quarter of itself to each corner, out of 2.25.
    EXPECT_TRUE(samePixels(stretched(rasterOf({{0, 0, 0}, {0, 0xB400, 0}, {0, 0, 90}}), {2, 2}),
                           rasterOf({{0x1400, 0x1400}, {0x1400, 0x1428}})));
    // The middle pixel straddles the border between the two source pixels and takes half of each.
    EXPECT_TRUE(samePixels(stretched(rasterOf({{0, 200}}), {3, 1}), rasterOf({{0, 100, 200}})));
}

TEST(ScaleImage, ALargeSourceGivesTheSamePixelsOnAnyNumberOfThreads) {
    // Each target row averages 30 rows of 1000, so the 23 rows go two by two, and the last alone.
    const TMTC source = randomRaster({1000, 700});
    // The lambda ends the life of the one-thread setting before the setting of four is made.
    const TMTC alone = [&] {
        const CThreadCount chosen(1);
        return stretched(source, {37, 23});
    }();
    const CThreadCount chosen(4);
    EXPECT_TRUE(samePixels(stretched(source, {37, 23}), alone));
}

TEST(ScaleImage, EnlargingFarRepeatsTheLastPixelRatherThanReadingPastIt) {
    TMTC source = filledRaster({100, 1}, 0x10203040);
    source.setPixel(99, 0, 0xFF807060);
    // Each source pixel spreads over 50 target columns, so column 10 lies well within the first
    // and column 4999 in the last, which has no right neighbour to mix with.
    const TMTC wide = stretched(source, {5000, 2});
    EXPECT_EQ(wide.getPixel(10, 1), 0x10203040u);
    EXPECT_EQ(wide.getPixel(4999, 1), 0xFF807060u);
    EXPECT_EQ(stretched(rasterOf({{77}}), {1, 416}).getPixel(0, 415), 77u);
}

TEST(ScaleImage, FlatAreasKeepTheirLevelAtAwkwardRatios) {
    const TChannel full = filledChannel({600, 600}, 255);
    const TMTC flat = filledRaster({600, 600}, 0xFFC88301);
    // None of these sides divides 600, so the weights of cut pixels are fractions. If their
    // rounded sum fell short of the whole, a flat 255 would come out lower.
    for (const int side : {7, 29, 54, 533}) {
        TChannel scaled(side, side);
        CScaleImageCH(full).scale(scaled, {.source = full.getBounds(), .target = scaled.getBounds()});
        EXPECT_TRUE(samePixels(scaled, filledChannel(scaled.size(), 255)));
        EXPECT_TRUE(samePixels(stretched(flat, scaled.size()), filledRaster(scaled.size(), 0xFFC88301)));
    }
}

TEST(ScaleImage, RefusesSourcesBeyondTheFixedPointRange) {
    TMTC target(4, 4);
    // The width alone is enough for a refusal; the picture is just one pixel high.
    EXPECT_FALSE(scaleImageInto(target, TMTC(40000, 1), eScaling::Stretch));
    EXPECT_FALSE(scaleImageInto(target, TMTC(), eScaling::Fit));
}

TEST(ScaleImage, FittingCentersAndNeverEnlarges) {
    const TMTC source = filledRaster({2, 1}, 5);
    TMTC target = filledRaster({4, 3}, 9);
    // The picture keeps its size and goes to ((4 - 2) / 2, (3 - 1) / 2) = (1, 1). The old 9s
    // around it are cleared to 0.
    EXPECT_TRUE(scaleImageInto(target, source, eScaling::Fit));
    EXPECT_TRUE(samePixels(target, rasterOf({{0, 0, 0, 0}, {0, 5, 5, 0}, {0, 0, 0, 0}})));

    const TMTC large = filledRaster({400, 100}, 0xFFC86432);
    // Fitted returns a raster of the picture's own scaled size, 60 x 15, while Box returns one as
    // large as the box.
    EXPECT_TRUE(samePixels(*makeScaledImage({60, 60}, large, eScaledSize::Fitted), filledRaster({60, 15}, 0xFFC86432)));
    EXPECT_EQ(makeScaledImage({60, 60}, large, eScaledSize::Box)->size(), (SSize{60, 60}));
    const CAllocationFailure noMemory;
    EXPECT_FALSE(makeScaledImage({60, 60}, large, eScaledSize::Box));
}

// Sizes fitted by hand into the file dialog's preview box: the long side takes the box's, the other is cut down.
TEST(ScaleImage, EveryPixelOfAFittedImageComesFromTheSource) {
    // For 4000 x 6000 the height is the limit: 220 * 4000 / 6000 = 146.7, cut to 146. For 301 x
    // 200 it is the width: 200 * 200 / 301 = 132.9, cut to 132. A picture of 120 x 90 already fits
    // and keeps its size.
    constexpr SSize kBox{200, 220};
    constexpr uint32_t kGreen = 0xFF00C000;
    const struct {
        SSize source, fitted;
    } cases[] = {
        {{300, 200}, {200, 133}},   {{301, 200}, {200, 132}},  {{450, 300}, {200, 133}}, {{6000, 4000}, {200, 133}},
        {{4000, 6000}, {146, 220}}, {{1000, 999}, {200, 199}}, {{201, 221}, {200, 219}}, {{800, 600}, {200, 150}},
        {{640, 480}, {200, 150}},   {{120, 90}, {120, 90}},
    };
    for (const auto& [source, fitted] : cases) {
        SCOPED_TRACE(testing::Message() << source.width << " x " << source.height);
        // In a flat picture, a target pixel that mixed in anything from beyond the source's edge
        // would differ from kGreen.
        const TMTC flat = filledRaster(source, kGreen);
        EXPECT_TRUE(samePixels(*makeScaledImage(kBox, flat, eScaledSize::Fitted), filledRaster(fitted, kGreen)));

        // In a raster as large as the box, the picture lies centred and whole on transparent black.
        TMTC placed = filledRaster(kBox, 0);
        // An odd remainder puts the smaller half first: a height of 133 in 220 leaves 87 rows, 43
        // above and 44 below.
        const SPoint corner{(kBox.width - fitted.width) / 2, (kBox.height - fitted.height) / 2};
        placed.fillRect({corner.x, corner.y, fitted.width, fitted.height}, kGreen);
        EXPECT_TRUE(samePixels(*makeScaledImage(kBox, flat, eScaledSize::Box), placed));
    }
}

TEST(ScaleImage, ChannelsGiveBytesOrCoverageOfThePartOnThem) {
    const TChannel channel = channelOf({{255, 0}, {255, 255}});
    // Three of the four bytes are 255, so the mean is 191.25, cut to 191.
    EXPECT_EQ(CScaleImageCH(channel).sampleEdges({0, 0, 2 * kFixOne, 2 * kFixOne}), 191);
    const CScaleImageCH_fixp coverage(channel);
    // Only the part on the channel is averaged, here half of the left column over both rows.
    // Counting the outside as empty would give less than kFixOne.
    EXPECT_EQ(coverage.sampleClipped({-kFixOne, 0, kFixHalf, 9 * kFixOne}), kFixOne);
    // Half of this square lies on 255 and half on 0.
    EXPECT_EQ(coverage.sampleClipped({kFixHalf, 0, 3 * kFixHalf, kFixOne}), kFixHalf);
    EXPECT_FALSE(coverage.sampleClipped({2 * kFixOne, 0, 3 * kFixOne, kFixOne}));
}

TEST(ScaleImage, TheRotatedViewTurnsAndZoomsAboutItsCenter) {
    const TMTC source = rasterOf({{10, 20}, {30, 40}});
    const auto rendered = [&](SSize size, const SRotatedView& view) {
        TMTC target(size);
        EXPECT_TRUE(renderRotatedView(target, target.getBounds(), source, view));
        return target;
    };
    // The target is wider than the source, so the columns beside the picture take the background.
    EXPECT_TRUE(samePixels(rendered({5, 2}, {.center = {1, 1}, .background = 7}),
                           rasterOf({{7, 10, 20, 7, 7}, {7, 30, 40, 7, 7}})));
    // A positive quarter turn goes anticlockwise on the screen: 20 moves from the top right to the
    // top left.
    EXPECT_TRUE(samePixels(rendered({2, 2}, {.center = {1, 1}, .angle = std::numbers::pi_v<float> / 2}),
                           rasterOf({{20, 40}, {10, 30}})));
    // With no center given, the source's top left corner lies in the middle of the target. At half
    // size its four pixels shrink into one, (10 + 20 + 30 + 40) / 4 = 25.
    EXPECT_TRUE(samePixels(rendered({2, 2}, {.zoom = 0.5f, .background = 7}), rasterOf({{7, 7}, {7, 25}})));
    // 4096 pixels from the middle at this zoom is 65536 on the source, which must not wrap round onto it.
    EXPECT_EQ(rendered({8200, 1}, {.zoom = 0.0625f, .background = 7}).getPixel(4100 + 4096, 0), 7u);
}

} // namespace
} // namespace pictarelle
