/*
 * Fills spans and polygons in 8-bit coverage channels and checks the exact values at their edges.
 * The spans are tested alone first, for what they do to pixels next to them and for clipping. The
 * polygon cases go through one helper that fills a fresh channel, and move from exact small shapes
 * to inputs that strain the edge list and the arithmetic.
 */
#include "engine/core/drawing/polygon.h"
#include "support/rasters.h"

namespace pictarelle {
namespace {

TChannel filledPolygon(SSize size, const std::vector<SPoint>& corners) {
    TChannel channel(size);
    fillPolygonAA(channel, corners);
    return channel;
}

TEST(Span, ClearsThePixelsBesideItUnlessKeepingTheMaximum) {
    TChannel channel = filledChannel({9, 2}, 9);
    // Without keepMax the neighbours 1, 6 and 7 are set to 0, while 0 and 8 keep their 9.
    drawSpanH(channel, 0, {.from = 2, .to = 6});
    drawSpanH(channel, 1, {.from = 2, .to = 6, .keepMax = true});
    // Row 2 lies below the two rows and must be ignored.
    drawSpanH(channel, 2, {.from = 2, .to = 6});
    EXPECT_TRUE(
        samePixels(channel, channelOf({{9, 0, 251, 255, 255, 255, 0, 0, 9}, {9, 9, 251, 255, 255, 255, 9, 9, 9}})));
}

TEST(Span, RunsDownAColumnAndIsClipped) {
    TChannel channel(1, 3);
    // Value and opacity multiply to 200 * 0.5 = 100; the span ends halfway through row 1, which
    // gets 50.
    drawSpanV(channel, 0, {.from = -100000, .to = 1.5f, .value = 200, .opacity = 0.5f});
    EXPECT_TRUE(samePixels(channel, channelOf({{100}, {50}, {0}})));
}

TEST(Polygon, EdgesAreAntiAliasedAndClipped) {
    EXPECT_TRUE(
        samePixels(filledPolygon({7, 5}, {{1, 0}, {9, 2}, {-1, 5}}), channelOf({{0, 227, 163, 99, 35, 0, 0},
                                                                                {139, 255, 255, 255, 255, 227, 163},
                                                                                {235, 255, 255, 255, 255, 255, 199},
                                                                                {255, 255, 247, 167, 95, 15, 0},
                                                                                {147, 71, 0, 0, 0, 0, 0}})));
    // The outline crosses itself in the middle. Both lobes are filled although they run in
    // opposite directions, and the notches above and below stay empty.
    EXPECT_TRUE(
        samePixels(filledPolygon({6, 4}, {{0, 0}, {6, 4}, {6, 0}, {0, 4}}), channelOf({{183, 15, 0, 0, 0, 143},
                                                                                       {255, 255, 99, 59, 227, 255},
                                                                                       {255, 255, 103, 63, 231, 255},
                                                                                       {187, 19, 0, 0, 0, 147}})));
}

TEST(Polygon, RepeatedPointsDoNotMakeAShape) {
    EXPECT_FALSE(filledPolygon({9, 9}, {}).nonZeroBounds());
    // Four points, but only two distinct ones, enclose no area.
    EXPECT_FALSE(filledPolygon({9, 9}, {{0, 0}, {0, 0}, {8, 5}, {8, 5}}).nonZeroBounds());
}

TEST(Polygon, ALassoMayCrossARowThousandsOfTimes) {
    constexpr int kTeeth = 1000;
    std::vector<SPoint> comb;
    // Each tooth is 2 wide with a gap of 2. The links between teeth run at y = 9, below the
    // raster, so row 1 meets 2000 edges.
    for (int left = 0; left < kTeeth * 4; left += 4)
        comb.insert(comb.end(), {{left, 9}, {left, -1}, {left + 2, -1}, {left + 2, 9}});
    const TChannel channel = filledPolygon({kTeeth * 4, 2}, comb);
    for (int left = 0; left < kTeeth * 4; left += 4) {
        // Looks at the second pixel of tooth and gap, away from the edge pixels, whose coverage
        // may be partial.
        ASSERT_EQ(channel.getPixel(left + 1, 1), 255) << left;
        ASSERT_EQ(channel.getPixel(left + 3, 1), 0) << left;
    }
}

TEST(Polygon, CornersMayLieAtTheEndsOfTheIntRange) {
    // The sides are 2^32 - 1 long, more than an int holds, so differences of corners need a wider
    // type.
    const TChannel channel =
        filledPolygon({3, 3}, {{kIntMin, kIntMin}, {kIntMax, kIntMin}, {kIntMax, kIntMax}, {kIntMin, kIntMax}});
    EXPECT_EQ(channel.getPixel(1, 1), 255);
}

} // namespace
} // namespace pictarelle
