#include "engine/document/layers/layer_mngr.h"
#include "support/allocation_failure.h"
#include "support/layers.h"
#include "support/rasters.h"
#include "support/recorded_prompts.h"

#include <gmock/gmock.h>

namespace pictarelle {
namespace {

using testing::ElementsAre;

constexpr uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF;

class LayerList : public testing::Test {
protected:
    // Layers named a, b, c... at these depths.
    void build(const std::vector<uint8_t>& depths) {
        layers.clear();
        for (size_t index = 0; index < depths.size(); ++index)
            layers.getLayer(layers.addLayer({.size = {8, 8}})).name = std::string(1, static_cast<char>('a' + index));
        layers.applyDepths(depths);
    }

    // Each name followed by its depth.
    std::string outline() const {
        std::string text;
        for (const auto& layer : layers) {
            EXPECT_EQ(&layers.getLayer(layer->index), layer.get());
            text += layer->name + std::to_string(layer->depth());
        }
        return text;
    }

    CRecordedPrompts prompts;
    CLayerMngr layers{prompts};
};

TEST(Layer, StartsAsItsModesBaseColourWithoutPixelMemory) {
    const auto layer = CLayerData::create({10000, 10000}, eBlendMode::Overlay);
    EXPECT_EQ(layer->image.pixelAt(9999, 9999), 0x007F7F7Fu);
    EXPECT_EQ(layer->image.allocatedBytes(), 0);
    EXPECT_EQ(CLayerData::create({0, 5}, eBlendMode::Normal), nullptr);
}

TEST(Layer, DepthStaysInsideTheOpacityTable) {
    CLayerData layer;
    layer.setDepth(300);
    EXPECT_EQ(layer.depth(), 250);
    layer.addDepth(-400);
    EXPECT_EQ(layer.depth(), 0);
}

TEST(Layer, FlipsAndTurnsKeepTheSamePartOfTheImageOnTheCanvas) {
    const auto layer = layerOf(randomRaster({50, 40}), {3, 9}, {30, 20});
    TMTC expected = onCanvas(*layer);
    ASSERT_TRUE(layer->transform(eLayerTransform::FlipHorizontal));
    expected.flipRectHorizontal(expected.getBounds());
    EXPECT_TRUE(samePixels(onCanvas(*layer), expected));
    ASSERT_TRUE(layer->transform(eLayerTransform::Rotate180));
    expected.rotateRect180(expected.getBounds());
    EXPECT_TRUE(samePixels(onCanvas(*layer), expected));
    ASSERT_TRUE(layer->transform(eLayerTransform::FlipVertical));
    EXPECT_EQ(layer->offset, (SPoint{3, 9}));
}

TEST(Layer, ACopyTakesTheOwnHistoryAndAFreedImageLosesIt) {
    const auto layer = layerOf(filledRaster({40, 40}, kRed));
    ASSERT_TRUE(layer->ownUndo.pushRect(layer->image, {0, 0, 40, 40}));
    layer->image.fillRect({0, 0, 40, 40}, kBlue);

    CLayerData copy;
    ASSERT_TRUE(copy.assignFrom(*layer));
    ASSERT_EQ(copy.ownUndo.undoRect(copy.image), (SRect{0, 0, 64, 64}));
    EXPECT_EQ(copy.image.pixelAt(39, 39), kRed);
    EXPECT_EQ(layer->image.pixelAt(39, 39), kBlue);
    EXPECT_TRUE(layer->ownUndo.canUndo());
    ASSERT_TRUE(copy.ownUndo.redoRect(copy.image));
    EXPECT_EQ(copy.image.pixelAt(39, 39), kBlue);
    EXPECT_FALSE(copy.ownUndo.redoRect(copy.image));
    {
        const CAllocationFailure failure;
        CUndoMngr history;
        EXPECT_FALSE(history.assign(layer->ownUndo));
        EXPECT_FALSE(history.canUndo());
    }

    layer->freeImage();
    EXPECT_FALSE(layer->ownUndo.canUndo());
}

TEST(Layer, ThumbnailHasTheCanvasProportionsAndFollowsPixelsAndOffset) {
    EXPECT_EQ(fitThumbnail({1000, 10}), (SSize{33, 1}));
    EXPECT_EQ(fitThumbnail({10, 1000}), (SSize{1, 33}));

    const auto layer = layerOf(filledRaster({200, 50}, kRed), {}, {100, 50});
    EXPECT_EQ(layer->thumbnail().size(), (SSize{33, 16}));
    layer->image.fillRect({0, 0, 100, 50}, kBlue);
    layer->renderThumbnail();
    EXPECT_EQ(layer->thumbnail().getPixel(5, 5), kBlue);
    EXPECT_TRUE(layer->moveBy({-100, 0}));
    EXPECT_EQ(layer->thumbnail().getPixel(5, 5), kRed);
}

TEST_F(LayerList, NamesKeepRisingAndTheCurrentIndexStaysOnTheList) {
    EXPECT_EQ(layers.current(), -1);
    for (int index = 0; index < 3; ++index) layers.autoName(layers.addLayer({.size = {8, 8}}));
    EXPECT_EQ(layers.getLayer(2).name, "图层3");
    EXPECT_EQ(layers.setCurrent(7), 0);
    layers.setCurrent(2);
    EXPECT_TRUE(layers.deleteLayer(1));
    EXPECT_EQ(layers.current(), 1);
    EXPECT_EQ(layers.nextName(), "图层4");
}

TEST_F(LayerList, RefusedInsertionsWarnAndChangeNothing) {
    EXPECT_EQ(layers.insertLayer(-1, {.size = {8, 8}}), -1);
    EXPECT_EQ(layers.insertLayer(0, {.size = {-8, 8}}), -1);
    EXPECT_THAT(prompts.warnings, ElementsAre("不正确的图层索引", "图层初始化失败了!"));
    EXPECT_EQ(layers.count(), 0);
}

TEST_F(LayerList, MovesOneLayerToAClampedPlace) {
    build({0, 0, 0});
    EXPECT_EQ(layers.moveLayer(1, 1), -1);
    EXPECT_EQ(layers.moveLayer(3, 0), -1);
    EXPECT_EQ(layers.moveLayer(0, 5), 2);
    EXPECT_EQ(outline(), "b0c0a0");
    EXPECT_EQ(layers.moveLayer(1, -4), 0);
    EXPECT_EQ(outline(), "c0b0a0");
}

TEST_F(LayerList, TheTreeDecidesWhatMayBeIndentedAndMerged) {
    build({0, 1, 2, 1, 0, 0});
    std::vector<int> children, indent, outdent, merge;
    for (int index = 0; index < layers.count(); ++index) {
        children.push_back(layers.childCount(index));
        indent.push_back(layers.canIndent(index));
        outdent.push_back(layers.canOutdent(index));
        merge.push_back(layers.canMergeDown(index));
    }
    EXPECT_THAT(children, ElementsAre(3, 1, 0, 0, 0, 0));
    EXPECT_THAT(indent, ElementsAre(0, 0, 0, 1, 1, 1));
    EXPECT_THAT(outdent, ElementsAre(0, 1, 1, 1, 0, 0));
    EXPECT_THAT(merge, ElementsAre(0, 0, 1, 0, 0, 1));
    EXPECT_TRUE(layers.indentGroup(1, false));
    EXPECT_EQ(outline(), "a0b0c1d1e0f0");
}

TEST_F(LayerList, AMovedGroupTakesTheDepthOfItsNewPlace) {
    const struct {
        int from, to, length, landing;
        const char* outline;
    } cases[] = {
        {3, 1, 2, 1, "a0d1e2b1c2f0"},  {3, 3, 2, -1, "a0b1c2d0e1f0"}, {3, 5, 2, -1, "a0b1c2d0e1f0"},
        {3, 0, 1, -1, "a0b1c2d0e1f0"}, {1, 0, 2, 0, "b0c1a0d0e1f0"},  {1, 4, 2, 2, "a0d0b1c2e1f0"},
        {1, 6, 2, 4, "a0d0e1f0b0c1"},
    };
    for (const auto& move : cases) {
        build({0, 1, 2, 0, 1, 0});
        EXPECT_EQ(layers.moveGroup(move.from, move.to, move.length), move.landing) << move.outline;
        EXPECT_EQ(outline(), move.outline);
    }
}

TEST_F(LayerList, AMergeCoversBothLayersUnderTheLowerId) {
    layers.insertExisting(0, layerOf(filledRaster({60, 60}, kRed), {10, -20}, {100, 100}));
    layers.insertExisting(1, layerOf(filledRaster({100, 100}, kBlue)));
    layers.getLayer(0).visible = false;
    layers.getLayer(0).setDepth(2);

    const auto former = layers.mergeLayers(0, 1, {});
    ASSERT_NE(former, nullptr);
    const CLayerData& merged = layers.getLayer(0);
    EXPECT_EQ(merged.id, former->id);
    EXPECT_EQ(merged.getBoundsOnCanvas(), (SEdges{-10, 0, 100, 100}));
    EXPECT_TRUE(samePixels(onCanvas(merged, {-1, 19, 2, 2}), rasterOf({{kTransparentWhite, kBlue}, {kRed, kBlue}})));
    EXPECT_TRUE(merged.visible);
    EXPECT_EQ(merged.depth(), 2) << "its place in the tree";
    EXPECT_EQ(former->imageSize(), (SSize{60, 60}));
}

TEST_F(LayerList, AChildIsMergedThroughItsHeadsOpacity) {
    for (const auto& [childDepth, alpha] : {std::pair{2, 64}, std::pair{1, 128}}) {
        build({1, static_cast<uint8_t>(childDepth)});
        layers.getLayer(0).blend.opacity = layers.getLayer(1).blend.opacity = 128;
        layers.getLayer(1).image.fillAll(kRed);
        ASSERT_NE(layers.mergeLayers(0, 1, *SLayerMerge::fromStored(0x30003)), nullptr);
        EXPECT_EQ(alphaOf(layers.getLayer(0).image.pixelAt(0, 0)), alpha);
        EXPECT_EQ(layers.getLayer(0).blend.opacity, 255);
        EXPECT_EQ(layers.getLayer(0).depth(), 1);
    }
}

TEST_F(LayerList, AMergeWithoutMemoryLeavesTheListAlone) {
    build({0, 0});
    layers.getLayer(1).image.setPixel(1, 1, kRed);
    const CLayerData* lower = &layers.getLayer(0);
    const CAllocationFailure failure;
    EXPECT_EQ(layers.mergeLayers(0, 1, {}), nullptr);
    EXPECT_EQ(&layers.getLayer(0), lower);
    EXPECT_THAT(prompts.warnings, ElementsAre("除了图层的尺寸更改失败，也无法合并图层！"));
}

} // namespace
} // namespace pictarelle
