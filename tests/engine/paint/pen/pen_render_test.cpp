/*
 * Draws single dabs on a striped image and compares the pixels along one row with values worked
 * out by hand. The fixture hands a hard round tip and the stroke's colour to the renderer; begin
 * then sets the mode and starts the stroke at a point, and dab paints without moving through the
 * points between. Most modes carry something from the start or the previous dab, so the order of
 * calls decides the expected colour. The last tests check tip measurements, mode changes and the
 * texts and icons of modes.
 */
#include "support/allocation_failure.h"
#include "support/paint_rig.h"
#include "support/rasters.h"

#include <gtest/gtest.h>

namespace pictarelle {
namespace {

constexpr uint32_t kRed = 0xFFC80000;
constexpr uint32_t kBlue = 0xFF0000C8;
constexpr uint32_t kPen = 0x00C800;

// Red left of x = 30, blue up to x = 60, transparent beyond.
TMTC stripes() {
    TMTC image(90, 40);
    image.fillRect({0, 0, 30, 40}, kRed);
    image.fillRect({30, 0, 30, 40}, kBlue);
    return image;
}

// Single dabs of a hard tip of radius 5, on the row y = 20.
class PenRender : public testing::Test {
protected:
    PenRender() {
        // The shape stores its radius in hundredths, so 500 is the 5 pixels that dab passes.
        rig.useShape(CPenShapeObj({.control = {.hardness = 1000}, .size = {.radius = 500}}));
        rig.stroke.setColor(kPen);
        rig.render.takeStrokeColors(rig.stroke);
    }

    static SPointF centerOf(int x) { return {static_cast<float>(x) + 0.5f, 20.5f}; }

    // The mode goes in before prepareStroke, which gets the image and the start point: what a
    // watercolour or knife stroke carries first comes from there.
    void begin(const SPenMode& mode, int x) {
        rig.render.setModeAndParams(mode);
        rig.render.prepareStroke(rig.stroke, rig.image, centerOf(x));
    }

    bool dab(int x, float opacity = 1) {
        const SDabContext context{rig.stroke, &rig.layer, 0x808080, true};
        // The chain is set up anew for each dab, so a change to rig.target between two dabs, such
        // as locking the alpha, takes effect at the next one.
        return rig.render.drawDab(rig.image, setupStrokePlot(rig.stroke, rig.target), {centerOf(x), 5, opacity}, kPen,
                                  &context);
    }

    uint32_t at(int x) const { return rig.image.getPixel(x, 20); }

    CPaintRig rig{stripes()};
};

TEST_F(PenRender, AirbrushFollowsItsProfileOrTheAliasThreshold) {
    TMTC image(40, 1);
    const CPlotChain over = CPlotChain().withWriter(eColorWriter::Over);
    rig.render.setProfile({});
    // Pixel 0 has its centre at 0.5, which is 5 from the dab's: 1 - 5 / 20 = 0.75. Pixel 10 is 15
    // away and gets 0.25 * 0.5 * 255 = 31 = 0x1F; pixel 15 lies on the rim.
    const SDab reachingIn{{-4.5f, 0.5f}, 20, 0.5f};
    EXPECT_TRUE(rig.render.drawDab(image, over, reachingIn, kPen));
    EXPECT_EQ(image.getPixel(0, 0), 0x5F00C800U) << "0.75 * 0.5 * 255";
    EXPECT_EQ(image.getPixel(10, 0), 0x1F00C800U);
    EXPECT_EQ(image.getPixel(15, 0), 0U);

    image.fillAll(0);
    // Levels from a third upward now count as full. Pixel 8 is 13 away, level 0.35, and gets the
    // whole opacity of 0.5; pixel 9 at 14 has 0.3 and gets nothing.
    rig.render.setAliasThreshold(kFullLevel / 3);
    rig.render.drawDab(image, over, reachingIn, kPen);
    EXPECT_EQ(image.getPixel(8, 0), 0x7F00C800U);
    EXPECT_EQ(image.getPixel(9, 0), 0U);

    EXPECT_FALSE(rig.render.drawDab(image, over, {{-20, 0}, 20, 1}, kPen));
    EXPECT_FALSE(rig.render.drawDab(image, over, {{5, 0}, 20, 0}, kPen));
}

TEST_F(PenRender, WatercolorTurnsFromTheCanvasColourToItsOwn) {
    begin({.kind = ePenKind::Watercolor, .params = {100, 0, 10}}, 10);
    dab(70);
    EXPECT_EQ(at(70), 0x59C80000U);
    rig.stroke.setTravel(50); // Half of 10 * 5 * 2.
    dab(84);
    // Halfway from red (200, 0, 0) to the pen's (0, 200, 0). The dabs at 70 and 84 lie 14 apart,
    // so they do not overlap, and both fall on the transparent part.
    EXPECT_EQ(at(84), 0x59646300U);
}

TEST_F(PenRender, WatercolorTrailsTheColoursAroundIt) {
    begin({.kind = ePenKind::Watercolor, .params = {0, 50, 0}}, 10);
    dab(36);
    dab(54);
    EXPECT_EQ(rig.stroke.state().watercolor.truncatedAverage(), 0xBE000AU) << "two steps of 5 from red toward blue";
    // Over the transparent part the average takes a third step, toward 0 in each channel: (190, 0,
    // 10) becomes (185, 0, 5).
    dab(75);
    EXPECT_EQ(at(75), 0x595C6402U) << "the pen's colour, and 127 parts of (185, 0, 5)";
}

TEST_F(PenRender, BlurMovesAlphaAndLeavesEmptyAreasAlone) {
    begin({.kind = ePenKind::Blur, .params = {40}}, 30);
    dab(30);
    EXPECT_EQ(at(30), 0xFF500078) << "two red columns and three blue ones";
    // Around pixel 60 two columns of five are blue, so alpha is 255 * 2 / 5 = 102 = 0x66. The
    // empty ones carry no weight in the colour, which stays pure blue.
    dab(61);
    EXPECT_EQ(at(60), 0x660000C8U);
    EXPECT_EQ(at(63), 0U);

    const CAllocationFailure noMemory;
    EXPECT_FALSE(dab(45));
    EXPECT_EQ(noMemory.warnings(), 1);
}

TEST_F(PenRender, EraserLowersAlphaOrPaintsTheNeutralColour) {
    begin({.kind = ePenKind::Eraser}, 10);
    // A quarter of 255 is taken as 63, and 255 - 63 = 192 = 0xC0.
    dab(10, 0.25f);
    EXPECT_EQ(at(10), 0xC0C80000);
    rig.target.alphaLocked = true;
    dab(45);
    EXPECT_EQ(at(45), 0xFF808080);
}

TEST_F(PenRender, KnifeCarriesWhatLayUnderTheLastDab) {
    begin({.kind = ePenKind::Knife}, 30);
    dab(75);
    EXPECT_EQ(at(74), kRed);
    EXPECT_EQ(at(75), kBlue);
    // The middle is blue because the patch now carried has the edge just painted at 75. A patch
    // taken before that dab would be transparent.
    dab(10);
    EXPECT_EQ(at(10), kBlue);
}

TEST_F(PenRender, FingertipWaitsUntilItMovesAndDragsThePatchBefore) {
    begin({.kind = ePenKind::Fingertip}, 30);
    EXPECT_FALSE(dab(30));
    dab(75);
    EXPECT_EQ(at(74), kRed);
    dab(10);
    EXPECT_EQ(alphaOf(at(10)), 0) << "the patch at 75 was taken before the dab there";
}

TEST_F(PenRender, DodgeAndBurnBendTheLightness) {
    rig.image.fillAll(0x80808080);
    const std::array<SPenMode, 3> modes{{{ePenKind::DodgeBurn, kSubKindDarken, false, false, {100}},
                                         {ePenKind::DodgeBurn, kSubKindLighten, false, false, {100}},
                                         {ePenKind::DodgeBurn, kSubKindDarken, false, false, {0}}}};
    const std::array<double, 3> levels{111.5, 143.6, 128};
    for (int index = 0; index < 3; ++index) {
        const int x = 10 + 20 * index;
        begin(modes[index], x);
        dab(x);
        EXPECT_NEAR(redOf(at(x)), levels[index], 1);
        EXPECT_EQ(alphaOf(at(x)), 0x80);
    }
}

TEST_F(PenRender, OnlyThinPencilsAreSmoothInBothDirections) {
    const auto isSymmetric = [&](float size) {
        TChannel channel(12, 12);
        // The centre has the same x and y, so a transposed dab differs from itself when it was
        // smoothed along one direction only.
        rig.render.drawPencilDab(channel, {}, {{6.25f, 6.25f}, size}, 255);
        TChannel mirrored(12, 12);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x) mirrored.setPixel(x, y, channel.getPixel(y, x));
        return channel == mirrored;
    };
    EXPECT_FALSE(isSymmetric(0.4f));
    EXPECT_TRUE(isSymmetric(0.5f));
    EXPECT_TRUE(isSymmetric(2.9f));
    EXPECT_FALSE(isSymmetric(3));
}

TEST_F(PenRender, ImageTipIsMeasuredAtItsLastSizeUntilTheStrokeEnds) {
    CPenShapeObj shape;
    shape.setImageFromChannel(TChannel(40, 10), true);
    shape.setSize({.radius = 10000, .angle = 900, .minimum = 500});
    rig.useShape(shape);
    begin({}, 10);
    EXPECT_EQ(rig.render.getMinDabSize(100), 70) << "halfway from 40 %";

    // Turned by 90 degrees at 49.5 %, the 40 by 10 image is about 5 wide and 20 high. The interval
    // is half of 20 even though 100 is passed, until restoreImageSize brings back half of 40.
    rig.render.drawDab(rig.image, {}, {centerOf(10), 49.5f}, kPen);
    EXPECT_EQ(rig.render.getDabSize(), 100);
    EXPECT_FLOAT_EQ(rig.render.getDabInterval(0.5f, 100), 10);
    EXPECT_EQ(rig.render.getDabExtent(49.5f), (SSize{3, 10}));
    rig.render.restoreImageSize();
    EXPECT_FLOAT_EQ(rig.render.getDabInterval(0.5f, 100), 20);
}

TEST_F(PenRender, ModeAndParametersAreSetApart) {
    const SPenMode mode{ePenKind::Blur, 0, true, false, {1, 2, 3, 4, 5, 6}};
    EXPECT_TRUE(rig.render.setMode(mode));
    EXPECT_FALSE(rig.render.setMode(mode));
    // With 2, entries 2 and 3 are copied and the rest stay 0, which also shows that setMode took
    // no parameters.
    EXPECT_TRUE(rig.render.setModeParams(mode, 2));
    EXPECT_EQ(rig.render.getMode().params, (std::array<uint16_t, 6>{0, 0, 3, 4, 0, 0}));
}

TEST(PenMode, NamesLabelsAndIconsDependOnSubKindAndPencil) {
    const SPenMode lighten{ePenKind::DodgeBurn, kSubKindLighten};
    const SPenMode pencil{.kind = ePenKind::Watercolor, .pencil = true};
    EXPECT_EQ(getPenMethodModeName(lighten), "加深");
    EXPECT_EQ(getPenMethodModeName(pencil), "铅笔");
    EXPECT_EQ(getPenModeName(ePenKind{0x82}, 0), "模糊");
    EXPECT_EQ(getPenModeName(ePenKind::DodgeBurn, 2), "mode error!");
    EXPECT_EQ(getPenModeParamLabels(lighten).count, 1);
    EXPECT_EQ(getPenModeParamLabels(pencil).count, 0);
    EXPECT_EQ(getPenModeIcon(lighten).value().index, 8);
    EXPECT_EQ(getPenModeIcon(pencil).value().index, 0);
    EXPECT_FALSE(getPenModeIcon({ePenKind{7}}));
}

} // namespace
} // namespace pictarelle
