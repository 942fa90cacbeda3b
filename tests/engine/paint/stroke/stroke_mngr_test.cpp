/*
 * Draws strokes through a paint rig and checks how many dabs a segment places, which rectangles it
 * reports and what reaches the image. Most tests call begin, which sets parameters and shape
 * before it starts the stroke and gives the first point, and then dabsTo for later points. State
 * such as the distance to the next dab carries over between segments, so the order of the calls
 * matters. Radii are in hundredths of a pixel, spacing and the minimum size in thousandths of the
 * radius.
 */
#include "support/paint_rig.h"
#include "support/rasters.h"

#include <gtest/gtest.h>

namespace pictarelle {
namespace {

// A hard airbrush without smoothing, on a transparent layer.
class StrokeMngr : public testing::Test {
protected:
    StrokeMngr() {
        rig.target.level = eEngineLevel::PenMethod;
        rig.strokes.setSmoothing(eSmoothing::Raw);
    }

    void begin(const SStrokeParam& params, const SPenSize& size, SStrokePoint point) {
        rig.strokes.setParams(params);
        rig.useShape(CPenShapeObj({.control = {.hardness = 1000}, .size = size}));
        rig.strokes.beginStroke();
        rig.strokes.firstPoint(point, rig.stroke, rig.render, rig.target);
    }

    int dabsTo(SStrokePoint point) {
        rig.strokes.pushPoint(point);
        return rig.strokes.drawSegment(rig.stroke, rig.render, rig.target, setupStrokePlot(rig.stroke, rig.target));
    }

    int alphaAt(int x, int y) const { return alphaOf(rig.image.getPixel(x, y)); }

    CPaintRig rig{TMTC(200, 120)};
};

TEST(Interpolate, DropsTheFirstPressureAndSmoothsOnePointBehind) {
    CInterpolate points;
    points.begin();
    points.push({0, 0, 1});
    points.push({8, 4, 1});
    EXPECT_EQ(points.segmentStart(), (SStrokePoint{0, 0, 0}));
    // The end lies halfway between the last smoothed point and the new one. The first pressure
    // counts as 0, so the pressure is (0 + 1) / 2.
    EXPECT_EQ(points.segmentEnd(), (SStrokePoint{4, 2, 0.5f}));
    points.push({20, 2, 0.5f});
    EXPECT_EQ(points.segmentStart(), (SStrokePoint{4, 2, 0.5f}));
    // The mean of the smoothed (4, 2) and the new (20, 2); the raw points would give (14, 3).
    EXPECT_EQ(points.segmentEnd(), (SStrokePoint{12, 2, 0.5f}));
}

TEST_F(StrokeMngr, SpacesDabsBySizeAndSplitsStepsOfThinPens) {
    struct SCase {
        SStrokeParam params;
        SPenSize size;
        float length;
        int dabs;
    };
    // The default spacing is a tenth of the radius: radius 20 gives steps of 2 pixels and 5 dabs
    // over 10 pixels, while radius 5 would give half a pixel and is held to 1. With substepBelow
    // above the radius of 2, the steps are halved to give 20 dabs.
    const SCase cases[] = {
        {{}, {.radius = 2000}, 10, 5},
        {{}, {.radius = 500}, 10, 10},
        {{}, {.radius = 500}, 0.4f, 1},
        {{}, {.radius = 500}, 0, 0},
        {{.denseBelow = 21}, {.radius = 2000}, 10, 10},
        {{.substepBelow = 3}, {.radius = 200}, 10, 20},
        {{.sizeByPressure = true, .substepBelow = 3}, {.radius = 200, .minimum = 250}, 10, 30},
        {{.spacing = 0}, {.radius = 2000}, 10, 10},
        {{}, {.radius = 0}, 10, 10},
    };
    for (const SCase& test : cases) {
        begin(test.params, test.size, {50, 50, 1});
        // The loop variable is a reference into the array, so the pointer difference is the number
        // of the case.
        EXPECT_EQ(dabsTo({50 + test.length, 50, 1}), test.dabs) << "case " << &test - cases;
    }
}

TEST_F(StrokeMngr, CarriesTheIntervalAcrossSegmentsAndReportsCanvasRectangles) {
    rig.target.offset = {100, 50};
    // The interval is twice the radius of 5, so dabs fall near x = 20 and x = 30, and the segment
    // from 25 to 30 gets none.
    begin({.spacing = 2000}, {.radius = 500}, {20, 20, 1});
    EXPECT_EQ(dabsTo({25, 20, 1}), 1);
    EXPECT_EQ(rig.strokes.getSegmentRect(), (SRect{12, 12, 16, 16}));
    // The target's offset moves the pixels but not the reported rectangles: the dab at (20, 20)
    // lands at (120, 70).
    EXPECT_EQ(alphaAt(120, 70), 255);
    EXPECT_EQ(dabsTo({30, 20, 1}), 0);
    EXPECT_EQ(rig.strokes.getSegmentRect(), (SRect{14, 10, 22, 20}));
    EXPECT_EQ(dabsTo({35, 20, 1}), 1);
    EXPECT_EQ(rig.strokes.getSegmentRect(), (SRect{22, 12, 16, 16}));
    EXPECT_EQ(rig.strokes.getStrokeRect(), (SRect{12, 10, 28, 20}));
}

TEST_F(StrokeMngr, PressurePassesTheCurveAndSetsSizeAndOpacity) {
    // Dabs fall at x = 20.25 and, halfway to a pressure of 0.5 squared, at 100.25.
    rig.stroke.setOpacity(0.8f);
    begin({.sizeByPressure = true, .opacityByPressure = true, .pressureGamma = 200, .spacing = 2000},
          {.radius = 4000, .minimum = 200}, {20, 60, 1});
    EXPECT_EQ(dabsTo({180, 60, 0.5f}), 2);
    EXPECT_EQ(alphaAt(20, 60), 0) << "the first point has no pressure";
    EXPECT_EQ(alphaAt(100, 60), 25) << "0.8 * 0.125 * 255";
    EXPECT_EQ(alphaAt(110, 60), 25) << "the radius is 8 + 32 * 0.125";
    EXPECT_EQ(alphaAt(113, 60), 0);
    // Pressure rises evenly from 0 to 0.25 along the segment, hence the division by 2 for its
    // mean.
    EXPECT_NEAR(rig.stroke.state().travel, 4 * 0.25 * 161 / 2, 0.01);
}

TEST_F(StrokeMngr, PencilTakesTheOpacityTwiceAndOnlyItClearsTheChannel) {
    rig.useMethod(0);
    rig.useShape(CPenShapeObj({.control = {.hardness = 1000}, .size = {.radius = 500}}));
    rig.stroke.setOpacity(0.5f);
    const SRect rect = rig.draw({{20, 20, 1}, {30, 20, 1}, {60, 20, 1}});
    // The channel holds the opacity taken once, 0.5 * 255 cut to 127; the image takes it again and
    // gets 63.
    EXPECT_EQ(rig.coverage.getPixel(45, 20), 127);
    EXPECT_EQ(alphaAt(45, 20), 63);

    rig.render.setModeFields({.pencil = false});
    CStrokeMngr::clearChannel(rig.render, rig.target, rect);
    EXPECT_TRUE(rig.coverage.nonZeroBounds());
    // The last argument clears the channel even when the mode is not the pencil's.
    CStrokeMngr::clearChannel(rig.render, rig.target, rect, true);
    EXPECT_FALSE(rig.coverage.nonZeroBounds());
}

TEST_F(StrokeMngr, WatercolorOfOldLogsFollowsTheStrokesTransparencySwitch) {
    const auto alphaWithLog = [&](int version) {
        // Without this the second run would build up on the first.
        rig.image.fillAll(0);
        rig.target.replaying = true;
        rig.target.logVersion = version;
        rig.render.setMode({.kind = ePenKind::Watercolor});
        begin({.opacityByPressure = true, .spacing = 4000}, {.radius = 1000}, {20, 60, 1});
        dabsTo({100, 60, 1});
        return alphaAt(60, 60);
    };
    // The dab at x = 60 lies halfway between pressure 0 and 1. Version 34 applies
    // opacityByPressure and halves the alpha, version 33 does not.
    EXPECT_EQ(alphaWithLog(34), 44) << "0.35 * 0.5 * 255";
    EXPECT_EQ(alphaWithLog(33), 89) << "0.35 * 255";
}

TEST_F(StrokeMngr, StoredNumbersOutOfRangeAreHeldToWhatCanBeDrawn) {
    const auto draw = [](const SPenShapeParam& shape, uint16_t param, uint8_t kind) {
        CPaintRig painted(randomRaster({60, 60}));
        painted.useMethod(1);
        painted.render.setModeAndParams({.kind = static_cast<ePenKind>(kind), .params = {param, param, param}});
        painted.useShape(CPenShapeObj(shape));
        painted.draw({{10, 10, 1}, {30, 30, 1}, {50, 40, 1}});
        return painted.image;
    };
    // Wild values must paint like their tame partners: an unknown curve like Linear, 65535 like
    // 1000, a size member of 0 like 10, and method parameters of 65535 like 100.
    const SPenShapeParam wild{{eProfileCurve{99}, 500, 65535}, {900, 0, 450, 65535}};
    const SPenShapeParam tame{{eProfileCurve::Linear, 500, 1000}, {900, 10, 450, 1000}};
    for (uint8_t kind = 0; kind <= 6; ++kind) EXPECT_TRUE(samePixels(draw(wild, 65535, kind), draw(tame, 100, kind)));
    // An unknown kind and an enormous radius leave the raster as it was. The comparison relies on
    // randomRaster giving the same pixels for the same size.
    EXPECT_TRUE(samePixels(draw(tame, 100, 7), randomRaster({60, 60})));
    EXPECT_TRUE(samePixels(draw({.size = {.radius = kIntMax}}, 100, 4), randomRaster({60, 60})));
}

} // namespace
} // namespace pictarelle
