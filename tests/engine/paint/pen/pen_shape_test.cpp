/*
 * Builds pen tips and compares their values, areas and sizes with geometry worked out by hand,
 * then checks the shape object that supplies image tips. A profile map turns distance from the
 * centre into a level; CPenShape combines it with a round, elliptical or image outline into a
 * grid, which tipValueAt reads at an offset from the dab's centre. New options count from the next
 * build on, so the tests rebuild after each change. One CPenShape is reused on purpose, to show
 * that no grid is taken for another.
 */
#include "engine/paint/pen/pen_shape.h"
#include "engine/paint/pen/pen_shape_obj.h"
#include "engine/paint/pen/tip_geometry.h"
#include "support/allocation_failure.h"
#include "support/rasters.h"

#include <gtest/gtest.h>

#include <numbers>

namespace pictarelle {
namespace {

CPenShapeObj imageShape(const TChannel& image) {
    CPenShapeObj shape;
    EXPECT_TRUE(shape.setImageFromChannel(image, true));
    return shape;
}

// Anti-aliased, and at full level up to its edge.
class HardTip : public testing::Test {
protected:
    HardTip() {
        tip.setAntiAlias(true);
        tip.setProfile({.hardness = 1000});
    }

    double at(float dx, float dy) const { return tip.tipValueAt(floatToFix(dx), floatToFix(dy)) / double{kFullLevel}; }

    // Over the pixels of a dab whose centre has that fraction.
    double area(SPointF fraction = {0.5f, 0.5f}) const {
        // Each pixel's centre is measured from the dab's centre, so a fraction of 0.5 gives whole
        // offsets. The sum reaches 40 pixels each way; a larger tip would be cut off.
        double sum = 0;
        for (int y = -40; y < 40; ++y)
            for (int x = -40; x < 40; ++x)
                sum += at(static_cast<float>(x) + 0.5f - fraction.x, static_cast<float>(y) + 0.5f - fraction.y);
        return sum;
    }

    CPenShape tip;
};

TEST(GradeMap, FollowsItsCurveBetweenHardnessAndFloor) {
    const std::array<double, 7> halfway{0.8660, 0.75, 0.5, 0.5, 0.3, 0.1340, 0.5};
    CGradeMapObj map(5);
    for (size_t curve = 0; curve < halfway.size(); ++curve) {
        map.setControl({static_cast<eProfileCurve>(curve), 500, 200});
        EXPECT_EQ(map.levels()[2], kFullLevel);
        // Of five levels, index 2 is where the hardness of 50 % ends and index 4 is the rim, so
        // index 3 lies halfway down the curve. The first curve gives 0.2 + 0.8 * 0.866 = 0.893.
        EXPECT_NEAR(map.levels()[3] / double{kFullLevel}, 0.2 + 0.8 * halfway[curve], 1e-4) << curve;
        EXPECT_NEAR(map.levels()[4], 51 << 16, 1);
    }
}

TEST(GradeMap, GraphIsHighestInTheMiddle) {
    const CGradeMapObj map(2048);
    TMTC image(6, 4);
    EXPECT_TRUE(drawProfileGraph(map, image, {0, 0, 6, 4}, 1));
    EXPECT_TRUE(
        samePixels(image, rasterOf({{0, 0, 1, 1, 0, 0}, {0, 0, 1, 1, 0, 0}, {0, 1, 1, 1, 1, 0}, {0, 1, 1, 1, 1, 0}})));

    // Three columns are needed for two empty ends and a peak; a box of two is refused.
    TMTC narrow(3, 1);
    EXPECT_FALSE(drawProfileGraph(map, narrow, {0, 0, 2, 1}, 1));
    EXPECT_FALSE(drawProfileGraph(map, narrow, {1, 0, 3, 1}, 1));
    EXPECT_TRUE(drawProfileGraph(map, narrow, {0, 0, 3, 1}, 1));
    EXPECT_TRUE(samePixels(narrow, rasterOf({{0, 1, 0}})));
}

TEST(TipGeometry, RimPixelsGetTheAreaInsideTheTangent) {
    EXPECT_NEAR(diskCoverage({6, 0}, 6, 5.75f), 0.25, 1e-6);
    EXPECT_NEAR(diskCoverage({3, -4}, 5, 5), 0.5, 1e-6);
    // The tangent cuts off a corner. Along (0.6, 0.8) the pixel reaches 0.5 * (0.6 + 0.8) = 0.7
    // inward and the rim lies 0.4 inward, which leaves a triangle 0.3 deep. The next case is its
    // complement.
    EXPECT_NEAR(diskCoverage({-3, 4}, 5, 4.6f), 0.3 * 0.3 / (2 * 0.6 * 0.8), 1e-5);
    EXPECT_NEAR(diskCoverage({4, 3}, 5, 5.4f), 1 - 0.3 * 0.3 / (2 * 0.6 * 0.8), 1e-5);
}

TEST_F(HardTip, RoundRadiusIsQuantisedAndSmallTipsAreOversampled) {
    struct SCase {
        float radius;
        float quantised;
        int oversample;
    };
    // Radii are rounded down in steps that grow with the size: 0.1 to 1/16, 2.4 to 19/8, 7.3 to
    // 29/4 and 13.4 to 13. The area below is that of the last case.
    for (const SCase& test : {SCase{0.1f, 0.0625f, 2},
                              {1, 1, 3},
                              {2.4f, 2.375f, 5},
                              {2.9f, 2.875f, 4},
                              {7.3f, 7.25f, 2},
                              {12.3f, 12, 2},
                              {13.4f, 13, 1}}) {
        ASSERT_TRUE(tip.buildRound(floatToFix(test.radius)));
        EXPECT_EQ(tip.halfSize().width, floatToFix(test.quantised));
        EXPECT_EQ(tip.oversample(), test.oversample) << test.radius;
    }
    EXPECT_NEAR(area(), std::numbers::pi * 13 * 13, 1);
    // A radius that is too large is refused and leaves an empty tip, not the previous one.
    EXPECT_FALSE(tip.buildRound(intToFix(513)));
    EXPECT_EQ(area(), 0);
}

TEST_F(HardTip, ProfileAndOptionsReshapeACachedGrid) {
    const auto halfwayOut = [&] { return tip.buildRound(intToFix(20)) ? at(10, 0) : -1; };
    EXPECT_EQ(halfwayOut(), 1);
    tip.setProfile({});
    EXPECT_NEAR(halfwayOut(), 0.5, 0.001);
    tip.setUseProfile(false);
    EXPECT_EQ(halfwayOut(), 1);
    EXPECT_EQ(at(19, 19), 0);
    // Without anti-aliasing or a profile the round tip fills its square: (19, 19) is 26.9 from the
    // centre, beyond the radius of 20, and still full.
    tip.setAntiAlias(false);
    halfwayOut();
    EXPECT_EQ(at(19, 19), 1);
}

TEST_F(HardTip, CentredAndPlacedEllipsesLieTheSameWay) {
    const auto expectLeaningEllipse = [&](SPointF fraction) {
        EXPECT_NEAR(area(fraction), std::numbers::pi * 30 * 6, 5);
        // The point lies 25.6 out at 30.6 degrees, close to the long axis of 30. The mirrored
        // point below is far outside the short half axis, which is 20 % of 30 = 6.
        EXPECT_EQ(at(22, -13), 1);
        EXPECT_EQ(at(22, 13), 0);
    };
    ASSERT_TRUE(tip.buildEllipse(intToFix(30), 20, 30));
    expectLeaningEllipse({0.5f, 0.5f});
    for (const bool scanAlongY : {false, true}) {
        ASSERT_TRUE(tip.buildPlacedEllipse({floatToFix(-7.75f), floatToFix(3.625f)}, scanAlongY, intToFix(30), 20, 30));
        expectLeaningEllipse({0.25f, 0.625f});
    }
}

TEST_F(HardTip, PlacedTipsAreSmoothAlongTheirScanOnly) {
    const SPoint center{floatToFix(5.75f), floatToFix(9.5f)};
    ASSERT_TRUE(tip.buildPlacedRound(center, false, intToFix(2)));
    // The disc runs from 3.75 to 7.75. This pixel covers 3 to 4 and gets 0.25; the one at 1.75
    // covers 7 to 8 and gets 0.75.
    EXPECT_EQ(at(-2.25f, 0), 0.25);
    EXPECT_EQ(at(1.75f, 0), 0.75);
    EXPECT_EQ(at(-0.25f, 2), 0) << "that row's centre line only touches the disc";

    ASSERT_TRUE(tip.buildPlacedRound(center, false, floatToFix(0.375f)));
    // From 5.375 to 6.125 the disc fills 0.625 of one pixel and 0.125 of the next, and so thin a
    // tip has half the strength. Scanned along y, the whole diameter of 0.75 falls into one pixel.
    EXPECT_EQ(at(-0.25f, 0), 0.625 / 2);
    EXPECT_EQ(at(0.75f, 0), 0.125 / 2);
    ASSERT_TRUE(tip.buildPlacedRound(center, true, floatToFix(0.375f)));
    EXPECT_EQ(at(-0.25f, 0), 0.75 / 2);
    EXPECT_EQ(at(0.75f, 0), 0);
}

TEST_F(HardTip, DarkPixelsOfAnImagePaintScaledAndTurned) {
    TChannel image = filledChannel({60, 20}, 255);
    image.fillRect({30, 0, 30, 20}, 51);
    CPenShapeObj shape = imageShape(image);
    ASSERT_TRUE(tip.buildImage(shape, 50));
    // Dark paints: 1 - 51 / 255 = 0.8, and white gives nothing. At 50 % the image is 30 by 10, so
    // a dy of 7 is outside.
    EXPECT_NEAR(at(10, 0), 0.8, 1e-4);
    EXPECT_EQ(at(-10, 0), 0);
    EXPECT_EQ(at(10, 7), 0);

    // Aspect is in tenths of a percent and angle in tenths of a degree. The image becomes 60 by
    // 10, and its dark right half turns toward positive y.
    shape.setSize({.aspect = 500, .angle = 900});
    ASSERT_TRUE(tip.buildImage(shape, 100));
    EXPECT_NEAR(at(3, 25), 0.8, 1e-4);
    EXPECT_EQ(at(7, 25), 0);
    EXPECT_EQ(at(0, -25), 0);
}

TEST_F(HardTip, AGridIsNeverMistakenForAnotherOfTheSameSize) {
    CPenShapeObj shape = imageShape(filledChannel({20, 20}, 0));
    const auto corner = [&](bool built) { return built ? at(9, 9) : -1; };
    EXPECT_EQ(corner(tip.buildImage(shape, 100)), 1);
    // The new image has the same size and scale as the last; the pixels alone differ, so a grid
    // cached by size would still give 1 here.
    shape.setImageFromChannel(filledChannel({20, 20}, 255), true);
    EXPECT_EQ(corner(tip.buildImage(shape, 100)), 0);
    EXPECT_EQ(corner(tip.buildRound(intToFix(100))), 1);
    EXPECT_EQ(corner(tip.buildPlacedRound({}, false, intToFix(2))), 0);
    EXPECT_EQ(corner(tip.buildRound(intToFix(100))), 1);

    const CAllocationFailure noMemory(0, 1);
    // A failed build must not leave behind a grid that the next build takes for its own.
    EXPECT_FALSE(tip.buildRound(intToFix(200)));
    EXPECT_EQ(corner(tip.buildRound(intToFix(100))), 1);
}

TEST(PenShapeObj, AnImagesSizeDecidesItsPercentages) {
    struct SCase {
        SSize image;
        SRange range;
        int percent;
    };
    // The ranges fit a shorter side of at least 4 pixels and a longer one of at most 512, capped
    // at 500 %: 4 / 10 is 40 %, 512 / 1000 is 51 %. Where the two conflict, as for 1 by 1000, the
    // upper limit wins.
    for (const SCase& test : {SCase{{100, 10}, {40, 500}, 100},
                              {{1000, 1000}, {1, 51}, 51},
                              {{2, 2}, {200, 500}, 200},
                              {{1, 1000}, {51, 51}, 51}}) {
        CPenShapeObj shape = imageShape(TChannel(test.image));
        EXPECT_EQ(shape.sizeRange(), test.range);
        EXPECT_EQ(shape.sizePct(), test.percent);
        EXPECT_EQ(shape.getRadiusX100(), test.percent * 100);
        EXPECT_FALSE(shape.setImageSize(test.percent));
        EXPECT_FALSE(shape.setImageSize(test.range.high + 1));
    }
    CPenShapeObj shape;
    EXPECT_FALSE(shape.setImageFromChannel(TChannel(), true));
    EXPECT_FALSE(shape.setImageFromTMTC(TMTC()));
    EXPECT_FALSE(shape.isValid());
}

TEST(PenShapeObj, AssignedImageTipOutlivesItsSourceUnderAnIdOfItsOwn) {
    CPenShapeObj source;
    CPenShapeObj copy;
    EXPECT_FALSE(copy.assign(source));
    ASSERT_TRUE(source.setImageFromTMTC(filledRaster({10, 10}, 0xFF0000)));
    source.setName("red");
    source.setSize({.angle = 300});
    source.setImageSize(250);
    ASSERT_TRUE(copy.assign(source));
    EXPECT_NE(copy.getId(), source.getId());
    EXPECT_EQ(copy.params(), source.params());
    EXPECT_EQ(copy.name(), "");

    // Resetting the source drops its image, while the copy must keep its own size and pixels.
    source.makeDefault();
    EXPECT_FALSE(source.isImageTip());
    EXPECT_EQ(copy.sizePct(), 250);
    // The red is stored as its brightness: 0.299 * 255 = 76.
    EXPECT_EQ(copy.image()->getPixel(3, 3), 76);
    ASSERT_TRUE(copy.assign(source));
    EXPECT_FALSE(copy.isImageTip());
}

} // namespace
} // namespace pictarelle
