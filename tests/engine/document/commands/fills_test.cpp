/*
 * Checks shape fills, whole-layer fills, gradients, erasing and text on a layer that is larger
 * than the canvas and shifted against it. Selections are given on the canvas and shapes in the
 * layer, so expected positions differ by the offset {6, 4}. Several tests also check that the
 * pen's own settings are unchanged after a command that works with other ones.
 */
#include "engine/document/commands/rendered_text.h"
#include "engine/document/paper_history.h"
#include "engine/events/packets/masks.h"
#include "engine/paint/fill/ellipse_filler.h"
#include "engine/paint/gradation/gradation.h"
#include "support/allocation_failure.h"
#include "support/event_logs.h"
#include "support/layers.h"
#include "support/rasters.h"
#include "support/test_picture.h"

namespace pictarelle {
namespace {

constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kBlue = 0xFF0000FF;

// The pen is black. Layer 1 is blue, and its pixel (6, 4) is the corner of the canvas.
class Fills : public testing::Test, public CTestPicture {
protected:
    Fills() { addLayer(filledRaster({80, 60}, kBlue), {6, 4}); }

    uint32_t at(int x, int y) const { return paper.getLayer(1)->image.pixelAt(x, y); }
    static TMTC blueWith(const SRect& rect, uint32_t pixel) {
        TMTC pixels = filledRaster({80, 60}, kBlue);
        pixels.fillRect(rect, pixel);
        return pixels;
    }
};

TEST_F(Fills, ShapesAreInTheLayersCoordinatesAndStayInTheSelection) {
    select({0, 0, 14, 48});
    // The corners come in reverse order and both count as inside: columns 10 to 29, rows 10 to 19.
    // The selection ends at canvas column 14, which is layer column 20, so 10 of the 20 columns
    // are filled.
    ASSERT_TRUE(paper.fillRectArea(1, {29, 19}, {10, 10}));
    EXPECT_TRUE(samePixels(layerPixels(1), blueWith({10, 10, 10, 10}, kBlack)));

    paper.deselect();
    paper.fillEllipseArea(1, {40, 10}, {69, 39}, eEllipseRule::FullRect);
    EXPECT_TRUE(at(55, 25) == kBlack && at(41, 11) == kBlue);
    const SPointF triangle[] = {{0, 40}, {20, 40}, {0, 60}};
    paper.fillPolygonArea(1, triangle);
    // The slanted side is x + y = 60: 4 + 44 lies inside, 16 + 56 outside. Layer pixel (4, 44) is
    // canvas (-2, 40), so the fill is not cut at the canvas.
    EXPECT_TRUE(at(4, 44) == kBlack && at(16, 56) == kBlue);
}

TEST_F(Fills, AWholeLayerTakesTheColourGivenAndThePenKeepsItsOwn) {
    ASSERT_TRUE(paper.fillLayerWhole(1, 0x123456));
    EXPECT_EQ(layerPixels(1), filledRaster({80, 60}, 0xFF123456));
    EXPECT_EQ(kit.stroke.color(), 0U);

    const CAllocationFailure failure;
    EXPECT_FALSE(paper.fillLayerWhole(1, 0x654321));
    EXPECT_EQ(layerPixels(1), filledRaster({80, 60}, 0xFF123456));
    EXPECT_EQ(kit.stroke.color(), 0U);
}

TEST_F(Fills, AGradientRunsFromStartToEndAndStaysPlacedForLaterStrokes) {
    kit.gradations.getFixed()->setTwoColors(0x000000, 0xFFFFFF);
    kit.gradations.getCurCopy();
    ASSERT_TRUE(paper.gradientFillLayer(1, {10, 0}, {50, 0}));
    EXPECT_EQ(at(10, 30), kBlack);
    // Column 30 is halfway from 10 to 50; column 49 is 39/40 of the way, about 249.
    EXPECT_NEAR(greenOf(at(30, 59)), 128, 4);
    EXPECT_GT(greenOf(at(49, 0)), 245);
    EXPECT_FALSE(kit.stroke.useGradation());

    EXPECT_FALSE(paper.setGradationPointsF({3, 3}, {3, 3}));
    // Equal start and end points are refused and the earlier ones stay. Points are stored with 16
    // fractional bits.
    EXPECT_EQ(paper.gradation().getPoints().end, (SPoint{50 << 16, 0}));
}

TEST_F(Fills, ErasingASelectionTakesItsShareOfTheAlphaAndIgnoresTheTone) {
    kit.tones.select(kit.tones.addPatternFromChannel(channelOf({{0, 255}})));
    kit.stroke.setUseTone(true);
    select({0, 0, 10, 10});
    ASSERT_TRUE(paper.eraseSelection(1, 0x123456));
    // Had the tone counted, its pattern of 0 and 255 would have left part of the square opaque.
    EXPECT_TRUE(samePixels(layerPixels(1), blueWith({6, 4, 10, 10}, 0x00123456)));
    EXPECT_TRUE(kit.stroke.useTone());

    select({20, 20, 1, 1}, 51);
    paper.eraseSelection(1, 0x0000FF);
    // Coverage 51 of 255 takes a fifth of the alpha: 255 - 51 = 204, which is 0xCC, while the
    // colour is replaced completely.
    EXPECT_EQ(at(26, 24), 0xCC0000FF);
    paper.setMaskActive(false);
    EXPECT_FALSE(paper.eraseSelection(1, 0));
}

TEST_F(Fills, TextIsPaintedOrBecomesASelectionWhoseModeIsRecorded) {
    // A plain rectangle in the coverage channel serves as the text, so no font is needed.
    paper.beginCoverage(1)->fillRect({16, 14, 5, 8}, 255);
    ASSERT_TRUE(paper.applyStrokeChannel(1, {.text = "a"}));
    EXPECT_TRUE(samePixels(layerPixels(1), blueWith({16, 14, 5, 8}, kBlack)));
    EXPECT_TRUE(headersOf(paper.events().log()).ends_with("0/32 0/33 13/16"));
    paper.undo();

    select({0, 0, 2, 2});
    paper.beginCoverage(1)->fillRect({16, 14, 5, 8}, 255);
    ASSERT_TRUE(paper.applyStrokeChannel(1, {.selectMode = eCombineMode::Add, .text = "a"}));
    // The rectangle at layer (16, 14) is canvas (10, 10) to (15, 18); added to the 2 x 2
    // selection, it gives these bounds.
    EXPECT_EQ(paper.getCurMask()->getContentBounds(), (SEdges{0, 0, 15, 18}));
    EXPECT_EQ(packetsOfType<SMaskResultPacket>(paper.events().log()).back().options.combineMode, 1);
    EXPECT_EQ(layerPixels(1), filledRaster({80, 60}, kBlue));
    EXPECT_FALSE(paper.getFlowImage().coverage().nonZeroBounds());
}

} // namespace
} // namespace pictarelle
