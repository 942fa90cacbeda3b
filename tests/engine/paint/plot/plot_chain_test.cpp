/*
 * Plots coverage through the chain that a stroke and its target set up, and checks how mask, tone,
 * gradation and locked alpha change the result. Later tests lay a whole coverage channel on the
 * layer or blur through it, and the last ones check the tables for falloff and percentages.
 * CPaintRig holds the image, stroke and target; as changes to it are cumulative within a test,
 * each expected value depends on the lines above it.
 */
#include "engine/paint/plot/coverage.h"
#include "support/paint_rig.h"
#include "support/rasters.h"

#include <gtest/gtest.h>

namespace pictarelle {
namespace {

constexpr uint32_t kPen = 0xC86432;

// Plots on a copy, so each call starts from the same pixel, and sets up the chain anew to take in
// the latest changes to the rig.
uint32_t plotted(CPaintRig& rig, uint8_t coverage) {
    TMTC image = rig.image;
    setupStrokePlot(rig.stroke, rig.target).plotColourChecked(image, {0, 0}, coverage, kPen);
    return image.getPixel(0, 0);
}

TEST(PlotChain, BuildsUpAlphaUnlessItIsLockedOrTheOldestEngineReplays) {
    CPaintRig rig(TMTC(1, 1));
    EXPECT_EQ(plotted(rig, 128), 0x80C86432);
    rig.target.alphaLocked = true;
    // Alpha stays 0 while the colour moves by 128 / 255: 200 becomes 100 = 0x64, 100 becomes 50
    // and 50 becomes 25.
    EXPECT_EQ(plotted(rig, 128), 0x00643219U);
    EXPECT_TRUE(rig.stroke.keepAlpha());

    rig.target.alphaLocked = false;
    rig.target.level = eEngineLevel::SegmentDrawer;
    EXPECT_EQ(plotted(rig, 128), 0x80C86432);
    rig.target.replaying = true;
    EXPECT_EQ(plotted(rig, 128), 0x00643219U);
}

TEST(PlotChain, MaskToneAndGradationEachTakeTheirShare) {
    CPaintRig rig(TMTC(1, 1));
    rig.useMask(channelOf({{0, 204}}), {1, 0});
    // The offset puts the mask's 204 over the pixel: 250 * 204 / 255 = 200 = 0xC8. The gradation's
    // opacity of 51 then leaves 200 * 51 / 255 = 40, and the tone of 102 leaves 80 in its place.
    EXPECT_EQ(plotted(rig, 250), 0xC8C86432);
    rig.useGradation(0x33112233);
    EXPECT_EQ(plotted(rig, 250), 0x28112233U);
    rig.useTone(channelOf({{102}}));
    EXPECT_EQ(plotted(rig, 250), 0x50112233U) << "through a tone the gradation's opacity does not count";
    rig.target.maskOffset = {2, 0};
    EXPECT_EQ(plotted(rig, 250), 0U);
}

TEST(PlotChain, LongRowsAreClippedAndMatchSinglePixels) {
    CPaintRig rig(randomRaster({1300, 2}));
    rig.useMask(randomChannel({1200, 3}, 2), {-20, 1});
    rig.useTone(randomChannel({7, 3}, 3));
    const CPlotChain chain = setupStrokePlot(rig.stroke, rig.target);
    const TChannel coverage = randomChannel({1400, 1}, 4);
    const TMTC colors = randomRaster({1400, 1}, 5);

    TMTC expected = rig.image;
    TChannel expectedChannel = rig.coverage;
    for (int x = 0; x < coverage.width(); ++x) {
        chain.plotColourChecked(expected, {x - 33, 1}, coverage.getPixel(x, 0), colors.getPixel(x, 0));
        chain.plotChannelChecked(expectedChannel, {x - 33, 1}, coverage.getPixel(x, 0), 200);
    }
    // Rows -1 and 2 lie outside the image and must write nothing. Row 1 starts 33 pixels before
    // the left edge and ends beyond the right one.
    for (const int y : {-1, 1, 2}) {
        chain.plotRow(rig.image, {-33, y}, coverage.row(0), colors.row(0));
        chain.plotRow(rig.coverage, {-33, y}, coverage.row(0), 200);
    }
    EXPECT_TRUE(samePixels(rig.image, expected));
    EXPECT_TRUE(samePixels(rig.coverage, expectedChannel));
    // Two empty channels would match as well, so something must have been plotted.
    EXPECT_TRUE(expectedChannel.nonZeroBounds());
}

TEST(PlotChain, ChannelKeepsItsHighestValue) {
    TChannel channel = channelOf({{0, 90, 200}});
    const std::array<uint8_t, 3> coverage{128, 128, 128};
    // 200 * 128 / 255 gives 100, which replaces 0 and 90 but not the 200 already there.
    CPlotChain().plotRow(channel, {}, coverage, 200);
    EXPECT_TRUE(samePixels(channel, channelOf({{100, 100, 200}})));
}

TEST(PlotChain, ErasingASelectionTakesItsShareOffTheAlpha) {
    CPaintRig rig(rasterOf({{0xFF000000, 0xFF000000, 0xFF000000, 0x00000000}}));
    rig.useMask(channelOf({{255, 51, 0, 255}}));
    rig.useTone(channelOf({{0}}));
    const std::array<uint8_t, 4> coverage{255, 255, 255, 255};
    // The tone of 0 would block everything if it counted here. A mask of 51 takes a fifth off:
    // alpha 255 becomes 204 = 0xCC, while black moves a fifth toward white, to 0x33.
    setupStrokePlot(rig.stroke, rig.target).colourPlotMaskErase().plotRow(rig.image, {}, coverage, 0xFFFFFF);
    EXPECT_TRUE(samePixels(rig.image, rasterOf({{0x00FFFFFF, 0xCC333333, 0xFF000000, 0x00FFFFFF}})));
}

TEST(Coverage, AColourPassesTheMaskAgainAndAGradationDoesNot) {
    CPaintRig rig(TMTC(2, 1));
    rig.coverage.fill(200);
    rig.useMask(channelOf({{102, 102}}));
    rig.stroke.setColor(kPen);
    rig.stroke.setOpacity(0.6f);
    // The rectangle ends at x = 1 and so covers pixel 0 alone. There 200 * 0.6 * 102 / 255 = 48 =
    // 0x30; the gradation on pixel 1 skips the mask, and 200 * 0.6 * 204 / 255 = 96 = 0x60.
    layCoverage(rig.stroke, rig.target, setupStrokePlot(rig.stroke, rig.target), {-5, -5, 6, 9});
    rig.useGradation(0xCC112233);
    layCoverage(rig.stroke, rig.target, setupStrokePlot(rig.stroke, rig.target), {1, 0, 9, 9});
    EXPECT_TRUE(samePixels(rig.image, rasterOf({{0x30C86432, 0x60112233}})));
}

TEST(Coverage, Blur2WeighsTheCentreByCoverageAndSparesTheFirstRowAndColumn) {
    CPaintRig rig(rasterOf({{0xFF0000C8, 0, 0, 0}, {0, 0xFFC80000, 0, 0}, {0, 0, 0, 0}}));
    rig.coverage.copyFrom(channelOf({{31, 31, 31, 0}, {31, 20, 200, 0}, {31, 1, 0, 0}}));
    blurThroughCoverage(rig.image, rig.layer, rig.coverage, nullptr, {}, {-2, -2, 20, 20});
    // The centre's weight fits 32 less its coverage, at least 1, against eight neighbours of 1. At
    // coverage 20 it is 12 of 20: red 200 * 12 / 20 = 120, blue 200 / 20 = 10. At 200 it is 1 of
    // 9, so red is 22.
    EXPECT_TRUE(samePixels(rig.image, rasterOf({{0xFF0000C8, 0, 0, 0}, {0, 0xFF78000A, 0x00160000, 0}, {0, 0, 0, 0}})));
}

// On a layer moved one pixel left of the mask, the mask's pixel (2, 1) selects the layer's pixel (1, 1), which becomes
// the plain mean of its neighbourhood: three reds of 144 in nine pixels.
TEST(Coverage, Blur2ReadsTheMaskWhereTheLayerLiesOverIt) {
    constexpr uint32_t K = 0xFF000000, R = 0xFF900000;
    CPaintRig rig(rasterOf({{K, K, R, K, K}, {K, K, R, K, K}, {K, K, R, K, K}}));
    // Coverage of 31 gives the centre a weight of 1, the same as its neighbours.
    rig.coverage.fill(31);
    rig.useMask(channelOf({{0, 0, 0, 0}, {0, 0, 255, 0}, {0, 0, 0, 0}}), {1, 0});
    blurThroughCoverage(rig.image, rig.layer, rig.coverage, rig.target.mask, rig.target.maskOffset, {0, 0, 5, 3});
    EXPECT_TRUE(samePixels(rig.image, rasterOf({{K, K, R, K, K}, {K, 0xFF300000, R, K, K}, {K, K, R, K, K}})));
}

TEST(PlotTables, FalloffsRunFromFullToNothing) {
    const std::array<int, kAirMapCount> aQuarterOut{255, 246, 215, 191, 86};
    for (int shape = 0; shape < kAirMapCount; ++shape) {
        const TFalloffTable& table = airFalloff(shape);
        EXPECT_EQ(table.front(), kFullLevel);
        EXPECT_EQ(table[512] >> 16, aQuarterOut[shape]) << shape;
        EXPECT_EQ(table.back(), 0);
    }
    EXPECT_EQ(airFalloff(0)[1844], kFullLevel);
    // From here the first falloff drops in a straight line: 203 steps of about 82324 use up
    // kFullLevel.
    EXPECT_EQ(airFalloff(0)[1845], kFullLevel - 82324);
}

TEST(PlotTables, APercentageGivesItsLargestByte) {
    for (int percent = 0; percent < 100; ++percent) {
        EXPECT_EQ(byteToPercent(percentToByte(percent)), percent);
        // The next byte already belongs to the next percentage. 100 is checked apart, since no
        // byte follows 255.
        EXPECT_EQ(byteToPercent(percentToByte(percent) + 1), percent + 1);
    }
    EXPECT_EQ(percentToByte(100), 255);
}

} // namespace
} // namespace pictarelle
