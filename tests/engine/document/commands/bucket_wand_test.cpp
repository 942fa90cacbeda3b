/*
 * Checks bucket fills and wand selections by building layers with known pixels, clicking one point
 * and comparing the resulting pixels or selection bounds with values worked out beforehand. A
 * canvas position is the image position minus the layer's offset, so expected edges turn negative
 * where a layer sticks out to the left or top. The fill of the flattened picture is also repeated
 * from its logged event on a second picture with the same layers.
 */
#include "engine/events/event_mngr.h"
#include "engine/events/packet_catalogue.h"
#include "support/layers.h"
#include "support/picture_snapshot.h"
#include "support/rasters.h"
#include "support/test_picture.h"

#include <gmock/gmock.h>

namespace pictarelle {
namespace {

constexpr uint32_t kRed = 0xFFFF0000;

class BucketAndWand : public testing::Test, public CTestPicture {
protected:
    std::optional<SEdges> selected() const { return paper.getCurMask()->getContentBounds(); }
};

// Layers 1 and 2 stick out on opposite sides, so all layers together are wider than any one. Layer 1 has a red wall
// down canvas column 30.
void addStaggeredLayers(CTestPicture& picture) {
    TMTC walled = filledRaster({84, 48}, kTransparentWhite);
    walled.fillRect({50, 0, 1, 48}, kRed);
    picture.addLayer(walled, {20, 0});
    picture.addLayer(filledRaster({74, 48}, kTransparentWhite));
}

// Packets lie one behind the other, so adding each stored size leads to the next until the
// committed end. The log must hold a packet and the last one must be a placed result, or value()
// throws; call this before another command records.
SPlacedResultPacket lastPlacedResult(TPaper& paper) {
    const CEventLog& log = paper.events().log();
    SRawPacket packet = log.readPacket(0).value();
    for (size_t position = 0; (position += packet.storedSize()) < log.committedEnd();)
        packet = log.readPacket(position).value();
    return decodePacket<SPlacedResultPacket>(packet).value();
}

TEST_F(BucketAndWand, AToleranceOfTenTakesTenOffInOneChannelButNotInAllThree) {
    // The ground is 10 off black in three channels, the square in blue alone. The click hits the
    // one black pixel, so the tolerance takes the square and leaves the ground.
    TMTC pixels = filledRaster({64, 48}, 0xFF0A0A0A);
    pixels.fillRect({5, 5, 5, 5}, 0xFF00000A);
    pixels.setPixel(7, 7, kOpaqueBlack);
    setLayerPixels(0, pixels);
    ASSERT_TRUE(paper.magicWand(0, {.point = {7, 7}, .tolerance = 10}, eCombineMode::New));
    EXPECT_EQ(selected(), (SEdges{5, 5, 10, 10}));
    // The rim is graded, the interior solid.
    EXPECT_TRUE(samePixels(onCanvas(*paper.getCurMask(), {4, 6, 3, 1}), channelOf({{0, 127, 255}})));
}

TEST_F(BucketAndWand, AnInactiveSelectionLimitsTheBucketButNoSelectionLimitsTheWand) {
    const int layer = addLayer(filledRaster({70, 50}, kRed), {3, 2});
    select({10, 10, 4, 4});
    paper.state().maskActive = false;
    for (const bool flattened : {false, true}) {
        // With offset {3, 2}, layer pixel (14, 13) is canvas (11, 11), inside the selection, whose
        // corner (10, 10) becomes (13, 12) in the expected image.
        ASSERT_TRUE(paper.bucketFill(layer, {.point = {14, 13}, .sampleFlattened = flattened}));
        TMTC expected = filledRaster({70, 50}, kRed);
        expected.fillRect({13, 12, 4, 4}, kOpaqueBlack);
        EXPECT_TRUE(samePixels(layerPixels(layer), expected));
        ASSERT_TRUE(paper.undo());
    }
    ASSERT_TRUE(paper.magicWand(layer, {.point = {0, 0}}, eCombineMode::New));
    EXPECT_EQ(selected(), (SEdges{-3, -2, 67, 48}));
}

TEST_F(BucketAndWand, AFillOfTheFlattenedPictureGrowsTheLayerAndReplaysFromItsCoverage) {
    addStaggeredLayers(*this);
    // The wall stops the fill at canvas column 31. Layer 0 still grows to the extent of all
    // layers, -20 to 74, so column 31 becomes image column 51 and the fill is 74 - 31 = 43 wide.
    ASSERT_TRUE(paper.bucketFill(0, {.point = {40, 5}, .sampleFlattened = true}));
    EXPECT_EQ(paper.getLayer(0)->getBoundsOnCanvas(), (SEdges{-20, 0, 74, 48}));
    TMTC expected = filledRaster({94, 48}, kTransparentWhite);
    expected.fillRect({51, 0, 43, 48}, kOpaqueBlack);
    EXPECT_TRUE(samePixels(layerPixels(0), expected));

    CTestPicture replay;
    addStaggeredLayers(replay);
    const CUnrecorded unrecorded(replay.paper);
    const SPlacedResultPacket event = lastPlacedResult(paper);
    // The coverage must be drawn before applyFillGrowing, which turns it into pixels.
    ASSERT_TRUE(event.coverage.drawTo(*replay.paper.beginCoverage(event.layer, event.size)));
    ASSERT_TRUE(replay.paper.applyFillGrowing(event.layer, {event.size, event.origin}));
    EXPECT_TRUE(samePicture(replay.paper, snapshotOf(paper)));

    ASSERT_TRUE(paper.undo());
    EXPECT_EQ(paper.getLayer(0)->imageSize(), (SSize{64, 48}));
}

TEST_F(BucketAndWand, TheWandReusesTheFlattenedPictureOnlyUntilItsLookChanges) {
    addStaggeredLayers(*this);
    const SSeedClick click{.point = {0, 0}, .sampleFlattened = true};
    ASSERT_TRUE(paper.magicWand(2, click, eCombineMode::New));
    EXPECT_EQ(selected(), (SEdges{-20, 0, 30, 48}));
    EXPECT_EQ(paper.getFlowImage().state(), TFlowImage::eState::Flattened);

    // On red paper the wall no longer shows.
    ASSERT_TRUE(paper.changePaperColor(kRed & kRgbMask));
    ASSERT_TRUE(paper.magicWand(2, click, eCombineMode::New));
    EXPECT_EQ(selected(), (SEdges{-20, 0, 74, 48}));

    drawStroke({{5, 5}, {50, 5}});
    // Column 30 is where the flattened picture had its wall. Four rows below the stroke, layer 2
    // must have taken nothing from it.
    EXPECT_EQ(paper.getLayer(2)->image.pixelAt(30, 9), kTransparentWhite);
}

TEST(Bucket, WarnsOfAnAreaTooComplexAndKeepsWhatItFilled) {
    // Filling the second row leaves 10000 runs waiting: one for each tooth above and below it.
    CTestPicture picture({10000, 8});
    TMTC comb = filledRaster({10000, 8}, kOpaqueWhite);
    for (int x = 0; x < 10000; x += 2)
        for (const int y : {0, 2}) comb.setPixel(x, y, kRed);
    picture.setLayerPixels(0, comb);
    ASSERT_TRUE(picture.paper.bucketFill(0, {.point = {1, 1}}));
    EXPECT_THAT(picture.prompts.warnings, testing::ElementsAre("区域太过复杂！"));
    // Row 1 alone turns black: the white gaps beside the teeth and the rows below were reachable
    // but still waiting.
    comb.fillRect({0, 1, 10000, 1}, kOpaqueBlack);
    EXPECT_TRUE(samePixels(picture.layerPixels(0), comb));
}

} // namespace
} // namespace pictarelle
