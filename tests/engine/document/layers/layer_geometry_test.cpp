/*
 * Checks the functions that build moved, turned, scaled, zoomed and cropped copies of layers, and
 * those that turn or flip layers in place. Results are compared in canvas coordinates, because a
 * builder may choose another image size and offset as long as the same pixels show. Expected
 * bounds are often the union of the transformed image and the canvas, as the image is extended to
 * cover the canvas. The last tests run the builders with one and with four threads, and with an
 * allocation that fails, where a builder must return null and not an incomplete layer.
 */
#include "engine/core/parallel.h"
#include "engine/document/layers/layer_geometry.h"
#include "engine/document/layers/rotate_resample.h"
#include "engine/document/masks/mask_mngr.h"
#include "support/allocation_failure.h"
#include "support/block_images.h"
#include "support/layers.h"
#include "support/rasters.h"
#include "support/recorded_prompts.h"

#include <cmath>
#include <functional>

namespace pictarelle {
namespace {

constexpr uint32_t kRed = 0xFFFF0000;

class LayerGeometry : public testing::Test {
protected:
    // Gives the layer attributes that differ from plain defaults, so that tests can see which of
    // them a builder copies. The manager takes ownership; the returned reference goes on being
    // used after further layers are added. The canvas size of the manager follows the layer added
    // last.
    CLayerData& add(std::unique_ptr<CLayerData> layer) {
        layers.setCanvasSize(layer->canvasSize);
        layer->name = "ink";
        layer->blend.opacity = 200;
        layer->blend.dissolve = layer->lockAlpha = true;
        layer->setDepth(1);
        return layers.getLayer(layers.insertExisting(layers.count(), std::move(layer)));
    }

    CRecordedPrompts prompts;
    // Declared after `prompts` because it is constructed with a reference to it; members are
    // constructed in order of declaration.
    CLayerMngr layers{prompts};
};

TEST_F(LayerGeometry, FittingKeepsTheCanvasAndEveryBlockThatShows) {
    CLayerData& layer = add(layerOf(filledRaster({300, 300}, kTransparentWhite), {100, 100}, {50, 50}));
    layer.image.setPixel(70, 120, kRed);
    const auto fitted = fitLayerToCanvas({50, 50}, layer);
    ASSERT_NE(fitted, nullptr);
    // Blocks are 32 pixels wide. The red pixel (70, 120) lies in the block that starts at (64,
    // 96), and less the offset of 100 that is (-36, -4). The block is kept although the pixel is
    // at canvas x = -30, outside the canvas. To the right and below, nothing shows, so the image
    // ends with the canvas.
    EXPECT_EQ(fitted->getBoundsOnCanvas(), (SEdges{-36, -4, 50, 50}));
    EXPECT_EQ(onCanvas(*fitted, {-30, 20, 1, 1}).getPixel(0, 0), kRed);
    EXPECT_TRUE(fitted->lockAlpha);
    // This layer already ends at the right and bottom edges of the canvas, and its first blocks
    // reach onto it, so there is nothing to trim and null is returned.
    EXPECT_EQ(fitLayerToCanvas({50, 50}, *layerOf(filledRaster({64, 64}, 0), {14, 14})), nullptr);
}

TEST_F(LayerGeometry, AQuarterTurnGoesAboutTheCanvasCentreAndBack) {
    const CLayerData& layer = add(layerOf(randomRaster({100, 60})));
    const auto turned = makeRotated90Layer({100, 60}, layer, eTurn::Clockwise);
    // Turned about (50, 30), the 100 x 60 image covers (20, -20)-(80, 80), and extending it over
    // the canvas gives (0, -20)-(100, 80). The layer's first pixel becomes the top right one of
    // the turned image, at (79, -20).
    EXPECT_EQ(turned->getBoundsOnCanvas(), (SEdges{0, -20, 100, 80}));
    EXPECT_EQ(onCanvas(*turned, {79, -20, 1, 1}).getPixel(0, 0), layer.image.pixelAt(0, 0));
    const auto back = makeRotated90Layer({100, 60}, *turned, eTurn::CounterClockwise);
    EXPECT_TRUE(samePixels(onCanvas(*back), onCanvas(layer)));
}

// About (5 div 2, 2 div 2) = (2, 1): the turn right puts the layer's rows on columns 1 and 2, and the turn back puts
// them on rows 1 and 2. Recordings rely on it.
TEST_F(LayerGeometry, AQuarterTurnOnACanvasWithAnOddSideComesBackAPixelLower) {
    const TMTC pixels = randomRaster({5, 2});
    const CLayerData& layer = add(layerOf(pixels));
    const auto turned = makeRotated90Layer({5, 2}, layer, eTurn::Clockwise);
    // The expected image is built by hand: row y becomes column 1 - y, so the top row ends up on
    // the right.
    TMTC turnedRight(2, 5);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 5; ++x) turnedRight.setPixel(1 - y, x, pixels.getPixel(x, y));
    EXPECT_TRUE(samePixels(onCanvas(*turned, {1, -1, 2, 5}), turnedRight));
    const auto back = makeRotated90Layer({5, 2}, *turned, eTurn::CounterClockwise);
    EXPECT_EQ(back->getBoundsOnCanvas(), (SEdges{0, -1, 5, 4}));
    EXPECT_TRUE(samePixels(onCanvas(*back, {0, 1, 5, 2}), onCanvas(layer)));
}

TEST_F(LayerGeometry, FreeRotationByRightAnglesIsExact) {
    const CLayerData& layer = add(layerOf(randomRaster({90, 70}), {5, 10}, {80, 50}));
    const SRect area = edgesToRect(layer.getBoundsOnCanvas());
    EXPECT_TRUE(samePixels(onCanvas(*makeRotatedLayer({80, 50}, layer, 0), area), onCanvas(layer, area)));
    EXPECT_TRUE(samePixels(onCanvas(*makeRotatedLayer({80, 50}, layer, 90)),
                           onCanvas(*makeRotated90Layer({80, 50}, layer, eTurn::Clockwise))));
    EXPECT_EQ(makeRotatedLayer({80, 50}, layer, NAN), nullptr);
}

TEST(RotateResample, MixesFourNeighboursAndTruncatesPositionsTowardZero) {
    const auto source = layerOf(rasterOf({{0xFF000000, 0xFF000064}, {0xFF0000C8, 0xFF000028}}));
    CBlockVMTC target(2, 1);
    // The target's pixels come from (-0.75, 0.5) and (0.25, 0.5); both read columns 0 and 1 at weights 3 : 1.
    ASSERT_TRUE(rotateResample(target, source->image, {{0, kFixOne}, {-3 * kFixOne / 4, kFixHalf}, {0, 0}}));
    // Across, the rows give (3 * 0 + 100) / 4 = 25 and (3 * 200 + 40) / 4 = 160. Halfway between
    // them is 92.5, cut to 92. Rounding -0.75 down to column -1 would give the first pixel another
    // value.
    EXPECT_EQ(target.pixelAt(0, 0), 0xFF000000u + 92);
    EXPECT_EQ(target.pixelAt(1, 0), 0xFF000000u + 92);
}

TEST(RotateResample, FlatBlocksGiveWhatTheirPixelsWould) {
    TMTC pixels = filledRaster({200, 150}, kTransparentWhite);
    pixels.fillRect({32, 32, 168, 96}, kRed);
    // The patch spans 60 to 68 in both directions and so crosses the block border at 64. Blocks of
    // mixed pixels then lie next to blocks of one colour, which compact() can store flat.
    pixels.copyFrom(randomRaster({9, 9}), {60, 60});
    const auto allocated = layerOf(pixels), compacted = layerOf(pixels);
    compacted->image.compact();
    for (const float degrees : {30.0f, -100.5f, 181.0f}) {
        const auto expected = makeRotatedLayer({200, 150}, *allocated, degrees);
        const auto actual = makeRotatedLayer({200, 150}, *compacted, degrees);
        const SRect area = edgesToRect(expected->getBoundsOnCanvas());
        EXPECT_TRUE(samePixels(onCanvas(*actual, area), onCanvas(*expected, area))) << degrees;
    }
}

TEST_F(LayerGeometry, ScalingAveragesAndStillCoversTheCanvas) {
    TMTC pixels = filledRaster({100, 160}, kRed);
    pixels.setPixel(99, 159, kOpaqueBlack);
    const CLayerData& layer = add(layerOf(pixels, {11, 20}, {80, 60}));
    const auto scaled = makeScaledLayer({80, 60}, layer, {50, 80});
    // Half of the offset (11, 20) is (5, 10) without the fraction. The 50 pixels of the scaled
    // image would end at x = 45, so it is widened to the canvas edge at 80; the added columns are
    // transparent white.
    EXPECT_EQ(scaled->getBoundsOnCanvas(), (SEdges{-5, -10, 80, 70}));
    // The last pixel averages a 2 x 2 square of three red pixels and a black one: 255 * 3 / 4 =
    // 191, which is 0xBF.
    EXPECT_EQ(scaled->image.pixelAt(49, 79), 0xFFBF0000u);
    EXPECT_EQ(scaled->image.pixelAt(49, 31), kRed);
    EXPECT_EQ(scaled->image.pixelAt(50, 79), kTransparentWhite);
    EXPECT_EQ(makeScaledLayer({80, 60}, layer, {0, 80}), nullptr);
    EXPECT_EQ(makeScaledLayer({80, 60}, layer, {kIntMax, 80}), nullptr);
}

TEST_F(LayerGeometry, ResizingKeepsEveryPixelWhileCuttingDropsPixelsAndAttributes) {
    const CLayerData& layer = add(layerOf(randomRaster({70, 70})));
    add(layerOf(randomRaster({70, 70})));
    layers.setCurrent(1);
    layers.setNameCounter(7);

    const auto resized = makeResizeLayerEx(layers, {-10, 5}, {40, 90}, eLayerCopy::Attributes);
    // The 70 x 70 image moved to (-10, 5) covers (-10, 5)-(60, 75). Joined with the new 40 x 90
    // canvas this gives (-10, 0)-(60, 90).
    EXPECT_EQ(resized->getLayer(0).getBoundsOnCanvas(), (SEdges{-10, 0, 60, 90}));
    EXPECT_TRUE(samePixels(onCanvas(resized->getLayer(0), {-10, 5, 70, 70}), onCanvas(layer)));
    EXPECT_EQ(resized->getLayer(0).depth(), 1);
    EXPECT_EQ(resized->current(), 1);
    EXPECT_EQ(resized->nextName(), "图层8");

    const auto cut = makeResizeLayer(layers, {10, 20, 30, 40});
    const CLayerData& piece = cut->getLayer(0);
    EXPECT_EQ(piece.getBoundsOnCanvas(), (SEdges{0, 0, 30, 40}));
    EXPECT_TRUE(samePixels(onCanvas(piece), onCanvas(layer, {10, 20, 30, 40})));
    EXPECT_TRUE(piece.name == "ink" && piece.blend.opacity == 200);
    // Cutting keeps the name and the opacity, but the alpha lock, dissolve and depth set by add()
    // are gone, unlike in the copy made with eLayerCopy::Attributes.
    EXPECT_FALSE(piece.lockAlpha || piece.blend.dissolve || piece.depth() > 0);
    EXPECT_TRUE(makeResizeLayer(layers, {500, 500, 8, 8}).has_value());
}

TEST_F(LayerGeometry, ZoomingRoundsOffsetsHalfUpAndKeepsTheCanvasInsideTheImage) {
    add(layerOf(filledRaster({220, 120}, kRed), {5, 10}, {200, 100}));
    for (const auto method : {eResampleMethod::Samples, eResampleMethod::Area}) {
        const auto zoomed = makeZoomLayer(layers, {100, 50}, method, eLayerCopy::Attributes, prompts);
        // Everything is halved: the offset (5, 10) becomes 2.5, rounded up to 3, and 5. The 220 x
        // 120 image becomes 110 x 60, so it ends at -3 + 110 = 107 and -5 + 60 = 55.
        EXPECT_EQ(zoomed->getLayer(0).getBoundsOnCanvas(), (SEdges{-3, -5, 107, 55}));
        EXPECT_TRUE(samePixels(onCanvas(zoomed->getLayer(0)), filledRaster({100, 50}, kRed)));
    }
}

// On a 64 x 48 canvas: a small layer at (10, 10), one that covers the canvas across but not down, and one as large as
// the canvas but moved right.
TEST_F(LayerGeometry, ZoomingKeepsThePlaceOfALayerThatDoesNotCoverTheCanvas) {
    const TMTC small = randomRaster({20, 20}, 8), wide = randomRaster({80, 30}, 9), moved = randomRaster({64, 48}, 10);
    add(layerOf(small, {-10, -10}, {64, 48}));
    add(layerOf(wide, {8, -6}, {64, 48}));
    add(layerOf(moved, {-8, 0}, {64, 48}));
    struct SCase {
        SSize canvas;
        SEdges bounds[3];
    };
    const SCase cases[] = {
        {{64, 48}, {{10, 10, 30, 30}, {-8, 6, 72, 36}, {8, 0, 72, 48}}},
        // Twice the size: the offsets are doubled, and the one that covered the canvas across is held to it.
        {{128, 96}, {{20, 20, 60, 60}, {-16, 12, 144, 72}, {16, 0, 144, 96}}},
    };
    for (const SCase& zoom : cases) {
        for (const auto method : {eResampleMethod::Samples, eResampleMethod::Area}) {
            SCOPED_TRACE(testing::Message() << zoom.canvas.width << " x " << zoom.canvas.height << ", method "
                                            << static_cast<int>(method));
            const auto zoomed = makeZoomLayer(layers, zoom.canvas, method, eLayerCopy::Attributes, prompts);
            ASSERT_TRUE(zoomed);
            for (int index = 0; index < 3; ++index)
                EXPECT_EQ(zoomed->getLayer(index).getBoundsOnCanvas(), zoom.bounds[index]) << index;
        }
    }
    // At the picture's own size not a pixel changes.
    const auto same = makeZoomLayer(layers, {64, 48}, eResampleMethod::Samples, eLayerCopy::Attributes, prompts);
    EXPECT_TRUE(samePixels(onCanvas(same->getLayer(0), {10, 10, 20, 20}), small));
    EXPECT_TRUE(samePixels(onCanvas(same->getLayer(1), {-8, 6, 80, 30}), wide));
}

TEST_F(LayerGeometry, TheCanvasTurnsWithAllItsLayersOrWithNone) {
    const CLayerData& layer = add(layerOf(randomRaster({320, 240}), {10, 5}, {300, 200}));
    add(layerOf(randomRaster({300, 200})));
    const TMTC before = onCanvas(layer);
    {
        // The first layer takes 10 x 8 = 80 blocks and the second 10 x 7 = 70, so a hundred
        // allocations run out in the second layer. The first must then still show its old pixels,
        // which means that no layer may be replaced before all are turned. The braces end the
        // failure before the next call.
        const CAllocationFailure inSecondLayer(100);
        EXPECT_FALSE(rotateLayers90(layers, eTurn::Clockwise));
    }
    EXPECT_TRUE(samePixels(onCanvas(layer), before));

    ASSERT_TRUE(rotateLayers90(layers, eTurn::Clockwise));
    EXPECT_EQ(layer.canvasSize, (SSize{200, 300}));
    // The image hung 240 - 5 - 200 = 35 pixels below the canvas, and a clockwise turn puts its
    // bottom on the left. The 10 pixels that hung out on the left are now above.
    EXPECT_EQ(layer.offset, (SPoint{35, 10}));
    EXPECT_EQ(onCanvas(layer).getPixel(199, 0), before.getPixel(0, 0));
    ASSERT_TRUE(rotateLayers90(layers, eTurn::CounterClockwise));
    EXPECT_TRUE(samePixels(onCanvas(layer), before));
}

// Wide enough that each block row is a band of its own; the last block row of the canvas and of the layer has one
// pixel.
TEST_F(LayerGeometry, EveryBuilderGivesTheSameLayerForAnyNumberOfThreads) {
    constexpr SSize kCanvas{2100, 289};
    TMTC pixels = randomRaster({2150, 289});
    // One-coloured areas on both sides of random pixels take the builders through blocks of a
    // single colour as well as mixed ones.
    pixels.fillRect({0, 0, 700, 289}, kRed);
    pixels.fillRect({1500, 0, 650, 289}, kTransparentWhite);
    const CLayerData& layer = add(layerOf(pixels, {-20, -5}, kCanvas));
    TChannel values = randomChannel(kCanvas);
    values.fillRect({0, 0, 900, 289}, 0);
    const auto mask = maskOf(values);

    const struct {
        const char* name;
        std::function<std::unique_ptr<CLayerData>()> build;
    } layerBuilders[] = {
        {"rotated", [&] { return makeRotatedLayer(kCanvas, layer, 30); }},
        {"turned", [&] { return makeRotated90Layer(kCanvas, layer, eTurn::CounterClockwise); }},
        {"scaled",
         [&] {
             return makeScaledLayer(kCanvas, layer, {2300, 150});
         }},
        {"zoomed by samples",
         [&] {
             return makeZoomedLayer(layer, {2500, 331}, eResampleMethod::Samples, eLayerCopy::Attributes);
         }},
        {"reframed",
         [&] {
             return makeReframedLayer(layer, {-13, 7}, {2200, 300}, eLayerCopy::Attributes);
         }},
        {"zoomed by area",
         [&] {
             return makeZoomedLayer(layer, {2050, 97}, eResampleMethod::Area, eLayerCopy::Attributes);
         }},
    };
    for (const auto& [name, build] : layerBuilders) {
        // The chosen thread count holds only while `chosen` lives, so the layer has to be built
        // inside the lambda and only the finished result handed out.
        const auto builtOn = [&](int threads) {
            const CThreadCount chosen(threads);
            return build();
        };
        const auto alone = builtOn(1), shared = builtOn(4);
        ASSERT_TRUE(alone && shared) << name;
        EXPECT_EQ(shared->offset, alone->offset) << name;
        EXPECT_TRUE(sameBlocks(shared->image, alone->image)) << name;
    }

    for (const auto method : {eResampleMethod::Samples, eResampleMethod::Area}) {
        const auto zoomedOn = [&](int threads) {
            const CThreadCount chosen(threads);
            return makeZoomedMask(*mask, kCanvas, {2070, 353}, method);
        };
        EXPECT_TRUE(sameBlocks(zoomedOn(4)->image, zoomedOn(1)->image)) << static_cast<int>(method);
    }

    const auto turnedOn = [&](int threads) {
        const CThreadCount chosen(threads);
        // The turn changes the manager's layers in place, so each run needs a manager and a layer
        // of its own. replaceAt() serves to get the turned layer out: it returns the layer that it
        // displaces, and the one put in is only a filler.
        CLayerMngr turned = layers.makeSuccessor(kCanvas);
        turned.insertExisting(0, layerOf(pixels, layer.offset, kCanvas));
        EXPECT_TRUE(rotateLayers90(turned, eTurn::Clockwise));
        return turned.replaceAt(0, layerOf(pixels));
    };
    EXPECT_TRUE(sameBlocks(turnedOn(4)->image, turnedOn(1)->image));

    for (const auto type :
         {eLayerTransform::FlipHorizontal, eLayerTransform::FlipVertical, eLayerTransform::Rotate180}) {
        const auto transformedOn = [&](int threads) {
            const CThreadCount chosen(threads);
            // transform() works in place, so each run starts from a fresh layer.
            auto transformed = layerOf(pixels, layer.offset, kCanvas);
            EXPECT_TRUE(transformed->transform(type));
            return transformed;
        };
        EXPECT_TRUE(sameBlocks(transformedOn(4)->image, transformedOn(1)->image)) << static_cast<int>(type);
    }
}

TEST_F(LayerGeometry, NoBuilderHandsOutALayerWithHoles) {
    CLayerData& layer = add(layerOf(randomRaster({70, 40})));
    const SSize canvas = layer.canvasSize;
    const std::function<std::unique_ptr<CLayerData>()> builders[] = {
        [&] {
            return makeShiftedLayer(layer, {.imageSize = {80, 40}, .position = {10, 0}, .offset = {}});
        },
        [&] { return makeRotated90Layer(canvas, layer, eTurn::Clockwise); },
        [&] { return makeRotatedLayer(canvas, layer, 20); },
        [&] {
            return makeScaledLayer(canvas, layer, {90, 90});
        },
        [&] {
            return makeReframedLayer(layer, {3, 3}, {90, 90}, eLayerCopy::Attributes);
        },
        [&] {
            return makeZoomedLayer(layer, {90, 90}, eResampleMethod::Samples, eLayerCopy::Attributes);
        },
        [&] {
            return makeZoomedLayer(layer, {90, 90}, eResampleMethod::Area, eLayerCopy::Attributes);
        },
    };
    for (const auto& build : builders) {
        // Two allocations succeed, the third fails and later ones succeed again. A builder that
        // looked only at its last allocation would miss this and return a layer lacking one block.
        // Each result here needs more than three blocks, so the failure is certain to be met.
        const CAllocationFailure thirdBlock(2, 1);
        EXPECT_EQ(build(), nullptr) << "builder " << &build - builders;
    }
}

} // namespace
} // namespace pictarelle
