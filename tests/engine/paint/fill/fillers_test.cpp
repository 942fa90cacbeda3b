/*
 * Checks the fillers of rectangles, polygons and ellipses by the coverage they write, mostly as
 * exact bytes. A filler is made for the size of a layer, is given its shape, which it may refuse,
 * and then fills either a plain channel or the image of a paint target. The helper filled takes
 * the first way and returns a fresh channel, so what it shows comes from that one fill. Coverage
 * is rounded down: a half is 127 and an eighth is 31.
 */
#include "engine/paint/fill/ellipse_filler.h"
#include "engine/paint/fill/polygon_filler.h"
#include "engine/paint/paint_target.h"
#include "engine/paint/stroke/stroke.h"
#include "engine/paint/tone/tone_mngr.h"
#include "support/rasters.h"

#include <gmock/gmock.h>

#include <numbers>
#include <numeric>
#include <random>

namespace pictarelle {
namespace {

using testing::ElementsAre;

TChannel filled(const CFillMngr& filler, SSize size, float opacity = 1) {
    TChannel channel(size);
    filler.fill(channel, 255, opacity);
    return channel;
}

std::vector<uint8_t> rowOf(const TChannel& channel, int y) {
    return {channel.row(y).begin(), channel.row(y).end()};
}

// The area in whole pixels, where partly covered ones count by their share.
double areaOf(const TChannel& channel) {
    return std::accumulate(channel.pixels().begin(), channel.pixels().end(), 0.0) / 255;
}

TEST(RectFiller, IncludesThePixelsOfBothCorners) {
    CRectFiller filler({10, 10});
    // The corners may come in any order. Columns 2 to 5 and rows 3 to 7 are filled, so the size is
    // 4 x 5 and not 3 x 4.
    ASSERT_TRUE(filler.setRect({5, 3}, {2, 7}));
    EXPECT_EQ(filler.getBounds(), (SRect{2, 3, 4, 5}));
    TChannel expected(10, 10);
    expected.fillRect({2, 3, 4, 5}, 255);
    EXPECT_TRUE(samePixels(filled(filler, {10, 10}), expected));
}

TEST(RectFiller, CoversEdgePixelsInPartAndIsCutToTheLayer) {
    CRectFiller filler({4, 3});
    ASSERT_TRUE(filler.setRect({0.5F, 0.75F}, {1.25F, 1.5F}));
    // The pixel at the second corner is included, so the shape ends at (2.25, 2.5). The columns
    // are covered by 0.5, 1 and 0.25 and the rows by 0.25, 1 and 0.5, and the two are multiplied:
    // 255 * 0.5 * 0.25 gives 31.
    EXPECT_TRUE(samePixels(filled(filler, {4, 3}), channelOf({{31, 63, 15, 0}, {127, 255, 63, 0}, {63, 127, 31, 0}})));

    ASSERT_TRUE(filler.setRect({-9.5F, 2}, {99, 99}));
    // The channel is one column wider than the filler's layer, and that column must stay empty.
    EXPECT_TRUE(samePixels(filled(filler, {5, 3}, 0.5F),
                           channelOf({{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {127, 127, 127, 127, 0}})));
}

TEST(Fillers, PaintWithTheStrokeThroughItsToneAndTheAlphaLock) {
    CToneMngr tones;
    // The pattern opens every other column, so of the three pixels the middle one stays clear. The
    // others get half of 255 as alpha, 0x7F.
    tones.select(tones.addPatternFromChannel(channelOf({{255, 0}})));
    TStroke stroke;
    stroke.setColor(0x336699);
    stroke.setOpacity(0.5F);
    stroke.setUseTone(true);
    TMTC image(3, 1);
    SPaintTarget target{.image = &image, .size = image.size(), .tones = &tones};
    CRectFiller filler(target.size);
    filler.setRect({0, 0}, {3, 1});
    EXPECT_EQ(filler.fill(stroke, target), 1);
    EXPECT_TRUE(samePixels(image, rasterOf({{0x7F336699, 0, 0x7F336699}})));

    // A second fill at half opacity would raise the alpha if it were not locked.
    target.alphaLocked = true;
    filler.fill(stroke, target);
    EXPECT_EQ(alphaOf(image.getPixel(0, 0)), 0x7F);
}

TEST(PolygonFiller, ShallowEdgesFadeInOverSeveralPixels) {
    // The first row's centre line meets the edges, whose slopes are 4 and -4, at 2 and 14. The right ramp begins
    // one pixel past the span.
    CPolygonFiller filler({16, 2});
    ASSERT_TRUE(filler.setPoints(std::vector<SPointF>{{0, 0}, {16, 0}, {8, 2}}));
    // A slope of 4 spreads the fade over four pixels, whose centres lie at 1/8, 3/8, 5/8 and 7/8
    // of it: 31, 95, 159 and 223. On the right the 31 would belong to pixel 14, outside the span.
    EXPECT_THAT(rowOf(filled(filler, {16, 2}), 0),
                ElementsAre(0, 0, 31, 95, 159, 223, 255, 255, 255, 255, 255, 223, 159, 95, 0, 0));
}

TEST(PolygonFiller, TheOrderOfLevelVerticesDecidesBetweenEdgesThatMeetOnACentreLine) {
    // An upright edge and one of slope 4 cross at x = 8. The sort puts the later vertex first, so the left span fades.
    CPolygonFiller filler({16, 1});
    // The first four points are the right-hand piece with its upright edge, and the last four are
    // the left-hand one. Its edge from (6, 0) reaches x = 6 + 4 * 0.5 = 8 on the centre line. The
    // order of the points is part of the test and must not be tidied.
    ASSERT_TRUE(
        filler.setPoints(std::vector<SPointF>{{8, 0}, {8, 1}, {16, 1}, {16, 0}, {6, 0}, {10, 1}, {0, 1}, {0, 0}}));
    EXPECT_THAT(rowOf(filled(filler, {16, 1}), 0),
                ElementsAre(255, 255, 255, 255, 255, 223, 159, 95, 255, 255, 255, 255, 255, 255, 255, 255));
}

TEST(PolygonFiller, FillsByTheEvenOddRuleAlsoFromAboveTheLayer) {
    // Two overlapping squares in one outline.
    const std::vector<SPointF> outline{{0, -3}, {4, -3}, {4, 2}, {0, 2}, {0, -3}, {2, -3},
                                       {2, 3},  {6, 3},  {6, 1}, {2, 1}, {2, -3}};
    // The outline runs along x = 2 both down and up between the rows -3 and 1, which cancels out.
    // What remains is a square over columns 2 to 5 and rows 1 and 2, and in row 1 it empties the
    // two columns that it shares with the first.
    CPolygonFiller filler({7, 4});
    ASSERT_TRUE(filler.setPoints(outline));
    EXPECT_TRUE(samePixels(filled(filler, {7, 4}), channelOf({{255, 255, 255, 255, 0, 0, 0},
                                                              {255, 255, 0, 0, 255, 255, 0},
                                                              {0, 0, 255, 255, 255, 255, 0},
                                                              {0, 0, 0, 0, 0, 0, 0}})));
}

TEST(Ellipse, CrossesTheRowsOfACircleAndIsOrderedIntoAnOutline) {
    const std::vector<SPointF> crossings = traceEllipse3({5, 10}, {15, 10}, {10, 5});
    // The circle has centre (10, 10) and radius 5. Rows 6 to 14 are crossed twice, and rows 5 and
    // 15 are only touched and count once: 18 + 2 = 20.
    ASSERT_EQ(crossings.size(), 20U);
    const std::vector<SPoint> outline = crossingsToPoints(orderEllipseOutline(crossings));
    EXPECT_THAT(std::vector(outline.begin(), outline.begin() + 3),
                ElementsAre(SPoint{10, 5}, SPoint{7, 6}, SPoint{6, 7}));
    // The outline goes down the left side, so index 10 is the lowest point, and comes back up on
    // the right.
    EXPECT_EQ(outline[10], (SPoint{10, 15}));
    EXPECT_EQ(outline[11], (SPoint{13, 14}));
    EXPECT_EQ(outline.back(), (SPoint{13, 6}));

    // Half a pixel lower, no row touches the top. The ten rows 6 to 15 give 20 crossings, and the
    // first point is repeated to close the outline.
    const std::vector<SPointF> blunt = orderEllipseOutline(traceEllipse3({5, 10.5F}, {15, 10.5F}, {10, 5.5F}));
    EXPECT_EQ(blunt.size(), 21U);
    EXPECT_EQ(blunt.front(), blunt.back());

    // Three points on one line, or a diameter of no length, do not define an ellipse.
    EXPECT_FALSE(solveEllipse3({0, 0}, {4, 4}, {9, 9}));
    EXPECT_FALSE(solveEllipse3({1, 1}, {1, 1}, {9, 0}));
}

TEST(Ellipse, ATiltedOneHasItsDiameterForMajorAxis) {
    // The half axes are (40, 30) and (-6, 8).
    const std::vector<SPointF> crossings = traceEllipse3({-40, -30}, {40, 30}, {-6, 8});
    // The ellipse reaches about 31.05 above and below its centre, so it crosses 63 rows and 126
    // points are expected. The check then turns each point into the axes (0.8, 0.6) and (-0.6,
    // 0.8) with the half lengths 50 and 10.
    ASSERT_GT(crossings.size(), 120U);
    for (const SPointF& point : crossings)
        EXPECT_NEAR(std::hypot((point.x * 0.8 + point.y * 0.6) / 50, (point.y * 0.8 - point.x * 0.6) / 10), 1, 1e-4);
}

TEST(EllipseFiller, FillsTheInscribedEllipseAndItsRuleMattersOnlyWhenClipped) {
    const auto ellipse = [](SSize layer, eEllipseRule rule) {
        CEllipseFiller filler(layer, rule);
        // Both corner pixels count, so the rectangle is 80 x 40 and the half axes are 40 and 20.
        EXPECT_TRUE(filler.setRect({2, 2}, {81, 41}));
        return filled(filler, layer);
    };
    const TChannel whole = ellipse({90, 50}, eEllipseRule::FullRect);
    EXPECT_NEAR(areaOf(whole), std::numbers::pi * 40 * 20, 75);
    EXPECT_EQ(whole.nonZeroBounds(), (SEdges{2, 3, 82, 42}));
    EXPECT_TRUE(samePixels(ellipse({90, 50}, eEllipseRule::ClippedRect), whole));

    // FullRect on a small layer must give exactly the part cut out of the whole ellipse, whereas
    // ClippedRect gives another shape.
    TChannel part(50, 25);
    part.copyFrom(whole);
    EXPECT_TRUE(samePixels(ellipse({50, 25}, eEllipseRule::FullRect), part));
    EXPECT_FALSE(samePixels(ellipse({50, 25}, eEllipseRule::ClippedRect), part));
}

TEST(Fillers, NeverPaintOutsideTheirBounds) {
    constexpr SSize kLayer{24, 24};
    std::mt19937 random(1);
    for (int round = 0; round < 600; ++round) {
        // Odd rounds use whole coordinates, where vertices often share a row, and even ones use
        // sixteenths. Both range from -8 to just under 32, so shapes reach past the layer of 24 on
        // each side.
        const unsigned steps = round % 2 ? 1 : 16;
        const auto coordinate = [&] { return static_cast<float>(random() % (40 * steps)) / steps - 8; };
        std::vector<SPointF> points(5);
        for (SPointF& point : points) point = {coordinate(), coordinate()};
        CEllipseFiller ellipse(kLayer, eEllipseRule::FullRect);
        CPolygonFiller polygon(kLayer);
        ellipse.setRect(points[0], points[1]);
        polygon.setPoints(points);
        for (const CFillMngr* filler : std::initializer_list<CFillMngr*>{&ellipse, &polygon}) {
            // The channel is larger than the layer, so paint beyond the layer would show as well.
            // Clearing the reported bounds must leave nothing.
            TChannel channel = filled(*filler, {32, 32});
            channel.fillRect(filler->getBounds(), 0);
            ASSERT_FALSE(channel.nonZeroBounds()) << "round " << round;
        }
    }
}

TEST(Fillers, RefuseShapesThatMissTheLayerOrHaveWildPoints) {
    CRectFiller rect({8, 8});
    CEllipseFiller ellipse({8, 8}, eEllipseRule::FullRect);
    CPolygonFiller polygon({8, 8});
    for (const SPointF wild : {SPointF{NAN, 0}, SPointF{0, INFINITY}, SPointF{1e9F, 4}}) {
        EXPECT_FALSE(rect.setRect({1, 1}, wild));
        EXPECT_FALSE(ellipse.setRect(wild, {1, 1}));
        // A polygon drops its wild points. Here two are left, too few for an area, while the next
        // outline keeps the 4 x 4 square and its area of 16.
        EXPECT_FALSE(polygon.setPoints(std::vector<SPointF>{{0, 0}, wild, {4, 4}}));
        ASSERT_TRUE(polygon.setPoints(std::vector<SPointF>{{0, 0}, {4, 0}, wild, {4, 4}, {0, 4}}));
        EXPECT_EQ(areaOf(filled(polygon, {8, 8})), 16);
    }
    EXPECT_FALSE(polygon.setPoints(std::vector<SPointF>{{9, 0}, {20, 0}, {9, 5}}));
    TChannel channel(8, 8);
    // The refused outline also replaces the square accepted before it, so there is nothing left to
    // paint.
    EXPECT_EQ(polygon.fill(channel, 255, 1), 0);

    // The layer lies near the centre of this huge ellipse, so its 64 pixels must be fully covered
    // despite the large numbers.
    ASSERT_TRUE(ellipse.setRect({-32000, -32000}, {32000, 32000}));
    EXPECT_EQ(areaOf(filled(ellipse, {8, 8})), 64);
}

} // namespace
} // namespace pictarelle
