/*
 * Checks the two levels of the older stroke engines, first the shapes they draw with and then
 * whole segments for each pen type. The shapes are compared pixel by pixel with coverages worked
 * out by hand. The segment tests share a rig that holds the stroke, its target and the image,
 * layer and coverage it works on; they set a pen type and its options, draw one segment and read
 * back a few pixels or counts.
 */
#include "engine/paint/older/dab_primitives.h"
#include "engine/paint/older/stroke_drawers.h"
#include "support/paint_rig.h"
#include "support/rasters.h"

#include <gtest/gtest.h>

namespace pictarelle {
namespace {

constexpr auto kLevel0 = eEngineLevel::SegmentDrawer;
constexpr auto kLevel1 = eEngineLevel::DabStepper;
// Only the green byte is set, so the colour is the same with red and blue swapped.
constexpr uint32_t kPen = 0x00C800;

// Draws single segments whose ends and pressures are given outright.
class OlderEngine : public testing::Test {
protected:
    OlderEngine() { rig.stroke.setColor(kPen); }

    void fill(uint32_t pixel) {
        rig.image.fillAll(pixel);
        // The layer gets the same pixels because some pens read from it rather than from the
        // image, as the blur test shows.
        rig.layer.loadAllFrom(rig.image);
    }

    void segment(SStrokePoint from, SStrokePoint to) {
        rig.stroke.beginAt(rig.target, from);
        // The later point goes first. Setting both ends directly avoids pushPoint, whose smoothing
        // would move them.
        rig.stroke.setSegment(to, from);
        drawStrokeSegment(rig.stroke, rig.target, setupStrokePlot(rig.stroke, rig.target));
    }

    // Too short for a second dab at either level. The one dab's centre is that of pixel (40, 40).
    uint32_t dabAtPressure(float pressure) {
        segment({40, 40, pressure}, {40.25f, 40, pressure});
        return rig.image.getPixel(40, 40);
    }

    CPaintRig rig{TMTC(100, 80)};
};

TEST(DabPrimitives, SoftDabFallsOffFromItsCentre) {
    TMTC image(12, 1);
    // Pixel 0 has its centre at 0.5, so pixel `x` is `x` away from the dab's centre. Alpha falls
    // evenly over the radius of 10: at a distance of 1 it is 255 * 0.9 = 229.5, cut to 229.
    drawSoftDab(image, CPlotChain().withWriter(eColorWriter::Over), airFalloff(3), {{0.5f, 0.5f}, 10, 1}, 0);
    const std::array<int, 12> alphas{255, 229, 204, 178, 153, 127, 102, 76, 51, 25, 0, 0};
    for (int x = 0; x < 12; ++x) EXPECT_EQ(alphaOf(image.getPixel(x, 0)), alphas[x]) << x;
}

TEST(DabPrimitives, SpansHaveSmoothEndsAndAreClipped) {
    TChannel channel(5, 4);
    // A span is given as its line, centre, half length and, optionally, opacity. Centre 2.5 and
    // half length 0.25 cover 2.25 to 2.75, half of pixel 2, hence 127. In the next row the span
    // runs from -1.25 to 2.25 at half opacity, giving 127, 127 and 31. The last two lie on a row
    // and a column outside the channel and draw nothing.
    channelSpanRow(channel, {}, {0, 2.5, 0.25}, 255);
    channelSpanRow(channel, {}, {1, 0.5, 1.75, 0.5}, 255);
    channelSpanRow(channel, {}, {2, 1.625, 0.375}, 255);
    channelSpanCol(channel, {}, {4, 3.25, 1.5}, 255);
    channelSpanRow(channel, {}, {4, 2, 9}, 255);
    channelSpanCol(channel, {}, {-1, 2, 9}, 255);
    EXPECT_TRUE(samePixels(
        channel, channelOf({{0, 0, 127, 0, 0}, {127, 127, 31, 0, 63}, {0, 191, 0, 0, 255}, {0, 0, 0, 0, 255}})));
}

TEST(DabPrimitives, DiscRowsAreMeasuredAtTheirUpperEdge) {
    TChannel channel(4, 4);
    // Row 1 is measured at y = 1, where the half width is sqrt(1.25² - 1) = 0.75, so the span
    // covers 1.25 to 2.75 and gives 191 twice. Row 3 has the same width, but the disc reaches only
    // 3.25, a quarter into the row, which brings it down to 47. Row 0 is 2 away at its upper edge
    // and stays empty.
    drawDiscRowsChannel(channel, {}, {{2, 2}, 1.25f}, 255);
    EXPECT_TRUE(samePixels(channel, channelOf({{0, 0, 0, 0}, {0, 191, 191, 0}, {63, 255, 255, 63}, {0, 47, 47, 0}})));
}

TEST_F(OlderEngine, HistoryIsSmoothedUnlessAShapeIsDrawnAndBoxesAreEven) {
    rig.usePenType(ePenType::Pen);
    rig.stroke.beginAt(rig.target, {10, 10, 1});
    EXPECT_TRUE(rig.stroke.getStrokeRect().isEmpty());
    rig.stroke.pushPoint({30, 15, 1});
    // Index 1 is the point before the newest. Smoothing moves it halfway to the new point: (10,
    // 10) and (30, 15) give (20, 12.5).
    EXPECT_EQ(rig.stroke.getPoint(1), (SStrokePoint{20, 12.5f, 0.5f}));
    rig.stroke.updateBoxes();
    rig.stroke.setNoSmoothing(true);
    rig.stroke.pushPoint({0, 0, 0});
    EXPECT_EQ(rig.stroke.getPoint(1), (SStrokePoint{30, 15, 1}));
    rig.stroke.updateBoxes();
    // Boxes are given as x, y, width and height. This one surrounds the piece from (20, 12.5) to
    // (30, 15); the newest point, (0, 0), is not in it yet. The stroke's box also takes in the
    // piece before.
    EXPECT_EQ(rig.stroke.getSegmentRect(), (SRect{16, 8, 18, 10}));
    EXPECT_EQ(rig.stroke.getStrokeRect(), (SRect{6, 6, 28, 12}));
}

TEST_F(OlderEngine, StepsAndDabsFollowTypeAndSize) {
    struct SCase {
        eEngineLevel level;
        ePenType type;
        float width;
        float length;
        int steps;
        int dabs;
    };
    // The segment drawer counts steps but no dabs, and takes one step even for no length, where
    // the dab stepper takes none. There, wide pens place fewer dabs than they take steps. The type
    // 9 has neither.
    const SCase cases[] = {
        {kLevel0, ePenType::Pen, 1, 10, 22, 0},        {kLevel0, ePenType::Eraser, 2.5f, 10, 22, 0},
        {kLevel0, ePenType::Watercolor, 1, 10, 11, 0}, {kLevel0, ePenType::Blur, 5, 0, 1, 0},
        {kLevel1, ePenType::Pen, 1, 10, 20, 20},       {kLevel1, ePenType::Pen, 7.5f, 10, 10, 10},
        {kLevel1, ePenType::Pen, 15, 10, 10, 4},       {kLevel1, ePenType::Airbrush, 30, 11, 11, 3},
        {kLevel1, ePenType::Airbrush, 30, 0, 0, 0},    {kLevel1, ePenType{9}, 30, 10, 0, 0},
    };
    for (const SCase& test : cases) {
        rig.usePenType(test.type, test.level);
        rig.stroke.setWidth(test.width);
        segment({20, 20, 1}, {20 + test.length, 20, 1});
        EXPECT_EQ(rig.stroke.state().stepCount, test.steps) << "case " << &test - cases;
        EXPECT_EQ(rig.stroke.state().dabCount, test.dabs) << "case " << &test - cases;
    }
}

TEST_F(OlderEngine, AStrokeThatWasNeverGivenAWidthStillSteps) {
    // The type is set on the stroke itself, not through the rig, so no width comes with it. Ten
    // pixels must still give ten dabs.
    rig.stroke.setPenType(ePenType::Airbrush);
    segment({20, 20, 1}, {30, 20, 1});
    EXPECT_EQ(rig.stroke.state().dabCount, 10);
}

TEST_F(OlderEngine, PenCollectsPressureWithoutTheStrokesOpacity) {
    for (const eEngineLevel level : {kLevel0, kLevel1}) {
        // Both levels write to the same coverage, so it is cleared before each pass.
        rig.coverage.fill(0);
        rig.usePenType(ePenType::Pen, level);
        rig.stroke.setWidth(5);
        rig.stroke.setOpacity(0.3f);
        rig.stroke.setGamma(2);
        segment({20, 20, 0.5f}, {60, 20, 0.5f});
        // Pressure 0.5 with a gamma of 2 gives 0.25, and 255 * 0.25 is 63. The opacity of 0.3
        // would have lowered that to 19.
        EXPECT_EQ(rig.coverage.getPixel(40, 20), 63);
        EXPECT_EQ(rig.coverage.getPixel(40, 26), 0);
    }
}

TEST_F(OlderEngine, AirbrushTakesOpacityPressureAndFalloff) {
    rig.usePenType(ePenType::Airbrush);
    rig.stroke.setOpacity(0.5f);
    rig.stroke.setAirMap(0);
    // Opacity and pressure multiply to 0.25, an alpha of 0x3F. The same value 21 pixels away shows
    // that air map 0 has no falloff, and 24 pixels away the dab has ended.
    EXPECT_EQ(dabAtPressure(0.5f), 0x3F00C800U);
    EXPECT_EQ(alphaOf(rig.image.getPixel(61, 40)), 0x3F) << "the radius is 18 + 12 * 0.5";
    EXPECT_EQ(alphaOf(rig.image.getPixel(64, 40)), 0);
}

TEST_F(OlderEngine, EraserLowersAlphaAtLevel1AndPaintsTheNeutralColourOtherwise) {
    const auto erased = [&](eEngineLevel level, bool locked) {
        fill(0xC8000000);
        rig.usePenType(ePenType::Eraser, level);
        // With both switches off, a pressure of only 0.1 still erases in full.
        rig.stroke.setIfEdge(false);
        rig.stroke.setIfTransparency(false);
        rig.target.alphaLocked = locked;
        return dabAtPressure(0.1f);
    };
    // An unlocked erase at level 1 clears the whole pixel. With alpha locked, or at level 0, the
    // colour turns white and the alpha of 0xC8 stays.
    EXPECT_EQ(erased(kLevel1, false), 0U);
    EXPECT_EQ(erased(kLevel1, true), 0xC8FFFFFF);
    EXPECT_EQ(erased(kLevel0, false), 0xC8FFFFFF);
}

TEST_F(OlderEngine, WatercolorStartsFromTheCanvasColour) {
    const auto painted = [&](eEngineLevel level, float effect) {
        fill(0xFFC80000);
        rig.usePenType(ePenType::Watercolor, level);
        rig.stroke.setEffect(effect);
        rig.stroke.setEnv(0);
        return dabAtPressure(1);
    };
    // An effect of 100 keeps the canvas colour. At 0 the pen's green comes in with coverage 89:
    // red is 200 * 166 / 255 = 130 (0x82) and green 200 * 89 / 255 = 69 (0x45). The table blend
    // gives one more in red.
    EXPECT_EQ(painted(kLevel0, 100), 0xFFC80000);
    EXPECT_EQ(painted(kLevel1, 100), 0xFFC80000);
    EXPECT_EQ(painted(kLevel0, 0), 0xFF834500) << "the table blend at coverage 89";
    EXPECT_EQ(painted(kLevel1, 0), 0xFF824500);
}

TEST_F(OlderEngine, WatercolorOfVersion0ShrinksToAThirdWhateverItsMinimum) {
    const auto reaches = [&](int version) {
        fill(0);
        rig.usePenType(ePenType::Watercolor);
        rig.stroke.setStrokeVersion(version);
        rig.stroke.setMinSize(100);
        // With this off, the zero pressure bears on the size alone. Pixel (50, 40) is 10 pixels
        // from the centre, outside the shrunken dab but inside the full one.
        rig.stroke.setIfTransparency(false);
        dabAtPressure(0);
        return rig.image.getPixel(50, 40) != 0;
    };
    EXPECT_FALSE(reaches(0));
    EXPECT_TRUE(reaches(1));
}

TEST_F(OlderEngine, BlurMixesTheLayerAcrossAnEdge) {
    for (const eEngineLevel level : {kLevel0, kLevel1}) {
        fill(0xFF000000);
        // Only the layer gets the red band, and the image stays black, so any red in the result
        // was read from the layer. A third of 0x96 (150) is the expected 50.
        rig.layer.fillRect({41, 0, 59, 80}, 0xFF960000);
        rig.usePenType(ePenType::Blur, level);
        EXPECT_NEAR(redOf(dabAtPressure(1)), 50, 1);
    }
}

TEST_F(OlderEngine, RubpenDragsPaintAlong) {
    rig.image.fillRect({0, 0, 30, 80}, 0xFFC80000);
    rig.usePenType(ePenType::Rubpen);
    rig.stroke.setOpacity(1);
    // The stroke starts inside the paint, which ends at x = 30, and runs out of it. Pixel (34, 40)
    // was empty and can get its alpha only from paint carried along; (40, 60) lies 20 pixels off
    // the path and must stay empty.
    segment({25, 40, 1}, {45, 40, 1});
    EXPECT_GT(alphaOf(rig.image.getPixel(34, 40)), 100);
    EXPECT_EQ(rig.image.getPixel(40, 60), 0U);
}

TEST_F(OlderEngine, DarkenAndLightenDifferByTheirTable) {
    // Both start from the same grey of 128, at full opacity and pressure, so the table alone
    // decides whether the result lies below or above it.
    for (const auto& [type, level] : {std::pair{ePenType::Darken, 119.5}, {ePenType::Lighten, 136.3}}) {
        fill(0xFF808080);
        rig.usePenType(type);
        rig.stroke.setOpacity(1);
        EXPECT_NEAR(redOf(dabAtPressure(1)), level, 1);
    }
}

} // namespace
} // namespace pictarelle
