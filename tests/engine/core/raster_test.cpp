/*
 * Tests the pixel and channel rasters on pictures small enough to write out by hand. The cases
 * cover resizing and ownership of the pixel block, clipping of rectangles, what happens to alpha,
 * and conversion between the two kinds. Rasters list their rows from the top and channels from the
 * bottom, which matters wherever raw pixels are compared.
 */
#include "engine/core/raster.h"
#include "support/allocation_failure.h"
#include "support/rasters.h"

#include <gmock/gmock.h>

namespace pictarelle {
namespace {

using testing::ElementsAre;

TEST(Raster, ResizingKeepsTheBlockOnlyForTheSamePixelCount) {
    // Going from 3 x 2 to 2 x 3 keeps six pixels, so the values stay in their linear order and
    // only the rows break elsewhere. Four pixels need a new block, which starts at zero.
    TMTC raster = rasterOf({{1, 2, 3}, {4, 5, 6}});
    ASSERT_TRUE(raster.resize(2, 3));
    EXPECT_TRUE(samePixels(raster, rasterOf({{1, 2}, {3, 4}, {5, 6}})));
    ASSERT_TRUE(raster.resize(2, 2));
    EXPECT_TRUE(samePixels(raster, filledRaster({2, 2}, 0)));
    EXPECT_TRUE(raster.resize(0, 0));
    EXPECT_FALSE(isDibValid(&raster));
}

TEST(Raster, AFailedResizeLeavesARasterThatNothingDrawsOn) {
    // The product of -2 and -2 is 4, the pixel count already held, and 65536 x 65536 wraps to 0 in
    // 32 bits, so checking the product alone would let both through.
    for (const SSize size : {SSize{-2, -2}, SSize{4, -1}, SSize{65536, 65536}, SSize{kIntMax, kIntMax}}) {
        TMTC raster(2, 2);
        EXPECT_FALSE(raster.resize(size));
        EXPECT_FALSE(raster.isValid());
        EXPECT_FALSE(raster.fillRect({0, 0, 2, 2}, 1));
        EXPECT_FALSE(raster.blendPixel(0, 0, 1, 255));
        EXPECT_EQ(raster.getPixelClamped(0, 0), 0u);
    }
}

TEST(Raster, LackOfMemoryIsReportedAndARetrySucceeds) {
    const TMTC original = filledRaster({3, 3}, 5);
    TTC surface;
    {
        const CAllocationFailure failure;
        EXPECT_FALSE(TMTC(original).isValid());
        EXPECT_FALSE(TChannel().resize(3, 3));
        EXPECT_FALSE(surface.resize(0, 5));
        // The second try must fail as well: a size remembered from the first would make it look as
        // if the block were there.
        EXPECT_FALSE(surface.resize(0, 5));
        EXPECT_EQ(failure.warnings(), 0);
    }
    // Memory is back once the guard's scope has ended. The width of 0 is raised to 1.
    EXPECT_TRUE(surface.resize(0, 5));
    EXPECT_EQ(surface.size(), (SSize{1, 5}));
}

TEST(Raster, AViewWritesThroughButItsCopyDoesNot) {
    uint32_t pixels[4] = {};
    TMTC view(pixels, {2, 2});
    // The copy gets pixels of its own, so filling it with 9 does not reach the array.
    TMTC copy = view;
    view.fillRect({1, 0, 5, 5}, 7);
    copy.fillAll(9);
    EXPECT_FALSE(view.resize(4, 1));
    // Assigning to the view must not write through it either: the array still holds the 7s, not
    // the 9s.
    view = copy;
    EXPECT_THAT(pixels, ElementsAre(0, 7, 0, 7));
}

TEST(Raster, ReadsClampAndWritesOutsideAreDropped) {
    TMTC raster = rasterOf({{1, 2}, {3, 4}});
    // Each coordinate is clamped by itself: (-5, 1) reads (0, 1), and (9, -9) reads (1, 0).
    EXPECT_EQ(raster.getPixelClamped(-5, 1), 3u);
    EXPECT_EQ(raster.getPixelClamped(9, -9), 2u);
    EXPECT_FALSE(raster.blendPixel(-1, 1, 9, 255));
    EXPECT_FALSE(raster.blendPixelRgb(2, 0, 9, 255));
    EXPECT_THAT(raster.pixels(), ElementsAre(1, 2, 3, 4));
}

TEST(Raster, FillsTouchOnlyTheirBitsAndTheirRectangle) {
    TMTC raster = filledRaster({4, 1}, 0x10203040);
    // Clipping leaves one pixel for each call. The xor turns alpha 0x10 into 0xEF and blue 0x40
    // into 0xBF; the blend takes the colour but keeps alpha 0x10 even at full opacity.
    raster.setAlphaRect({-1, 0, 2, 1}, 0xEE);
    raster.xorRect({1, 0, 1, 1}, 0xFF0000FF);
    raster.blendFillRect({2, -3, 1, 9}, 0xFFABCDEF, 255);
    EXPECT_THAT(raster.pixels(), ElementsAre(0xEE203040, 0xEF2030BF, 0x10ABCDEF, 0x10203040));
}

TEST(Raster, MirroringWorksWithinTheClippedRectangle) {
    const TMTC start = rasterOf({{0, 1, 2, 3}, {0, 4, 5, 6}, {0, 7, 8, 9}});
    const auto after = [&](auto mirror) {
        TMTC raster = start;
        // The rectangle is cut to columns 1 to 3 and all three rows before mirroring. Mirrored
        // about the centre of the uncut one, the pixels would land elsewhere.
        EXPECT_TRUE((raster.*mirror)({1, -1, 9, 9}));
        return raster;
    };
    EXPECT_TRUE(samePixels(after(&TMTC::flipRectVertical), rasterOf({{0, 7, 8, 9}, {0, 4, 5, 6}, {0, 1, 2, 3}})));
    EXPECT_TRUE(samePixels(after(&TMTC::flipRectHorizontal), rasterOf({{0, 3, 2, 1}, {0, 6, 5, 4}, {0, 9, 8, 7}})));
    EXPECT_TRUE(samePixels(after(&TMTC::rotateRect180), rasterOf({{0, 9, 8, 7}, {0, 6, 5, 4}, {0, 3, 2, 1}})));
}

TEST(Raster, OnlyFullOpacityCopiesAlpha) {
    const TMTC source = rasterOf({{0x110000FF}});
    TTC target(5, 1);
    target.fillAll(0x22000000);
    source.drawTo(target, {0, 0}, 255);
    // Blue becomes 255 * 128 / 255 = 0x80 here, while drawToTTC gives 0x7F for the same opacity.
    source.drawTo(target, {1, 0}, 128);
    source.drawToTTC(target, {2, 0}, 128);
    EXPECT_FALSE(source.drawTo(target, {3, 0}, 0));
    EXPECT_FALSE(source.combineRectTo(target, {4, 0}, source.getBounds(), 0, plotCopy));
    EXPECT_THAT(target.pixels(), ElementsAre(0x110000FF, 0x22000080, 0x2200007F, 0x22000000, 0x22000000));
}

TEST(Raster, TheColourKeyIgnoresAlpha) {
    TMTC target = filledRaster({2, 1}, kOpaqueWhite);
    // The first pixel matches the key despite its alpha of 0x80 and is left out. The second misses
    // it by one in blue and is drawn opaque, although its own alpha is 0.
    target.drawFromKeyed(rasterOf({{0x80FF00FF, 0x00FF00FE}}), {}, {.key = 0x00FF00FF});
    EXPECT_THAT(target.pixels(), ElementsAre(kOpaqueWhite, 0xFFFF00FE));
}

TEST(Raster, ConvertsToAndFromChannelsRowForRow) {
    TMTC raster = filledRaster({1, 2}, 5);
    // A zero byte gives a wholly transparent pixel, not opaque black; a byte of 1 gives opaque
    // grey.
    raster.copyFromChannel(channelOf({{0}, {1}}), {}, {0, 0, 1, 2});
    EXPECT_THAT(raster.pixels(), ElementsAre(0, 0xFF010101));

    TChannel luma(2, 2);
    lumaToChannel(rasterOf({{0xFFFFFF, 0xFF0000}, {0x00FF00, 0x0000FF}}), luma);
    EXPECT_TRUE(samePixels(luma, channelOf({{255, 76}, {149, 29}})));
}

TEST(Channel, RowsLieBottomUpAndResizingDiscardsThem) {
    TChannel channel = channelOf({{1, 2}, {3, 4}});
    const TChannel copy = channel;
    EXPECT_THAT(copy.pixels(), ElementsAre(3, 4, 1, 2));
    // Even an unchanged size clears the channel, unlike a raster, which keeps its pixels.
    ASSERT_TRUE(channel.resize(2, 2));
    EXPECT_THAT(channel.pixels(), ElementsAre(0, 0, 0, 0));
}

TEST(Channel, CopiesMoveWithTheirClipping) {
    TChannel target = filledChannel({3, 2}, 3);
    const TChannel source = channelOf({{1, 2}, {7, 8}});
    // Cutting the source's column -1 moves the target along to column 1, and the target's row -1
    // drops the source's first row, so 7 and 8 land at the top right.
    source.copyRectTo(target, {0, -1}, {-1, 0, 9, 9});
    target.combineRectFrom(source, {0, 1}, source.getBounds(), plotByteMultiply);
    EXPECT_TRUE(samePixels(target, channelOf({{3, 7, 8}, {0, 0, 3}})));
}

TEST(Channel, BoundsHoldEveryNonZeroByte) {
    EXPECT_FALSE(TChannel(4, 4).nonZeroBounds());
    // Right and bottom are exclusive: the last used column is 2 and the last used row is 3.
    EXPECT_EQ(channelOf({{0, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 0}, {0, 9, 0, 0}}).nonZeroBounds(),
              (SEdges{1, 1, 3, 4}));
}

TEST(Channel, InteriorExcludesTheShapesEdgeAndTheChannelsBorder) {
    // Only the four direct neighbours count. The byte at (1, 2) is interior although (0, 3) is
    // empty, while (2, 2) is not, because (2, 3) below it is empty.
    TChannel channel = channelOf({{9, 9, 9, 9, 0}, {9, 9, 9, 9, 0}, {9, 9, 9, 9, 0}, {0, 9, 0, 0, 0}});
    visitChannelEdges(channel, markInteriorByte);
    EXPECT_TRUE(
        samePixels(channel, channelOf({{9, 9, 9, 9, 0}, {9, 255, 255, 9, 0}, {9, 255, 9, 9, 0}, {0, 9, 0, 0, 0}})));
}

TEST(Channel, OutlineIsOneByteWideAndReachesDiagonals) {
    // The shape's own byte becomes 1 whatever its value was, and its eight neighbours become 2.
    TChannel channel = channelOf({{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 77, 0, 0}, {0, 0, 0, 0, 0}});
    markChannelOutline(channel, 1, 2);
    EXPECT_TRUE(samePixels(channel, channelOf({{0, 0, 0, 0, 0}, {0, 2, 2, 2, 0}, {0, 2, 1, 2, 0}, {0, 2, 2, 2, 0}})));
}

} // namespace
} // namespace pictarelle
