/*
 * Draws and merges small block images onto targets, from the blocks and from a flattened raster,
 * and holds the pixels against results that plainBlend and plainMerge give one pixel at a time.
 * mixedLayer is the source wherever the two routes are compared, and each route gets its own copy
 * of the target. The other tests use images small enough to trace by hand.
 */
#include "engine/core/blend/composite.h"
#include "plain_rules.h"
#include "support/block_images.h"

#include <gtest/gtest.h>

#include <utility>

namespace pictarelle {
namespace {

using enum eBlendMode;

// The rectangle runs past the image's top, right and bottom, and its corner lands left of the
// target, so source and target clipping both take part. Image pixel (3, -4) goes to (-7, 5), so
// image column 10 is the first to show and image row 0 lands on row 9.
constexpr SPoint kAt{-7, 5};
constexpr SRect kRect{3, -4, 120, 80};

// Painted, flat and empty blocks side by side.
CBlockVMTC mixedLayer() {
    CBlockVMTC image(110, 70);
    image.loadAllFrom(randomRaster({40, 60}, 3), {10, 5});
    // On block edges and over the full height, so columns 64 to 95 can stay flat, while the last
    // column of blocks stays empty.
    image.fillRect({64, 0, 32, 70}, 0x90E08020);
    return image;
}

template <class Rule> TMTC drawnPlainly(TMTC target, const CBlockVMTC& image, Rule rule) {
    target.forEachPixelFrom(flattened(image), kAt, kRect,
                            [&](uint32_t& pixel, uint32_t color) { pixel = rule(pixel, color); });
    return target;
}

TEST(Composite, BlocksAndWorkingImageDrawAlikeOntoOpaqueTargets) {
    const CBlockVMTC image = mixedLayer();
    const TMTC paper = randomRaster({100, 90});
    for (const eBlendMode mode : {Normal, Overlay, Hue}) {
        const SLayerBlend layer{.mode = mode, .opacity = 200};
        // The colour's alpha is folded into the coverage, as plainBlend leaves it out: the flat
        // blocks' 0x90 is 144, and 200 * 144 / 255 gives 112.
        const TMTC expected = drawnPlainly(paper, image, [&](uint32_t pixel, uint32_t color) {
            return plainBlend(mode, pixel, color, 200 * alphaOf(color) / 255);
        });
        TMTC fromBlocks = paper, fromRaster = paper;
        CBlockVMTC ontoBlocks = blocksOf(paper);
        EXPECT_TRUE(drawLayerComposite(fromBlocks, kAt, image, kRect, layer));
        EXPECT_TRUE(drawFlowLayerComposite(fromRaster, kAt, flattened(image), kRect, layer));
        EXPECT_TRUE(mergeLayerFrom(ontoBlocks, kAt, image, kRect, layer));
        EXPECT_TRUE(samePixels(fromBlocks, expected));
        EXPECT_TRUE(samePixels(fromRaster, expected));
        EXPECT_TRUE(samePixels(flattened(ontoBlocks), expected));
    }
}

TEST(Composite, ALayerDrawnOverPaperIsTheFillAndTheDrawInOne) {
    const CBlockVMTC image = mixedLayer();
    constexpr uint32_t kPaper = 0xFF3366CC;
    // An odd width, over painted, flat and empty blocks; what lies around it is not the paper's.
    constexpr SPoint at{9, 20};
    constexpr SRect rect{5, 3, 101, 61};
    const TMTC before = randomRaster({120, 90}, 7);
    // At opacity 1 the coverage truncates to 0 for any alpha below 255, so the flat blocks must
    // leave the fresh paper exactly as it is.
    for (const uint8_t opacity : {255, 200, 1}) {
        TMTC expected = before;
        expected.fillRect(rectFromPointSize(at, rect.size()), kPaper);
        expected.forEachPixelFrom(flattened(image), at, rect, [&](uint32_t& pixel, uint32_t color) {
            pixel = plainBlend(Normal, pixel, color, opacity * alphaOf(color) / 255);
        });
        TMTC fromBlocks = before, fromRaster = before;
        EXPECT_TRUE(drawLayerOverPaper(fromBlocks, at, image, rect, {.opacity = opacity}, kPaper));
        EXPECT_TRUE(drawFlowLayerOverPaper(fromRaster, at, flattened(image), rect, {.opacity = opacity}, kPaper));
        EXPECT_TRUE(samePixels(fromBlocks, expected)) << int{opacity};
        EXPECT_TRUE(samePixels(fromRaster, expected)) << int{opacity};
    }

    // Other layers, and rectangles that would need clipping, are left to a fill and the usual draw.
    const std::pair<SLayerBlend, SRect> refused[] = {
        {{.mode = Multiply}, rect}, {{.dissolve = true}, rect}, {{}, {5, 3, 106, 61}}, // past the image's right edge
        {{}, {5, -1, 101, 61}},                                                        // above its top
        {{}, {5, 3, 101, 71}},                                                         // past the target's bottom
    };
    // A call that answers false must have written nothing, not even the paper, so the target is
    // compared with its state before the call.
    for (const auto& [layer, refusedRect] : refused) {
        TMTC fromBlocks = before, fromRaster = before;
        EXPECT_FALSE(drawLayerOverPaper(fromBlocks, at, image, refusedRect, layer, kPaper));
        EXPECT_FALSE(drawFlowLayerOverPaper(fromRaster, at, flattened(image), refusedRect, layer, kPaper));
        EXPECT_TRUE(samePixels(fromBlocks, before));
        EXPECT_TRUE(samePixels(fromRaster, before));
    }
}

TEST(Composite, BlocksAndWorkingImageMergeAlikeOntoTransparency) {
    const CBlockVMTC image = mixedLayer();
    const TMTC paper = randomRaster({100, 90});
    for (const eBlendMode mode : {Normal, Multiply, Screen}) {
        const SLayerBlend layer{.mode = mode, .opacity = 200};
        // plainMerge scales by the colour's alpha itself, so the opacity goes in as it is. Screen
        // is held against the descriptor form, where skipTransparent returns a pixel unchanged
        // when nothing lands on it; otherwise it would be divided out again and could lose a
        // level.
        const TMTC expected = drawnPlainly(paper, image, [&](uint32_t pixel, uint32_t color) {
            const SMergeDesc screen{.mode = Screen, .skipTransparent = true};
            return mode == Screen ? plainMerge(screen, pixel, color, 200) : plainMerge(mode, pixel, color, 200);
        });
        TMTC fromBlocks = paper, fromRaster = paper;
        mergeLayerToImage(fromBlocks, kAt, image, kRect, layer, kMergeOverTransparency);
        mergeRasterToImage(fromRaster, kAt, flattened(image), kRect, layer, kMergeOverTransparency);
        EXPECT_TRUE(samePixels(fromBlocks, expected));
        EXPECT_TRUE(samePixels(fromRaster, expected));
    }
}

TEST(Composite, DissolveDrawsOneNumberAPixelBlockByBlock) {
    // The middle block is allocated but transparent, so it takes numbers; the empty one below it takes none.
    CBlockVMTC image(96, 34);
    image.fillAll(kOpaqueBlack);
    image.fillRect({32, 0, 32, 34}, kTransparentWhite);
    image.allocBlock(1, 0);
    const SLayerBlend layer{.dissolve = true, .density = 100, .random = randomInit(42, 0, 255)};

    TMTC expected = filledRaster(image.size(), kOpaqueWhite);
    SRandom random = layer.random;
    for (const SRect& block : {SRect{0, 0, 32, 32}, {32, 0, 32, 32}, {64, 0, 32, 32}, {0, 32, 32, 2}, {64, 32, 32, 2}})
        expected.forEachPixel(block, 0, 0, [&](uint32_t& pixel, uint32_t, int) {
            // The number is drawn before the block is tested, so the transparent middle block uses
            // up its 32 * 32 numbers without painting. With the operands swapped, the blocks after
            // it would get the wrong numbers.
            if (randomNext(random) < 100 && block.left != 32) pixel = kOpaqueBlack;
        });

    TMTC target = filledRaster(image.size(), kOpaqueWhite);
    drawLayerCompositeAt(target, {}, image, layer);
    EXPECT_TRUE(samePixels(target, expected));
}

TEST(Composite, MergingPutsTheLowerOpacityIntoFlatAndPaintedBlocksAlike) {
    for (const uint8_t opacity : {255, 0}) {
        CBlockVMTC lowerImage(64, 32), upperImage(64, 32);
        lowerImage.fillAll(0xFF204060);
        lowerImage.allocBlock(1, 0);
        upperImage.fillAll(0x80FF0000);
        SLayerBlend lower{.opacity = 128};
        EXPECT_TRUE(mergePlain(lowerImage, lower, {}, upperImage, upperImage.getBounds(), {.opacity = opacity}));
        EXPECT_EQ(lower.opacity, 255);
        EXPECT_EQ(allocatedBlocks(lowerImage), 1);
        // The lower layer's 128 moves into its pixels, 255 * 128 / 255 = 0x80, and its opacity
        // goes to 255, even when the upper layer adds nothing. At opacity 255 the merged pixel is
        // 0xBFB41520, in the flat block and the allocated one.
        const uint32_t merged = plainMerge(Normal, 0x80204060, 0x80FF0000, opacity);
        EXPECT_TRUE(samePixels(flattened(lowerImage), filledRaster({64, 32}, merged)));
    }
}

TEST(Composite, ADescriptorMergeIntoASubtractLayerInvertsIt) {
    const auto merged = [](eBlendMode upperMode) {
        CBlockVMTC lowerImage(8, 8), upperImage(8, 8);
        lowerImage.fillAll(0xFF404040);
        upperImage.fillAll(0xFF202020);
        SLayerBlend lower{.mode = Subtract};
        mergeWithModes(lowerImage, lower, {}, upperImage, upperImage.getBounds(), {.mode = upperMode}, {.level = 1});
        return lowerImage.pixelAt(0, 0);
    };
    // A subtracting layer holds what it takes away, so the two amounts add up: 64 + 32 = 96, or
    // 0x60.
    EXPECT_EQ(merged(Subtract), 0xFF606060u);
    // White less 64 is 191, screened by 32 it is 200, and that is white less 55.
    EXPECT_EQ(merged(Screen), 0xFF373737u);
}

TEST(Composite, TheCompatibilityEngineIgnoresAlphaInItsThreeModes) {
    CBlockVMTC image(64, 1);
    image.fillNeutral(Add);
    // The pixel's alpha is 0, yet its 0x10 must still be added to 0x80.
    image.setPixel(0, 0, 0x00101010);
    TMTC target = filledRaster({64, 1}, 0xFF808080);
    drawLayerMergeAt(target, {}, image, {.mode = Add});
    EXPECT_EQ(target.getPixel(0, 0), 0xFF909090u);

    // Later modes draw as normal from blocks, and not at all from a working image.
    image.fillAll(0xFF010203);
    EXPECT_FALSE(mergeRasterByMode(target, {}, flattened(image), image.getBounds(), {.mode = Screen}));
    drawLayerMergeRect(target, image, {40, 0, 1, 1}, {.mode = Screen});
    EXPECT_EQ(target.getPixel(39, 0), 0xFF808080u);
    EXPECT_EQ(target.getPixel(40, 0), 0xFF010203u);

    CBlockVMTC lower(64, 1);
    lower.allocBlock(1, 0);
    // Compaction frees the block that setPixel allocated, so both upper blocks are flat when they
    // meet one flat and one allocated block below. White times the colour is the colour in both,
    // but the flat result keeps alpha 0 and the allocated one gets 255.
    image.compact();
    mergeLayerBlocksAt(lower, {}, image, {.mode = Multiply});
    EXPECT_EQ(lower.pixelAt(0, 0), 0x00010203u);
    EXPECT_EQ(lower.pixelAt(32, 0), 0xFF010203u);
}

} // namespace
} // namespace pictarelle
