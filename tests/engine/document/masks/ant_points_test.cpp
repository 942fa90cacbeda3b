#include "engine/document/masks/mask_mngr.h"
#include "engine/document/masks/select_mng.h"
#include "support/layers.h"
#include "support/rasters.h"

#include <gmock/gmock.h>

namespace pictarelle {
namespace {

using testing::ElementsAre;

constexpr uint8_t B = 1, W = 2;

// The window of an unrotated view: B where a black ant stands, W a white one.
TChannel antsInWindow(const CMaskMngr& masks, SSize size, int zoom) {
    TChannel window(size);
    const SAntsView view{.canvasToWindow =
                             [zoom](SPoint point) {
                                 return SPoint{point.x * zoom, point.y * zoom};
                             },
                         .clip = window.getBounds(),
                         .zoom = static_cast<float>(zoom)};
    masks.drawAnts(
        view, [&](SPoint at, uint32_t color) { window.blendPixel(at.x, at.y, color == kOpaqueBlack ? B : W, 255); });
    return window;
}

TEST(Ants, StandOnTheFirstSelectedPixelAndTheFirstPastIt) {
    CAntPoints ants;
    ASSERT_TRUE(ants.build(*maskOf(channelOf({{1, 0, 200}}), {-5, -7}), {0, 0, 8, 8}));
    EXPECT_THAT(ants.outline().left, ElementsAre(SPoint{5, 7}, SPoint{7, 7}));
    EXPECT_THAT(ants.outline().right, ElementsAre(SPoint{6, 7}, SPoint{8, 7}));
    EXPECT_THAT(ants.outline().top, ElementsAre(SPoint{5, 7}, SPoint{7, 7}));
    EXPECT_THAT(ants.outline().bottom, ElementsAre(SPoint{5, 8}, SPoint{7, 8}));
    EXPECT_FALSE(ants.build(*maskOf(channelOf({{0}})), {0, 0, 8, 8}));
    EXPECT_FALSE(ants.hasPoints());
}

TEST(Ants, FrameAZoomedSelectionWithDashesThatMarch) {
    CMaskMngr masks({8, 8});
    masks.replaceContent(0, maskOf(filledChannel({2, 2}, 255)));
    EXPECT_FALSE(masks.stepAnts());
    masks.rebuildAnts();
    EXPECT_TRUE(
        samePixels(antsInWindow(masks, {5, 5}, 2),
                   channelOf({{B, B, W, W, 0}, {B, 0, 0, B, 0}, {W, 0, 0, B, 0}, {W, B, B, W, 0}, {0, 0, 0, 0, 0}})));
    EXPECT_TRUE(masks.stepAnts());
    EXPECT_TRUE(samePixels(antsInWindow(masks, {4, 1}, 2), channelOf({{W, B, B, W}})));
}

TEST(Ants, FollowTheCanvasEdgeUnlessTheWholeMaskIsBeingDragged) {
    CMaskMngr masks({8, 8});
    masks.replaceContent(0, maskOf(filledChannel({2, 1}, 255), {3, 0}));
    masks.rebuildAnts();
    EXPECT_FALSE(masks.hasAnts());
    masks.rebuildAntsAtMask();
    masks.setAntsOffset({4, 0});
    EXPECT_TRUE(samePixels(antsInWindow(masks, {4, 2}, 1), channelOf({{0, B, W, 0}, {0, 0, 0, 0}})));
    masks.rebuildAnts();
    EXPECT_EQ(masks.antsOffset(), SPoint{});
}

TEST(SelectSlots, ShowWhetherTheyHoldASelectionInAThumbnailFittedTo48) {
    EXPECT_EQ(TSelectMng::fitThumbnail({640, 480}), (SSize{48, 37}));
    EXPECT_EQ(TSelectMng::fitThumbnail({480, 640}), (SSize{37, 48}));

    TSelectMng slots({20, 10});
    const SSelectSlot& slot = slots.getCurrentSlot();
    EXPECT_EQ(slot.thumbnail.size(), (SSize{48, 25}));
    EXPECT_TRUE(samePixels(slot.thumbnail, filledRaster({48, 25}, 0xFFFFFFFF)));
    const SPoint square[] = {{2, 2}, {8, 2}, {8, 8}, {2, 8}};
    slots.selectPolygon(square);
    EXPECT_FALSE(slots.isSlotEmpty());
    EXPECT_EQ(slot.mask.getPixel(5, 5), 255);
    EXPECT_EQ(slot.mask.getPixel(15, 5), 0);
    EXPECT_TRUE(samePixels(slot.thumbnail, filledRaster({48, 25}, 0xFF000000)));
    slots.clearSlot();
    EXPECT_TRUE(slots.isSlotEmpty());
    EXPECT_EQ(slot.mask.getPixel(5, 5), 0);
    EXPECT_EQ(slot.thumbnail.getPixel(0, 0), 0xFFFFFFFF);

    slots.selectPolygon(square);
    slots.setSize({30, 60});
    EXPECT_TRUE(slots.isSlotEmpty());
    EXPECT_EQ(slot.mask.size(), (SSize{30, 60}));
    EXPECT_EQ(slot.thumbnail.size(), (SSize{25, 48}));
}

} // namespace
} // namespace pictarelle
