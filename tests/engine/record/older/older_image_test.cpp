/*
 * Builds older image files in memory and opens them in an empty picture to see what reaches the
 * paper. The tests take a file of two layers and add an event stream to it, cut it short or alter
 * it. Damage to the events costs a warning and leaves the layers in place, while damage to the
 * size or the layers makes the reader refuse the file.
 */
#include "engine/events/event_mngr.h"
#include "engine/record/older/older_image.h"
#include "support/older_files.h"
#include "support/picture_snapshot.h"
#include "support/rasters.h"
#include "support/test_picture.h"

#include <gmock/gmock.h>

namespace pictarelle {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// For 3 x 2 pixels: a repeat of 2, an empty repeat, no single pixels, 2 single pixels, and a repeat that is too long.
const Bytes kRuns{2, 1, 2, 3, 0, 9, 9, 9, 255, 253, 4, 5, 6, 7, 8, 9, 124, 0xA, 0xB, 0xC};

Bytes twoLayers(const Bytes& events = {}) {
    return olderImageFile(3, 2, {{0, 255, 1, kRuns}, {3, 100, 0, {6, 0xFF, 0, 0}}}, events);
}

TEST(OlderImage, OpensWithItsLayersAndRecordsNothing) {
    CTestPicture picture(SSize{});
    TPaper& paper = picture.paper;
    ASSERT_TRUE(readOlderImage(twoLayers(COlderStream(3, 2).ended()), "a.kvb", paper));
    EXPECT_THAT(picture.prompts.warnings, IsEmpty());

    ASSERT_EQ(paper.getLayerCount(), 2);
    // The runs fill the rows from the bottom up: two pixels of 1, 2, 3 and the single 4, 5, 6 make
    // the lower row, then 7, 8, 9 and the two pixels that still fit of the repeat of 124 make the
    // upper.
    EXPECT_TRUE(samePixels(picture.layerPixels(0),
                           rasterOf({{0xFF070809, 0xFF0A0B0C, 0xFF0A0B0C}, {0xFF010203, 0xFF010203, 0xFF040506}})));
    EXPECT_TRUE(samePixels(picture.layerPixels(1), filledRaster({3, 2}, 0x00FF0000)));
    const CLayerData& upper = *paper.getLayer(1);
    EXPECT_EQ(paper.getLayer(0)->blend.mode, eBlendMode::Multiply);
    EXPECT_EQ(upper.blend.opacity, 100);
    EXPECT_FALSE(upper.visible);
    EXPECT_EQ(paper.getLayer(0)->name, CTestPicture().paper.getLayer(0)->name);
    EXPECT_EQ(paper.getCurLayerIndex(), 1);
    EXPECT_EQ(paper.state().paperColor, 0xFFEEDDU);
    EXPECT_FALSE(paper.events().isRecording());
    EXPECT_TRUE(isInStep(paper));
}

TEST(OlderImage, KeepsItsLayersWhenOnlyTheRestIsDamaged) {
    Bytes cutEvents = twoLayers(COlderStream(3, 2).ended());
    cutEvents.pop_back();
    for (const Bytes& file : {cutEvents, twoLayers(COlderStream(3, 2).unended())}) {
        CTestPicture picture(SSize{});
        EXPECT_TRUE(readOlderImage(file, "a.kvb", picture.paper));
        EXPECT_THAT(picture.prompts.warnings, ElementsAre("事件资料部份已损坏! 无法输出事件..."));
    }

    CTestPicture picture(SSize{});
    ASSERT_TRUE(readOlderImage(olderImageFile(3, 2, {{0, 255, 1, kRuns}}), "a.kvb", picture.paper));
    EXPECT_EQ(picture.paper.getCurLayerIndex(), 0);
}

TEST(OlderImage, RefusesWhatIsCutOrOutOfRange) {
    const Bytes whole = twoLayers();
    // 100 runs of 124 would cover all 10001 pixels, so it is the width that is refused. Minus 3
    // times minus 2 is 6, as many pixels as kRuns has, so the product alone must not decide. The
    // repeat of 5 leaves the sixth pixel unset.
    std::vector<Bytes> files{olderImageFile(10001, 1, {{0, 255, 1, Bytes(400, 124)}}),
                             olderImageFile(-3, -2, {{0, 255, 1, kRuns}}), olderImageFile(3, 2, {{22, 255, 1, kRuns}}),
                             olderImageFile(3, 2, {{0, 255, 1, {5, 1, 2, 3}}}, Bytes(20, 1)), whole};
    files.back()[4] = 1; // Says that it holds no layers.
    for (size_t size = 0; size < whole.size(); ++size) files.emplace_back(whole.begin(), whole.begin() + size);
    for (size_t index = 0; index < files.size(); ++index) {
        CTestPicture picture(SSize{});
        EXPECT_FALSE(readOlderImage(files[index], "a.kvb", picture.paper)) << index;
    }
}

} // namespace
} // namespace pictarelle
