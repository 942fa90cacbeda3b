#include "engine/document/masks/mask_mngr.h"
#include "support/allocation_failure.h"
#include "support/layers.h"
#include "support/rasters.h"

namespace pictarelle {
namespace {

class MaskList : public testing::Test {
protected:
    void select(const TChannel& values, SPoint offset = {}) { masks.replaceContent(0, maskOf(values, offset)); }
    const CMaskData& first() const { return *masks.getMask(0); }

    CMaskMngr masks{{8, 1}};
};

TEST_F(MaskList, StartsWithOneNamedMaskAndKeepsItsIndicesInOrder) {
    EXPECT_EQ(first().name, "遮罩1");
    EXPECT_FALSE(first().isAllocated());
    EXPECT_EQ(masks.addEmptyMask(1), 1);
    EXPECT_EQ(masks.addEmptyMask(3), -1);
    EXPECT_EQ(masks.duplicateMask(1), 1);
    EXPECT_NE(masks.getMask(1)->id, masks.getMask(2)->id);
    EXPECT_EQ(masks.setCurrent(3), 3);
    EXPECT_EQ(masks.moveMask(0, 2), 2);
    EXPECT_NE(masks.removeMask(0), nullptr);

    std::string names;
    for (const auto& mask : masks) names += std::to_string(mask->index) + mask->name + " ";
    EXPECT_EQ(names, "0遮罩2 1遮罩1 2 ");
    EXPECT_EQ(masks.current(), 2);
}

TEST_F(MaskList, CombinesAChannelByEachMode) {
    const struct {
        eCombineMode mode;
        SEdges bounds;
        TChannel expected;
    } cases[] = {
        {eCombineMode::New, {2, 0, 6, 1}, channelOf({{0, 0, 100, 0, 255, 40, 0, 0}})},
        {eCombineMode::Add, {1, 0, 6, 1}, channelOf({{0, 255, 200, 90, 255, 40, 0, 0}})},
        {eCombineMode::Subtract, {1, 0, 5, 1}, channelOf({{0, 255, 155, 90, 0, 0, 0, 0}})},
        {eCombineMode::Intersect, {1, 0, 6, 1}, channelOf({{0, 0, 78, 0, 70, 0, 0, 0}})},
    };
    const TChannel old = channelOf({{255, 200, 90, 70}});
    // Only the first four bytes belong to the result.
    const TChannel channel = channelOf({{100, 0, 255, 40, 99}});
    for (const auto& test : cases) {
        select(old, {-1, 0});
        const auto previous = masks.combineChannel(0, channel, {{4, 1}, {-2, 0}}, test.mode);
        ASSERT_NE(previous, nullptr);
        EXPECT_TRUE(samePixels(onCanvas(*previous, {1, 0, 4, 1}), old));
        EXPECT_TRUE(samePixels(onCanvas(first(), {0, 0, 8, 1}), test.expected));
        EXPECT_EQ(first().getBounds(), test.bounds);
        EXPECT_EQ(first().name, "遮罩1");
    }
}

TEST_F(MaskList, NothingCanBeTakenFromAMaskWithoutImage) {
    masks.insertMask(1, maskOf(channelOf({{9}})));
    for (const auto mode : {eCombineMode::Subtract, eCombineMode::Intersect}) {
        EXPECT_EQ(masks.combineChannel(0, channelOf({{9}}), {{1, 1}, {}}, mode), nullptr);
        EXPECT_EQ(masks.combineMasks(1, 0, mode), nullptr);
    }
    EXPECT_EQ(masks.combineMasks(0, 1, eCombineMode::New), nullptr);
    EXPECT_NE(masks.combineMasks(1, 0, eCombineMode::Add), nullptr);
    EXPECT_EQ(first().getValue({0, 0}), 9);
    EXPECT_EQ(first().getValue({1, 0}), -1);
    EXPECT_EQ(first().name, "遮罩1");
}

TEST_F(MaskList, ACopyOfAMaskTakesTheOthersPlaceUnderItsOwnName) {
    masks.insertMask(1, maskOf(channelOf({{9, 4}}), {-3, 0}));
    masks.getMask(1)->name = "ink";
    const int sourceId = masks.getMask(1)->id;
    EXPECT_EQ(masks.copyMaskTo(0, 2), nullptr);
    EXPECT_EQ(masks.copyMaskTo(2, 1), nullptr);

    const auto previous = masks.copyMaskTo(0, 1);
    ASSERT_NE(previous, nullptr);
    EXPECT_EQ(previous->name, "遮罩1");
    EXPECT_EQ(first().name, "ink");
    EXPECT_EQ(first().index, 0);
    EXPECT_NE(first().id, sourceId);
    EXPECT_EQ(first().getBounds(), (SEdges{3, 0, 5, 1}));
    EXPECT_EQ(first().getValue({4, 0}), 4);
}

TEST(Mask, SaysSoWhenItFindsNoMemoryForAnImage) {
    CMaskData mask;
    std::string warning;
    {
        const CAllocationFailure failure;
        const COutOfMemorySink sink([&](std::string_view text) { warning = text; });
        EXPECT_FALSE(mask.createMask({100, 100}));
    }
    EXPECT_EQ(warning, "CMaskData::createMask: exception!");
    warning.clear();
    EXPECT_FALSE(mask.createMask({0, 100}));
    EXPECT_TRUE(mask.createMask({100, 100}));
    EXPECT_EQ(warning, "");
}

TEST_F(MaskList, ASumThatReachesOutsideTheCanvasStartsAtItsContent) {
    select(channelOf({{0, 0, 0, 7}}), {5, 0});
    masks.combineChannel(0, channelOf({{0, 8}}), {{2, 1}, {}}, eCombineMode::Add);
    EXPECT_EQ(first().getBounds(), (SEdges{-2, 0, 6, 1}));
    EXPECT_TRUE(samePixels(onCanvas(first(), {-2, 0, 4, 1}), channelOf({{7, 0, 0, 8}})));

    select(channelOf({{0, 0}}), {5, 0});
    masks.combineChannel(0, channelOf({{0}}), {{1, 1}, {}}, eCombineMode::Add);
    EXPECT_EQ(first().getBounds(), (SEdges{0, 0, 8, 1}));
}

TEST_F(MaskList, ACombinationWithoutMemoryLeavesTheMaskAlone) {
    const TChannel old = randomChannel({130, 70}), channel = randomChannel({130, 70}, 2);
    select(old);
    {
        const CAllocationFailure failure(3, 1);
        EXPECT_EQ(masks.combineChannel(0, channel, {channel.size(), {}}, eCombineMode::Subtract), nullptr);
    }
    EXPECT_TRUE(samePixels(onCanvas(first(), old.getBounds()), old));
}

TEST_F(MaskList, InvertsInPlaceInsideTheCanvasAndOverAllOfItOtherwise) {
    EXPECT_FALSE(masks.invertMask(0).done);
    select(channelOf({{55, 0}}), {-1, 0});
    const auto inside = masks.invertMask(0);
    EXPECT_TRUE(inside.done && !inside.previous);
    EXPECT_TRUE(samePixels(onCanvas(first(), {0, 0, 4, 1}), channelOf({{0, 200, 255, 0}})));

    select(channelOf({{55, 255}}), {1, 0});
    EXPECT_NE(masks.invertMask(0).previous, nullptr);
    EXPECT_EQ(first().getBounds(), (SEdges{-1, 0, 8, 1}));
    EXPECT_TRUE(samePixels(onCanvas(first(), {-1, 0, 3, 1}), channelOf({{200, 0, 255}})));

    select(channelOf({{55, 255}}), {1, 0});
    std::string warning;
    {
        const CAllocationFailure failure;
        const COutOfMemorySink sink([&](std::string_view text) { warning = text; });
        EXPECT_FALSE(masks.invertMask(0).done);
    }
    EXPECT_EQ(warning, "makeExtendMask: exception!");
    EXPECT_TRUE(samePixels(onCanvas(first(), {-1, 0, 2, 1}), channelOf({{55, 255}})));
}

TEST_F(MaskList, ZoomingScalesImagesAndSignedOffsetsAndGoesOnWithTheNames) {
    masks.setCanvasSize({200, 100});
    select(filledChannel({140, 41}, 200), {-21, 10});
    masks.insertMask(1, maskOf(channelOf({{255}})));
    masks.setCurrent(masks.addEmptyMask(2));
    for (const auto method : {eResampleMethod::Samples, eResampleMethod::Area}) {
        auto zoomed = makeZoomMask(masks, {100, 50}, method);
        ASSERT_TRUE(zoomed.has_value());
        EXPECT_EQ(zoomed->getMask(0)->getBounds(), (SEdges{11, -5, 81, 15}));
        EXPECT_NEAR(zoomed->getMask(0)->getValue({80, 14}), 200, 1);
        EXPECT_EQ(zoomed->getMask(1)->image.size(), (SSize{1, 1}));
        EXPECT_FALSE(zoomed->getCurrentMask()->isAllocated());
        EXPECT_EQ(zoomed->getMask(zoomed->addEmptyMask(0))->name, "遮罩3");
    }
    EXPECT_TRUE(zoomMasksInPlace(masks, {100, 50}, eResampleMethod::Area));
    EXPECT_EQ(first().getBounds(), (SEdges{11, -5, 81, 15}));
}

TEST(Mask, IsMadeFromALayersDarknessOrAlpha) {
    const auto layer = layerOf(rasterOf({{kOpaqueBlack, kOpaqueWhite, 0x80000000, 0}}), {2, 0});
    layer->name = "ink";
    const auto dark = CMaskData::makeFromLayerBrightness(*layer), opaque = CMaskData::makeFromLayerAlpha(*layer);
    EXPECT_TRUE(samePixels(onCanvas(*dark, {-2, 0, 4, 1}), channelOf({{255, 0, 128, 0}})));
    EXPECT_TRUE(samePixels(onCanvas(*opaque, {-2, 0, 4, 1}), channelOf({{255, 255, 128, 0}})));
    EXPECT_EQ(dark->name, "亮度(ink)");
    EXPECT_EQ(opaque->name, "遮罩(ink)");
}

TEST(Mask, ScalesARastersAlphaOnlyUnderItsImage) {
    TMTC raster = filledRaster({3, 1}, 0xC8000001);
    EXPECT_TRUE(maskOf(channelOf({{9, 0, 51}}), {1, 0})->multiplyAlpha(raster));
    EXPECT_TRUE(samePixels(raster, rasterOf({{0x00000001, 0x28000001, 0xC8000001}})));
}

} // namespace
} // namespace pictarelle
