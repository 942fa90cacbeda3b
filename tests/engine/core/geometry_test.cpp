/*
 * Pins down the rounding, saturation and clipping rules of the number and rectangle helpers.
 * Rectangles come in two forms: SRect holds a position and a size, SEdges holds four sides with
 * right and bottom exclusive. Several helpers change their first argument and return whether
 * anything is left, so the cases check both. Extreme integers recur because position plus size can
 * exceed an int.
 */
#include "engine/core/geometry.h"
#include "support/rasters.h"

#include <gmock/gmock.h>

namespace pictarelle {
namespace {

TEST(Fixed, ConversionsRoundTiesToEvenAndSaturate) {
    constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float value;
        int rounded, truncated;
    } cases[] = {{2.5f, 2, 2},
                 {3.5f, 4, 3},
                 {-2.5f, -2, -2},
                 {-2.75f, -3, -2},
                 {kNan, 0, 0},
                 {2147483648.0f, kIntMax, kIntMax},
                 {-1e30f, kIntMin, kIntMin}};
    for (const auto& c : cases) {
        EXPECT_EQ(roundToInt(c.value), c.rounded) << c.value;
        EXPECT_EQ(truncToInt(c.value), c.truncated) << c.value;
    }
    // A double, since no float lies between 2147483520 and 2147483648. Rounding takes it past the
    // int range, so saturation must cover the rounded value.
    EXPECT_EQ(roundToInt(2147483647.5), kIntMax);
}

TEST(Fixed, ArithmeticRoundsEachItsOwnWay) {
    EXPECT_EQ(fixRatio(1, 3), 21845);
    EXPECT_EQ(fixRatio(2, 3), 43691);
    // Division by zero saturates by the sign of the numerator.
    EXPECT_EQ(fixRatio(-1, 0), kIntMin);
    EXPECT_EQ(fixMul(0x18000, 0x20000), 0x30000);
    // The tiny negative product is rounded down to -1, not to 0; fixToInt floors likewise.
    EXPECT_EQ(fixMul(-1, 1), -1);
    EXPECT_EQ(fixToInt(-1), -1);
    EXPECT_EQ(fixCeil(0x10001), 2);
    EXPECT_EQ(fixCeil(-0x18000), -1);
    EXPECT_EQ(fixSqrt(0x20000), 92682);
    // The squares, 9 and 16 million, are far beyond what 16.16 numbers hold, so the sum needs a
    // wider type.
    EXPECT_EQ(fixHypot(intToFix(3000), intToFix(-4000)), intToFix(5000));
}

TEST(Fixed, ClampTestsTheLowBoundFirst) {
    // With the bounds reversed the order of tests decides: 5 is below 10 and returns 10, whereas
    // 10 passes the low test and is then cut to 0.
    EXPECT_EQ(clampInt(5, 10, 0), 10);
    EXPECT_EQ(clampInt(10, 10, 0), 0);
}

TEST(Geometry, TouchingRectanglesDoNotIntersect) {
    SEdges edges{0, 0, 10, 10};
    EXPECT_TRUE(intersectEdges(edges, {5, 5, 20, 20}));
    EXPECT_EQ(edges, (SEdges{5, 5, 10, 10}));
    EXPECT_FALSE(intersectEdges(edges, {10, 0, 20, 10}));
}

TEST(Geometry, ExtremeRectanglesClipWithoutOverflow) {
    SRect wide{5, -7, kIntMax, kIntMax};
    EXPECT_TRUE(clipRectToSize(wide, {10, 10}));
    EXPECT_EQ(wide, (SRect{5, 0, 5, 10}));
    SRect negative{-5, 0, kIntMin, 5};
    EXPECT_FALSE(clipRectToSize(negative, {10, 10}));
    EXPECT_FALSE(rectInsideSize({kIntMax, 0, 2, 1}, {10, 10}));
    // Only the sign is checked: the gap is 2^32 - 1 on each axis, and its square no longer fits a
    // signed 64-bit integer.
    EXPECT_GT(edgesGapSq({kIntMin, kIntMin, kIntMin, kIntMin}, {kIntMax, kIntMax, kIntMax, kIntMax}), 0);
}

TEST(Geometry, BlitClippingKeepsPixelsPaired) {
    using SBlit = std::pair<SPoint, SRect>;
    // Takes copies, which clipBlitRects then trims in place. The sizes are the target's, 20 by 20,
    // and the source's, 10 by 8.
    const auto clipped = [](SPoint at, SRect rect) {
        return clipBlitRects({20, 20}, {10, 8}, at, rect) ? std::optional(SBlit{at, rect}) : std::nullopt;
    };
    // Whatever is cut from the left or top of one side moves the other as well: 3 columns missing
    // in the source shift the target from 10 to 13.
    EXPECT_EQ(clipped({10, 0}, {-3, 0, 8, 4}), (SBlit{{13, 0}, {0, 0, 5, 4}}));
    EXPECT_EQ(clipped({-2, 17}, {1, 1, 50, 50}), (SBlit{{0, 17}, {3, 1, 7, 3}}));
    // Both cuts add up: 2 rows missing in the source and 3 more above the target leave 9 - 5 = 4.
    EXPECT_EQ(clipped({0, -5}, {0, -2, 1, 9}), (SBlit{{0, 0}, {0, 3, 1, 4}}));
    EXPECT_FALSE(clipped({0, 0}, {10, 0, 5, 5}));
    EXPECT_FALSE(clipped({0, 20}, {0, 0, 5, 5}));
    EXPECT_FALSE(clipped({kIntMin, 0}, {kIntMin, 0, kIntMax, 5}));
}

TEST(Geometry, ConversionsFromPoints) {
    EXPECT_EQ(rectFromTwoPoints({5, 5}, {2, 8}), (SRect{2, 5, 3, 3}));
    // Rounds outward with room to spare: 1.25 to 2.5 becomes columns 1 to 3.
    EXPECT_EQ(edgesFToRect(edgesFFromTwoPoints({2.5f, -0.5f}, {1.25f, 3})), (SRect{1, -1, 3, 5}));
    // Floors, but a value 0.005 short of a whole number counts as that number; 0.02 short does
    // not.
    EXPECT_EQ(floatPointToInt({2.995f, -0.005f}), (SPoint{3, 0}));
    EXPECT_EQ(floatPointToInt({2.98f, -0.02f}), (SPoint{2, -1}));
}

TEST(Geometry, GrowingCountsEmptyRectanglesAndFloorsNegatives) {
    SEdges edges;
    edgesAddPoint(edges, {7, 3});
    // Empty edges still count as the origin, so the result starts at 0, 0 instead of at the point.
    EXPECT_EQ(edges, (SEdges{0, 0, 8, 4}));
    SRect rect{5, 5, 2, 2};
    unionRects(rect, {1, 9, 0, 0});
    // The empty rectangle at (1, 9) takes part too, stretching the union to column 0 and row 9.
    EXPECT_EQ(rect, (SRect{0, 5, 7, 5}));
    EXPECT_EQ(alignEdges({-5, 3, 17, 32}, 16), (SEdges{-16, 0, 32, 32}));
}

TEST(Geometry, GapAndSubtraction) {
    EXPECT_EQ(edgesGapSq({0, 0, 10, 10}, {13, 14, 20, 20}), 25);
    EXPECT_EQ(edgesGapSq({13, 0, 20, 5}, {0, 0, 10, 10}), 9);
    // The first argument is taken out of the second. The strips above and below have the full
    // width, those beside it only its own rows, so none overlap.
    EXPECT_THAT(
        subtractEdges({2, 2, 8, 8}, {0, 0, 10, 10}),
        testing::ElementsAre(SEdges{0, 0, 10, 2}, SEdges{0, 2, 2, 8}, SEdges{8, 2, 10, 8}, SEdges{0, 8, 10, 10}));
    EXPECT_TRUE(subtractEdges({0, 0, 10, 10}, {0, 0, 10, 10}).empty());
}

TEST(Geometry, MovingInsideKeepsTheSize) {
    SRect rect{95, -5, 10, 10};
    EXPECT_TRUE(moveRectInside(rect, {0, 0, 100, 100}));
    EXPECT_EQ(rect, (SRect{90, 0, 10, 10}));
    EXPECT_FALSE(moveRectInside(rect, {0, 0, 9, 100}));
    // A failed move leaves the rectangle as it was.
    EXPECT_EQ(rect, (SRect{90, 0, 10, 10}));

    SPoint point{50, 50};
    clampPointToRect(point, {4, 0, 0, 10});
    // With no width there is no last column, so x falls back to the left side; y stops at the last
    // row, 9.
    EXPECT_EQ(point, (SPoint{4, 9}));
}

TEST(Geometry, FittingCentresAndNeverCollapses) {
    // The height is 100 * 100 / 400 = 25, and the margin 75 / 2 is truncated to 37.
    EXPECT_EQ(fitSizeInBox({.box = {100, 100}, .image = {400, 100}}), (SRect{0, 37, 100, 25}));
    // The scaled width would be 0.01 and is raised to 1.
    EXPECT_EQ(fitSizeInBox({.box = {100, 10}, .image = {1, 1000}}), (SRect{49, 0, 1, 10}));
    EXPECT_EQ(fitSizeInBox({.box = {90, 30}, .image = {3, 1}}), (SRect{0, 0, 90, 30}));
    EXPECT_EQ(fitSizeInBoxNoEnlarge({.box = {90, 30}, .image = {3, 1}}), (SRect{43, 14, 3, 1}));
    EXPECT_FALSE(fitSizeInBox({.box = {100, 100}, .image = {5, 0}}));
    EXPECT_FALSE(fitSizeInBoxNoEnlarge({.box = {0, 100}, .image = {5, 5}}));
}

} // namespace
} // namespace pictarelle
