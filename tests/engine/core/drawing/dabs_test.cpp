/*
 * Checks the coverage and blending of round dabs on colour rasters and channels, mostly against
 * small grids of exact bytes. coverageOf records the amounts that plotDabAA hands out, so the
 * shape is tested apart from colour mixing, while the channel tests look at the finished bytes.
 * The inside and the rim of a dab follow different rules, which shows in the last columns of the
 * grids.
 */
#include "engine/core/drawing/dabs.h"
#include "support/rasters.h"

namespace pictarelle {
namespace {

// The expected grids show the lower right quarter of a dab that hangs over the top-left corner.
constexpr SSize kSize{5, 3};
constexpr SPointF kCenter{0.5f, 0.25f};
constexpr float kRadius = 3.5f;

TChannel coverageOf(const SColorDab& dab) {
    TChannel coverage(kSize);
    // The raster only supplies the bounds. The assertion leaves just the lambda, so a pixel
    // outside them fails the test without being written.
    plotDabAA(TMTC(kSize), dab, [&](int x, int y, uint32_t, int amount) {
        ASSERT_TRUE(coverage.contains(x, y));
        coverage.setPixel(x, y, amount);
    });
    return coverage;
}

TEST(ColorDab, CoverageFollowsRimAndSoftness) {
    // Half opacity gives 255 x 0.5 = 127 inside, and the rim tapers to 119 and 47 in column 3.
    SColorDab dab{.center = kCenter, .radius = kRadius, .opacity = 0.5f};
    EXPECT_TRUE(samePixels(coverageOf(dab),
                           channelOf({{127, 127, 127, 127, 0}, {127, 127, 127, 119, 0}, {127, 127, 127, 47, 0}})));
    dab.soft = true;
    EXPECT_TRUE(
        samePixels(coverageOf(dab), channelOf({{123, 123, 102, 61, 0}, {118, 118, 97, 53, 0}, {92, 92, 71, 11, 0}})));
    // Without antialiasing the rim pixels get the full 127, although the inside stays soft.
    dab.antialias = false;
    EXPECT_TRUE(samePixels(coverageOf(dab),
                           channelOf({{123, 123, 102, 127, 0}, {118, 118, 97, 127, 0}, {92, 92, 127, 127, 0}})));
}

TEST(ColorDab, SmallDabsAreNeverSoftAndMayVanish) {
    EXPECT_TRUE(samePixels(coverageOf({.center = kCenter, .radius = 2.9f, .soft = true}),
                           coverageOf({.center = kCenter, .radius = 2.9f})));
    EXPECT_FALSE(coverageOf({.center = {1.5f, 1.5f}, .radius = 0.4f}).nonZeroBounds());
}

TEST(ColorDab, MixesWithTheTableBlendAndKeepsAlpha) {
    TMTC raster = filledRaster({1, 1}, 0x33000000);
    // The large radius puts the pixel well inside the rim. The table blend yields 126, one less
    // than 255 x 0.5 rounded down.
    drawDabAA(raster, {.color = 0xFF0000FF, .radius = 10000, .opacity = 0.5f});
    EXPECT_EQ(raster.getPixel(0, 0), 0x3300007Eu);
}

TEST(ChannelDab, BlendsOrKeepsTheMaximum) {
    const auto drawn = [](bool keepMax) {
        TChannel channel = filledChannel(kSize, 90);
        drawDabAA(channel, {.value = 200, .center = kCenter, .radius = kRadius, .opacity = 0.5f, .keepMax = keepMax});
        return channel;
    };
    // Blending inside gives 90 + 110 x 127 / 255 = 144.
    EXPECT_TRUE(samePixels(drawn(false),
                           channelOf({{144, 144, 144, 133, 90}, {144, 144, 144, 124, 90}, {144, 144, 140, 96, 90}})));
    // Inside, 200 x 0.5 = 100 wins over the 90 beneath.
    EXPECT_TRUE(samePixels(drawn(true),
                           channelOf({{100, 100, 100, 101, 90}, {100, 100, 100, 90, 90}, {100, 100, 116, 90, 90}})));
}

TEST(ChannelDab, ASmallHardDabIsItsBoundingSquare) {
    TChannel channel(9, 9);
    drawDabAA(channel, {.center = {4, 4}, .radius = 2.5f, .antialias = false});
    TChannel square(9, 9);
    // The square runs from 4 - 2.5 rounded down to 4 + 2.5 rounded up, 1 to 7, corners included.
    square.fillRect({1, 1, 6, 6}, 255);
    EXPECT_TRUE(samePixels(channel, square));
}

TEST(ChannelDab, FalloffReplacesTheInsideAndBlendsTheRim) {
    const auto drawn = [](uint8_t background, const SFalloffDab& dab) {
        TChannel channel = filledChannel(kSize, background);
        drawDabFalloff(channel, dab);
        return channel;
    };
    SFalloffDab dab{.value = 200, .center = kCenter, .radius = kRadius, .opacity = 0.5f};
    EXPECT_TRUE(samePixels(drawn(90, dab),
                           channelOf({{100, 100, 100, 124, 90}, {100, 100, 100, 117, 90}, {100, 100, 129, 95, 90}})));
    dab.falloff = true;
    // Inside values such as 77 and 68 lie below the background of 90, so they replace it rather
    // than blend with it.
    EXPECT_TRUE(
        samePixels(drawn(90, dab), channelOf({{98, 96, 77, 103, 90}, {92, 91, 72, 99, 90}, {70, 68, 109, 90, 90}})));
    // With keepMax the rim pixels keep the 60 they had.
    dab.keepMax = true;
    EXPECT_TRUE(
        samePixels(drawn(60, dab), channelOf({{98, 96, 77, 60, 60}, {92, 91, 72, 60, 60}, {70, 68, 60, 60, 60}})));
}

TEST(ChannelDab, GridStampsUpToTheChannelsEdge) {
    TChannel expected(8, 4);
    for (const float x : {0.0f, 4.0f, 8.0f}) drawDabAA(expected, {.center = {x, 2}, .radius = 1.5f});
    TChannel channel(8, 4);
    // A centre on the right edge, x = 8, is still stamped, while the next row, y = 5, lies past
    // the height of 4.
    drawDabGrid(channel, {.start = {0, 2}, .end = {99, 99}, .step = {4, 3}, .radius = 1.5f});
    // A step of 0 would never advance, so this grid must add nothing.
    drawDabGrid(channel, {.start = {2, 2}, .end = {99, 99}, .step = {0, 1}, .radius = 1.5f});
    EXPECT_TRUE(samePixels(channel, expected));
}

TEST(ChannelDab, DegenerateDabsDrawNothing) {
    constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
    // The last dab would cover the channel by its geometry, but its coordinates are far beyond the
    // range of int, and it too must draw nothing.
    for (const SFalloffDab& dab :
         {SFalloffDab{.radius = 0.1f, .falloff = true}, SFalloffDab{.radius = -4}, SFalloffDab{.radius = kNan},
          SFalloffDab{.center = {kNan, 0}, .radius = 4}, SFalloffDab{.center = {1e30f, -1e30f}, .radius = 1e31f}}) {
        TChannel channel(kSize);
        drawDabFalloff(channel, dab);
        EXPECT_FALSE(channel.nonZeroBounds());
    }
}

} // namespace
} // namespace pictarelle
