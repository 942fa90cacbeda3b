/*
 * Checks the two ways an outline loses points: appendOutlinePoint drops them one at a time while a
 * list grows, and thinOutline cuts a finished list down towards a limit. Small tables state the
 * exact points that must be left. Long generated outlines are judged by measure instead: how far
 * the original points lie from what is left, or whether the filled pixels stay the same.
 */
#include "engine/paint/fill/outline_points.h"
#include "engine/paint/fill/polygon_filler.h"
#include "support/rasters.h"

#include <gmock/gmock.h>

#include <cmath>
#include <numbers>
#include <random>

namespace pictarelle {
namespace {

using testing::ElementsAreArray;

// As many as an event holds.
constexpr size_t kMost = 65535;

// Feeds the points in one at a time because appendOutlinePoint sees only the list so far. A point
// that was stored on arrival can be taken out again once a later point shows that it lay on a
// straight run.
std::vector<SPointF> appended(const std::vector<SPointF>& passed) {
    std::vector<SPointF> points;
    for (const SPointF point : passed) appendOutlinePoint(points, point);
    return points;
}

// Projects the point onto the segment and clamps `t` to its ends, so a point beyond an end is
// measured to that end. For (5, 3) and the segment (0, 0) to (1, 0), `t` is 5, becomes 1, and the
// distance is hypot(4, 3) = 5. A segment of no length would divide by zero, so `t` is 0 there and
// the distance is that to its start.
double distanceToSegment(SPointF point, SPointF start, SPointF end) {
    const double ax = end.x - start.x, ay = end.y - start.y;
    const double px = point.x - start.x, py = point.y - start.y;
    const double length = ax * ax + ay * ay;
    const double t = length > 0 ? std::clamp((px * ax + py * ay) / length, 0.0, 1.0) : 0;
    return std::hypot(px - t * ax, py - t * ay);
}

// How far the farthest of the points lies from the outline, which is made of some of them in their order.
double farthestFrom(const std::vector<SPointF>& outline, const std::vector<SPointF>& points) {
    double farthest = 0;
    // `corner` is the start of the outline's segment that the current point belongs to. This needs
    // an outline that begins with the first of the points, which the thinning test checks on its
    // own.
    size_t corner = 0;
    for (const SPointF point : points) {
        // Steps on before measuring, so a kept point is compared with the segment that starts at
        // it and adds 0. Once the last corner is reached no segment is left, and nothing more is
        // measured.
        if (corner + 1 < outline.size() && point == outline[corner + 1]) ++corner;
        if (corner + 1 < outline.size())
            farthest = std::max(farthest, distanceToSegment(point, outline[corner], outline[corner + 1]));
    }
    return farthest;
}

// An outline that setPoints refuses leaves the channel as it was constructed.
TChannel filled(std::span<const SPointF> points) {
    CPolygonFiller filler({100, 80});
    TChannel channel(100, 80);
    if (filler.setPoints(points)) filler.fill(channel, 255, 1);
    return channel;
}

struct SAppendCase {
    const char* name;
    std::vector<SPointF> passed, kept;
};

// The fractions are powers of two or sums of them, except for 0.001, so the sloping run is exactly
// straight in floats. In the turn back, (4, 0) is in line with its neighbours but is the farthest
// point reached, so dropping it would shorten the outline; (1, 0) merely lies on the way to (0,
// 0).
const SAppendCase kAppendCases[]{
    {"repeats", {{1, 1}, {1, 1}, {5, 1}, {5, 1}, {5, 4}}, {{1, 1}, {5, 1}, {5, 4}}},
    {"a straight run keeps its ends", {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {3, 4}}, {{0, 0}, {3, 3}, {3, 4}}},
    {"fractions on a slope", {{0, 0}, {0.5F, 0.25F}, {1, 0.5F}, {3, 1.5F}, {3, 0}}, {{0, 0}, {3, 1.5F}, {3, 0}}},
    {"a turn back is a corner", {{2, 0}, {3, 0}, {4, 0}, {1, 0}, {0, 0}}, {{2, 0}, {4, 0}, {0, 0}}},
    {"the first point stays", {{5, 5}, {6, 5}, {7, 5}}, {{5, 5}, {7, 5}}},
    {"a point just off the line stays", {{0, 0}, {1, 0.001F}, {2, 0}}, {{0, 0}, {1, 0.001F}, {2, 0}}},
};

TEST(OutlinePoints, AppendingDropsOnlyPointsThatDoNotShapeTheLine) {
    for (const SAppendCase& test : kAppendCases) {
        SCOPED_TRACE(test.name);
        EXPECT_THAT(appended(test.passed), ElementsAreArray(test.kept));
    }
}

// A hand that trembles around a circle.
std::vector<SPointF> trembling(size_t count, float tremble) {
    std::vector<SPointF> points;
    // Odd points lie `tremble` farther out than even ones. With 70000 points on a radius of 30,
    // neighbours are only about 0.0027 pixels apart along the circle, so the zigzag outweighs the
    // curve.
    for (size_t i = 0; i < count; ++i) {
        const double angle = 2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(count);
        const double radius = 30 + (i % 2 == 0 ? 0 : tremble);
        points.push_back(
            {static_cast<float>(50 + radius * std::cos(angle)), static_cast<float>(40 + radius * std::sin(angle))});
    }
    return points;
}

TEST(OutlinePoints, ThinningMovesTheOutlineAsLittleAsWillDoAndLessThanAQuarterPixel) {
    // Each tremble comes with its own bound on the shift. The small one has to be thinned within
    // 1/32 pixel, so going straight to a tolerance of a quarter pixel would not be good enough.
    for (const auto& [tremble, shift] : {std::pair{0.01F, 1.0 / 32}, {0.125F, 0.25}}) {
        SCOPED_TRACE(tremble);
        const std::vector<SPointF> all = trembling(70000, tremble);
        std::vector<SPointF> points = all;
        // A limit equal to the size is already met, so not a single point may change.
        thinOutline(points, all.size());
        EXPECT_EQ(points, all);

        thinOutline(points, kMost);
        EXPECT_LE(points.size(), kMost);
        EXPECT_EQ(points.front(), all.front());
        EXPECT_EQ(points.back(), all.back());
        EXPECT_LT(farthestFrom(points, all), shift);
    }
}

TEST(OutlinePoints, AStraightRunIsShortenedOnlyWhereThereAreTooManyPoints) {
    const std::vector<SPointF> run{{0, 0}, {1, 1}, {1, 1}, {2, 2}, {2, 5}};
    std::vector<SPointF> points = run;
    thinOutline(points, run.size());
    EXPECT_EQ(points, run);
    // One point too many sets off the removal of both the repeat and the point on the straight
    // run, so the result has 3 points although 4 were allowed.
    thinOutline(points, run.size() - 1);
    EXPECT_THAT(points, ElementsAreArray(std::vector<SPointF>{{0, 0}, {2, 2}, {2, 5}}));
}

// The limit gives way to the shape: 70000 points stay although 65535 were asked for, because each
// corner stands out by more than may be given up. A caller that depends on the limit has to check
// the size afterwards.
TEST(OutlinePoints, CornersAQuarterPixelApartStay) {
    std::vector<SPointF> points = trembling(70000, 0.6F);
    thinOutline(points, kMost);
    EXPECT_EQ(points.size(), 70000);
}

// A pointer's path in whole steps of the view at a zoom: around a blob, or wandering over itself.
std::vector<SPointF> pointerPath(std::mt19937& random, float scale, bool wandering) {
    std::uniform_real_distribution<double> wobble(0.5, 1.5);
    std::uniform_int_distribution<int> heading(0, 7);
    const double a = wobble(random), b = wobble(random);
    std::vector<SPointF> path;
    SPoint view{}, step{};
    for (int i = 0; i <= 3000; ++i) {
        if (wandering) {
            // A step is kept for nine moves, which gives the straight runs that appending can
            // shorten. Each part is -1, 0 or 1, so the pointer may also stand still, and nothing
            // keeps the path inside the raster.
            if (i % 9 == 0) step = {heading(random) % 3 - 1, heading(random) % 3 - 1};
            view = view + step;
        } else {
            const double t = 2 * std::numbers::pi * i / 3000;
            // The factor stays between 0.45 and 1.55, so the blob reaches about 11 to 39 pixels
            // from (50, 40) and fits the 100 by 80 raster.
            const double r = 25 * scale * (1 + 0.3 * b * std::sin(3 * a * t) + 0.1 * std::cos(5 * t));
            view = {static_cast<int>(std::lround(r * std::cos(t))), static_cast<int>(std::lround(r * std::sin(t)))};
        }
        // Whole view steps divided by 1, 8 or 0.5 are exact in floats, so points on a straight run
        // are exactly in line.
        const SPointF point{50 + view.x / scale, 40 + view.y / scale};
        // Repeats are left out here, so a shorter `kept` list in the test proves that points on
        // straight runs were dropped.
        if (path.empty() || path.back() != point) path.push_back(point);
    }
    return path;
}

TEST(OutlinePoints, DroppedPointsLeaveTheFilledPixels) {
    std::mt19937 random(5);
    for (const float scale : {1.F, 8.F, 0.5F}) {
        for (const bool wandering : {false, true}) {
            for (int round = 0; round < 20; ++round) {
                const std::vector<SPointF> all = pointerPath(random, scale, wandering);
                const std::vector<SPointF> kept = appended(all);
                ASSERT_LT(kept.size(), all.size());
                ASSERT_TRUE(samePixels(filled(kept), filled(all))) << scale << (wandering ? " wandering" : " round");
            }
        }
    }
}

} // namespace
} // namespace pictarelle
