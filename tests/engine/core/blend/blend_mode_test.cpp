/*
 * Checks the blend modes in three ways: against results worked out by hand, against the slow rules
 * plainBlend() and plainMerge(), and through the lookup of modes, pairs and stored numbers. Most
 * kernels and plots pass through expectKernelFollows(), which runs the code under test on one copy
 * of a raster and the rule on another, then compares the two. The rasters come from fixed seeds.
 */
#include "engine/core/blend/blend_mode.h"
#include "engine/core/blend/merge.h"
#include "engine/core/blend/plots.h"
#include "plain_rules.h"
#include "support/rasters.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace pictarelle {
namespace {

using enum eBlendMode;

// The pixel is taken by value, so the plot writes to a copy and the caller can pass a constant.
uint32_t plotted(TPlotFn plot, uint32_t pixel, uint32_t color, int coverage) {
    plot(pixel, color, coverage);
    return pixel;
}

// Random, but with the extremes and greys that rules treat apart coming up often.
TMTC trickyRaster(SSize size, uint32_t seed) {
    TMTC raster = randomRaster(size, seed);
    for (uint32_t& pixel : raster.pixels()) {
        // The pixel itself stands twice, so about a quarter stay random. The others lose or fill
        // their alpha, lose green, fill red, keep an alpha of at most 3, or turn grey.
        const uint32_t cases[] = {pixel,
                                  pixel,
                                  pixel & kRgbMask,
                                  pixel | kAlphaMask,
                                  pixel & ~0xFF00,
                                  pixel | 0xFF0000,
                                  pixel & 0x03FFFFFF,
                                  withRgb(pixel, makeGray(pixel))};
        // The remainder by 251 comes first so that all four bytes have a say; by 8 alone, the
        // lowest three bits of blue would choose.
        pixel = cases[pixel % 251 % 8];
    }
    return raster;
}

// Runs a kernel on rows of every length and alignment; each pixel must be what the rule gives, and no other touched.
template <class Kernel, class Rule> void expectKernelFollows(Kernel kernel, Rule rule) {
    // Each width has two rows of its own. The rectangles reach no further than x 79, which leaves
    // a margin on the right.
    constexpr SSize kSize{84, 2 * 72};
    const TMTC above = trickyRaster(kSize, 1);
    TMTC actual = trickyRaster(kSize, 2);
    TMTC expected = actual;
    for (int width = 1; width <= 72; ++width) {
        const SRect rect{width % 9, 2 * (width - 1), width, 2};
        // The target starts at width % 9 and the source at width % 8, so the two drift apart in
        // alignment: at width 8 they start at 8 and 0.
        const SPoint from{width % 8, rect.top};
        // Odd widths run at full opacity. For even ones the product wraps at 256: width 2 gives
        // 74, and width 8 gives 296 - 256 = 40.
        const uint8_t opacity = width % 2 ? 255 : width * 37;
        kernel(rasterArea(actual, rect), rasterSource(above, from), opacity);
        expected.forEachPixelFrom(above, rect.topLeft(), rectFromPointSize(from, rect.size()),
                                  [&](uint32_t& pixel, uint32_t color) { pixel = rule(pixel, color, opacity); });
    }
    // The whole rasters are compared, margins included, so a write outside a rectangle shows up
    // too.
    EXPECT_TRUE(samePixels(actual, expected));
}

// Multiply, for example, is 200 * 128 / 255 = 100.4, cut to 100, and LinearLight with 127 is 200 +
// 2 * 127 - 256 = 198. The pixel below has an alpha of 7, which a plot must leave alone.
TEST(BlendMode, GraysWorkedByHand) {
    const struct {
        eBlendMode mode;
        uint8_t below, above, result;
    } cases[] = {
        {Multiply, 200, 128, 100},    {Add, 200, 128, 255},         {Subtract, 200, 128, 72},
        {Normal, 200, 128, 128},      {Screen, 200, 128, 228},      {Overlay, 200, 128, 200},
        {Overlay, 127, 255, 254},     {Overlay, 128, 0, 1},         {Difference, 200, 128, 72},
        {Dodge, 200, 128, 146},       {Burn, 200, 128, 255},        {NegSubtract, 200, 128, 73},
        {LinearLight, 200, 128, 200}, {LinearLight, 200, 127, 198}, {VividLight, 255, 0, 0},
        {VividLight, 0, 255, 255},    {PinLight, 200, 64, 128},     {SoftLight, 64, 255, 127},
        {Hue, 200, 128, 200},
    };
    for (const auto& [mode, below, above, result] : cases)
        EXPECT_EQ(plotted(getLayerParam(mode).plot, withAlpha(makeGray(below), 7), makeGray(above), 255),
                  withAlpha(makeGray(result), 7))
            << getLayerModeName(mode);
}

// These results look wrong but are meant to stay. Luminosity changes a colour laid over itself,
// and Subtract turns alphas of 10 and 20 into a red of 0x1E, their sum, at full alpha.
TEST(BlendMode, KeepsTheOdditiesThatPicturesRelyOn) {
    const uint32_t pink = makeRgb(200, 100, 100);
    EXPECT_EQ(plotted(getLayerParam(Luminosity).plot, pink, pink, 255), makeRgb(181, 107, 107));
    EXPECT_EQ(plotted(getLayerParam(Darken).merge, kTransparentWhite, 0x80000000, 255), 0x80FDFDFDu);
    EXPECT_EQ(plotted(getLayerParam(Subtract).merge, 0x0AFF0000, 0x14FF0000, 255), 0xFF1E0000u);
    EXPECT_EQ(plotted(getLayerParam(Dodge).merge, 0, 0xFF102030, 255), kOpaqueWhite);
}

TEST(BlendMode, EveryPairOfLevelsBlendsByThePlainRule) {
    // 65536 pairs at three to a pixel fill 21845 pixels and one channel more, hence the extra
    // pixel.
    constexpr int kCount = 256 * 256 / 3 + 1; // A pair to a channel.
    TMTC below(kCount, 1), above(kCount, 1);
    for (int x = 0; x < kCount; ++x) {
        const int pair = 3 * x;
        // The low byte of the pair's number is the level below, the high byte the level above:
        // 0x80C8 stands for 200 under 128.
        below.setPixel(x, 0, makeRgb(pair, pair + 1, pair + 2));
        above.setPixel(x, 0, makeArgb(255, pair >> 8, (pair + 1) >> 8, (pair + 2) >> 8));
    }
    for (const SLayerParam& mode : layerParams()) {
        TMTC actual = below, expected = below;
        mode.blendKernel(rasterArea(actual, actual.getBounds()), rasterSource(above, {}), 255);
        above.combineRectTo(expected, {}, above.getBounds(), 255, [&](uint32_t& pixel, uint32_t color, int coverage) {
            pixel = plainBlend(mode.id, pixel, color, coverage);
        });
        EXPECT_TRUE(samePixels(actual, expected)) << mode.name;
    }
}

TEST(BlendMode, KernelsAndPlotsOfAllModesFollowThePlainRulesAtEveryAlignment) {
    // Wraps a plot for single pixels as a kernel, so that the same check serves both.
    const auto pixelByPixel = [](TPlotFn plot) {
        return [plot](SPixelArea<uint32_t> below, SPixelSource<uint32_t> above, uint8_t opacity) {
            forEachPixel(below, above, [&](uint32_t& pixel, uint32_t color) { plot(pixel, color, opacity); });
        };
    };
    for (const SLayerParam& mode : layerParams()) {
        SCOPED_TRACE(mode.name);
        const auto blend = [&](uint32_t pixel, uint32_t color, int opacity) {
            // plainBlend() takes one coverage, so the alpha of the colour is worked in here: an
            // opacity of 74 and an alpha of 128 give 37. plainMerge() below gets the opacity
            // alone.
            return plainBlend(mode.id, pixel, color, opacity * alphaOf(color) / 255);
        };
        const auto merge = [&](uint32_t pixel, uint32_t color, int opacity) {
            return plainMerge(mode.id, pixel, color, opacity);
        };
        expectKernelFollows(mode.blendKernel, blend);
        expectKernelFollows(pixelByPixel(mode.plotWithAlpha), blend);
        expectKernelFollows(mode.mergeKernel, merge);
        expectKernelFollows(pixelByPixel(mode.merge), merge);
    }
}

TEST(BlendMode, DescriptorsComeFromBothRows) {
    const struct {
        eBlendMode lower, upper;
        SMergeKind kind;
        SMergeDesc expected;
    } cases[] = {
        {Normal, Overlay, {}, {0x7F7F7F, Normal, Overlay, false, false}},
        {Subtract, Screen, kMergeOverTransparency, {0xFFFFFF, Subtract, Screen, false, true}},
        {Add, Hue, {}, {0xFFFFFF, Add, Hue, true, false}},
    };
    for (const auto& test : cases) {
        // The descriptor is judged by what merging with it does: the result must match the plain
        // rule run with the expected one.
        const SMergeDesc desc = makeMergeDesc(test.lower, test.upper, test.kind);
        expectKernelFollows([&](SPixelArea<uint32_t> below, SPixelSource<uint32_t> above,
                                uint8_t opacity) { mergeWithDescriptor(below, above, opacity, desc); },
                            [&](uint32_t pixel, uint32_t color, int opacity) {
                                return plainMerge(test.expected, pixel, color, opacity);
                            });
    }
}

TEST(BlendMode, HigherLevelsKnowMorePairs) {
    // One count for each level. A higher kHighestLevel needs a further number here, or the loop
    // would read past the end.
    const int expectedPairs[] = {2, 2, 4, 6};
    for (uint8_t level = 0; level <= SMergeKind::kHighestLevel; ++level) {
        int pairs = 0;
        for (const SLayerParam& lower : layerParams())
            for (const SLayerParam& upper : layerParams())
                pairs += findMergePair(lower.id, upper.id, {level}) != nullptr;
        EXPECT_EQ(pairs, expectedPairs[level]);
    }
    // A pair that is found may share a kernel with a single mode: here it is the one of Normal,
    // though the lower row is Multiply.
    EXPECT_EQ(findMergePair(Multiply, Normal, {2}), getLayerParam(Normal).mergeKernel);
    EXPECT_EQ(findMergePair(Add, Add, {2}), nullptr);
}

TEST(BlendMode, StoredNumbersAreChecked) {
    // Each number must lead to the entry that bears the same id, which fails if the table and the
    // enum fall out of order.
    for (int number = 0; number < kBlendModeCount; ++number)
        EXPECT_EQ(getLayerParam(toBlendMode(number).value()).id, static_cast<eBlendMode>(number));
    EXPECT_EQ(toBlendMode(0x83), Normal);
    EXPECT_FALSE(toBlendMode(22));
    EXPECT_THROW(getLayerParam(static_cast<eBlendMode>(22)), std::out_of_range);

    // A level above 3 is refused, and so is a number with something in its second byte. Of the two
    // accepted numbers, only 0x30003 has the bit 0x10000 set.
    EXPECT_FALSE(SMergeKind::fromStored(4));
    EXPECT_FALSE(SMergeKind::fromStored(0x30100));
    EXPECT_EQ(SMergeKind::fromStored(0x30003)->level, 3);
    EXPECT_TRUE(SMergeKind::fromStored(0x30003)->skipTransparent);
    EXPECT_FALSE(SMergeKind::fromStored(0x20001)->skipTransparent);
}

TEST(Plots, ColorOverBuildsUpAlphaAndAlphaLerpMovesIt) {
    EXPECT_EQ(plotted(plotColorOver, kTransparentWhite, 0x102030, 1), 0x01102030u);
    // The alpha grows to 128 + 127 * 128 / 255 = 191, or 0xBF, and white's share of it, 128 / 191,
    // gives 170, or 0xAA.
    EXPECT_EQ(plotted(plotColorOver, 0x80000000, 0xFFFFFF, 128), 0xBFAAAAAAu);
    EXPECT_EQ(plotted(plotColorOver, kTransparentWhite, 0x102030, 0), kTransparentWhite);
    // A coverage of 51 is a fifth of the way: alpha falls from 255 to 204 and the colour rises
    // from 0 to 51. At 255 the alpha arrives at 0 and the pixel keeps its old colour.
    EXPECT_EQ(plotted(plotColorAlphaLerp, 0xFF000000, 0x00FFFFFF, 51), 0xCC333333u);
    EXPECT_EQ(plotted(plotColorAlphaLerp, 0xFF102030, 0x00FFFFFF, 255), 0x00102030u);
}

} // namespace
} // namespace pictarelle
