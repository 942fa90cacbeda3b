/*
 * Checks the blocked ARGB layer against hand-worked pixels and slow recomputations. Blocks are 32
 * pixels square, and a block holding a single value needs no allocation, so several tests count
 * allocated blocks as well as comparing pixels. Sizes such as 33, 34 and 70 leave cut blocks at
 * the right and bottom. The thumbnail tests build on each other: one pins down which source pixels
 * a box averages, pixelsReading turns that rule into a search over the target, and the next test
 * uses it to check partial redraws.
 */
#include "engine/core/containers/byte_image.h"
#include "engine/core/scale/grid_sampler.h"
#include "support/block_images.h"

#include <gmock/gmock.h>

namespace pictarelle {
namespace {

using testing::ElementsAre;

// The bounds come in whole squares, so they reach 64 although the image ends at 33. A pixel with
// alpha 0 does not make its block visible, whatever its colour.
TEST(LayerBlocks, VisibleBoundsAreTheUncutSquaresOfBlocksWithAlpha) {
    CBlockVMTC image(33, 33);
    image.setPixel(0, 0, 0x00123456);
    EXPECT_FALSE(image.visibleBlockBounds());
    image.setPixel(32, 32, kOpaqueBlack);
    EXPECT_EQ(image.visibleBlockBounds(), (SEdges{32, 32, 64, 64}));
    // One column by 32 rows is all of the upper right block that lies in the image, so the block
    // stays flat and only the two from setPixel are allocated.
    image.setAlphaRect({32, 0, 1, 32}, 1);
    EXPECT_EQ(allocatedBlocks(image), 2);
    EXPECT_EQ(image.visibleBlockBounds(), (SEdges{32, 0, 64, 64}));
}

TEST(LayerBlocks, RowsAreClippedAtBothEnds) {
    CBlockVMTC image(34, 2);
    const uint8_t bytes[] = {1, 2, 3, 4, 5};
    EXPECT_EQ(image.putChannelRow(30, 0, bytes, eChannel::Red), 4);
    // The first three bytes lie left of the image, so 4 and 5 go to columns 0 and 1.
    EXPECT_EQ(image.putChannelRow(-3, 0, bytes, eChannel::Alpha), 2);
    // The extreme starts must not wrap when a length is added to them: kIntMax + 5 overflows an
    // int.
    for (const SPoint outside : {SPoint{34, 0}, {-5, 0}, {0, 2}, {kIntMax, 0}, {kIntMin, 0}})
        EXPECT_EQ(image.putChannelRow(outside.x, outside.y, bytes, eChannel::Blue), 0);
    EXPECT_EQ(image.pixelAt(0, 0), 0x04FFFFFFu);
    EXPECT_EQ(image.pixelAt(32, 0), 0x0003FFFFu);

    uint8_t read[4] = {};
    EXPECT_EQ(image.getChannelRow(31, 0, read, eChannel::Red), 3);
    EXPECT_THAT(read, ElementsAre(2, 3, 4, 0));

    const uint8_t bits[] = {0x80, 0x40, 0xFF};
    // Bit rows start on a multiple of eight, so 29 goes down to 24. The top bit of 0x80 is column
    // 24, the second byte covers 32 to 39 with 0x40 at column 33, and the third would start at 40,
    // outside. Set bits give 0, clear ones transparent white.
    EXPECT_EQ(image.putBitsRow(29, 1, bits), 2);
    for (int x = 0; x < 34; ++x) EXPECT_EQ(image.pixelAt(x, 1), x == 24 || x == 33 ? 0 : kTransparentWhite) << x;
}

// Each move mirrors a coordinate within its rectangle: x becomes 95 - 1 = 94, then y becomes 39 -
// 2 = 37, and the half turn gives 95 - 94 = 1 and 63 - 37 = 26. The final count of one shows that
// the blocks the pixel passed through own no memory any more.
TEST(LayerBlocks, FlipsMovePixelsAndGiveFlatBlocksBack) {
    CBlockVMTC image(96, 64);
    image.setPixel(1, 2, kOpaqueBlack);
    EXPECT_TRUE(image.flipHorizontalRect(image.getBounds()));
    EXPECT_EQ(image.pixelAt(94, 2), kOpaqueBlack);
    EXPECT_TRUE(image.flipVerticalRect({90, 0, 6, 40}));
    EXPECT_EQ(image.pixelAt(94, 37), kOpaqueBlack);
    EXPECT_TRUE(image.rotate180Rect(image.getBounds()));
    EXPECT_EQ(image.pixelAt(1, 26), kOpaqueBlack);
    EXPECT_EQ(allocatedBlocks(image), 1);
}

TEST(LayerBlocks, TurnsBothWays) {
    const CBlockVMTC image = blocksOf(rasterOf({{1, 2, 3}, {4, 5, 6}}));
    TMTC turned(2, 3);
    EXPECT_TRUE(image.rotate90To(turned, eTurn::Clockwise));
    EXPECT_TRUE(samePixels(turned, rasterOf({{4, 1}, {5, 2}, {6, 3}})));

    CBlockVMTC target(40, 40);
    // The 2 x 3 result covers columns 31 to 32 and rows 30 to 32, so it is split over four blocks.
    EXPECT_TRUE(image.rotate90ToBlocks(target, {31, 30}, eTurn::CounterClockwise));
    target.drawTo(turned, {}, {31, 30, 2, 3});
    EXPECT_TRUE(samePixels(turned, rasterOf({{3, 6}, {2, 5}, {1, 4}})));

    TMTC tooSmall(3, 2);
    EXPECT_FALSE(image.rotate90To(tooSmall, eTurn::Clockwise));
}

TEST(LayerBlocks, AlphaIsSavedRestoredAndSwappedWithoutTouchingColor) {
    const TMTC original = randomRaster({50, 40});
    CBlockVMTC image = blocksOf(original);
    SByteImage part, whole;
    ASSERT_TRUE(byteImageFromAlpha(part, image, {20, 30, 99, 99}));
    EXPECT_EQ(part.size(), (SSize{30, 10}));
    image.setAlphaRect({20, 30, 30, 10}, 0);
    EXPECT_TRUE(byteImageToAlpha(part, image, {20, 30}));
    EXPECT_TRUE(samePixels(flattened(image), original));

    ASSERT_TRUE(byteImageFromAlpha(whole, image, image.getBounds()));
    image.setAlpha(9);
    // A swap needs a byte image of the layer's own size. The refused call must leave the layer
    // alone, or the next swap would not bring back 9 everywhere.
    EXPECT_FALSE(byteImageSwapAlpha(part, image));
    EXPECT_TRUE(byteImageSwapAlpha(whole, image));
    EXPECT_TRUE(samePixels(flattened(image), original));
    EXPECT_THAT(whole.pixels(), testing::Each(9));
}

TEST(LayerBlocks, ThumbnailsAverageBoxesInWhichTheEdgesRepeat) {
    CBlockVMTC image(70, 45);
    image.loadAllFrom(randomRaster({40, 45}), {30, 0});
    image.fillRect({0, 0, 32, 32}, 0x80402010);
    const SRect source{-9, -20, 100, 75};
    TMTC actual(7, 4), expected(7, 4);
    ASSERT_TRUE(image.drawScaledTo(actual, {.source = source, .target = actual.getBounds()}));

    // Steps of 14628 and 19200 in 1024ths; boxes of 15 x 19.
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 7; ++x) {
            // For x = 6 the corner is -9 + 14628 x 6 / 1024 = -9 + 85 = 76, past the last column,
            // so all 15 columns of that box repeat column 69.
            const SPoint corner = source.topLeft() + SPoint{14628 * x / 1024, 19200 * y / 1024};
            // Channels are averaged separately, rounded down and ORed into place, which relies on
            // a new raster being zero.
            for (int shift = 0; shift < 32; shift += 8) {
                uint32_t sum = 0;
                for (int i = 0; i < 15 * 19; ++i)
                    sum += image.pixelClamped(corner.x + i % 15, corner.y + i / 15) >> shift & 0xFF;
                *expected.pixelAddress(x, y) |= sum / (15 * 19) << shift;
            }
        }
    }
    EXPECT_TRUE(samePixels(actual, expected));
    EXPECT_FALSE(image.drawScaledTo(actual, {.source = source, .target = {}}));
}

// The target pixels whose boxes read any pixel of `changed`, by the rule itself: pixel i's box starts at source left +
// (width x 1024 div target width) x i >> 10 and is width div target width + 1 wide, and it reads its coordinates
// clamped into the image. All of it holds for the rows alike.
SRect pixelsReading(const SScaleRects& rects, SSize image, const SRect& changed) {
    // Tells whether target pixel i reads a coordinate in [first, end) along one axis. A box wholly
    // outside the image is clamped to the edge, so a change there reaches it too. For 100 pixels
    // shown in 33 the step is 3103 and the box 4 wide: pixel 13 reads 39 to 42 and pixel 14 reads
    // 42 to 45, so both see a change at 40 to 42.
    const auto reads = [](int i, int source, int sourceLength, int targetLength, int imageLength, int first, int end) {
        const int64_t step = int64_t{sourceLength} * 1024 / targetLength;
        const int64_t start = source + (step * i >> 10), last = start + sourceLength / targetLength;
        const int64_t low = std::clamp<int64_t>(start, 0, imageLength - 1);
        const int64_t high = std::clamp<int64_t>(last, 0, imageLength - 1);
        return low < end && high >= first;
    };
    // Starts inverted, so the first hit sets all four edges and no hit leaves it empty.
    SEdges found{kIntMax, kIntMax, kIntMin, kIntMin};
    for (int y = 0; y < rects.target.height; ++y) {
        for (int x = 0; x < rects.target.width; ++x) {
            if (reads(x, rects.source.left, rects.source.width, rects.target.width, image.width, changed.left,
                      changed.right()) &&
                reads(y, rects.source.top, rects.source.height, rects.target.height, image.height, changed.top,
                      changed.bottom()))
                found = {std::min(found.left, x), std::min(found.top, y), std::max(found.right, x + 1),
                         std::max(found.bottom, y + 1)};
        }
    }
    return found.isEmpty() ? SRect{} : edgesToRect(found);
}

// A reach that is too small leaves stale pixels in updated, which then differs from fresh. One
// that is too large would still draw correctly, so it is caught by the comparison with
// pixelsReading.
TEST(LayerBlocks, AChangeIsRedrawnOnlyWhereTheThumbnailReadsIt) {
    struct SCase {
        SSize image;
        SRect source;
        SSize target;
        SRect changed;
    };
    const SCase cases[] = {
        {{100, 100}, {0, 0, 100, 100}, {33, 33}, {40, 40, 3, 3}},
        {{100, 100}, {0, 0, 100, 100}, {33, 33}, {99, 0, 1, 1}},
        {{70, 45}, {-9, -20, 100, 75}, {7, 4}, {0, 44, 5, 1}},
        {{70, 45}, {-9, -20, 100, 75}, {7, 4}, {69, 0, 1, 45}},
        {{1000, 37}, {0, 0, 1000, 37}, {33, 1}, {500, 10, 1, 1}},
        {{37, 1000}, {0, 0, 37, 1000}, {1, 33}, {36, 998, 1, 2}},
        {{5, 3}, {0, 0, 5, 3}, {33, 20}, {2, 1, 1, 1}},
        {{333, 211}, {10, 7, 300, 200}, {33, 22}, {305, 205, 20, 6}},
        {{333, 211}, {10, 7, 300, 200}, {33, 22}, {0, 0, 5, 5}},
        {{10000, 10000}, {0, 0, 10000, 10000}, {33, 33}, {5000, 5000, 20, 20}},
        {{10000, 10000}, {0, 0, 10000, 10000}, {33, 33}, {9990, 9995, 10, 5}},
    };
    uint32_t seed = 1;
    for (const SCase& test : cases) {
        SCOPED_TRACE(testing::Message() << test.image.width << " x " << test.image.height << " changed at "
                                        << test.changed.left << ", " << test.changed.top);
        const SScaleRects rects{.source = test.source, .target = rectFromSize(test.target)};
        CBlockVMTC before(test.image);
        // At most 400 x 400 pixels are random, so the 10000 x 10000 layer needs no raster of its
        // full size.
        const SSize painted{std::min(test.image.width, 400), std::min(test.image.height, 400)};
        before.loadFrom(randomRaster(painted, ++seed), {}, rectFromSize(painted));
        before.fillRect({painted.width, 0, test.image.width, test.image.height}, 0x80402010);
        CBlockVMTC after(before);
        after.loadFrom(randomRaster(test.changed.size(), ++seed), test.changed.topLeft(),
                       rectFromSize(test.changed.size()));

        const SRect reach = boxesReading(rects, test.image, test.changed);
        EXPECT_EQ(reach, pixelsReading(rects, test.image, test.changed));
        TMTC updated(test.target), fresh(test.target);
        ASSERT_TRUE(before.drawScaledTo(updated, rects));
        // For the change at {0, 0, 5, 5}, which lies left of and above the source rectangle, the
        // reach is empty and updated must already be right.
        after.drawScaledTo(updated, rects, reach);
        ASSERT_TRUE(after.drawScaledTo(fresh, rects));
        EXPECT_TRUE(samePixels(updated, fresh));
    }
}

// Each of the four source pixels supplies four samples, and the average is rounded down: alpha 4 x
// 255 / 16 = 63 or 0x3F, red 100 / 4 = 25, green 40 / 4 = 10, blue 7 / 4 = 1.
TEST(LayerBlocks, ResamplingAveragesSixteenSamples) {
    const CBlockVMTC image = blocksOf(rasterOf({{0xFF000000, 0x00640000}, {0x00002800, 0x00000007}}));
    CBlockVMTC one(1, 1), none;
    EXPECT_TRUE(image.resampleTo(one));
    EXPECT_EQ(one.pixelAt(0, 0), 0x3F190A01u);
    EXPECT_FALSE(image.resampleTo(none));

    // Each source pixel fills exactly one 32 x 32 block, so all four stay flat.
    CBlockVMTC enlarged(64, 64);
    EXPECT_TRUE(image.resampleTo(enlarged));
    EXPECT_EQ(enlarged.pixelAt(32, 31), 0x00640000u);
    EXPECT_EQ(allocatedBlocks(enlarged), 0);
}

} // namespace
} // namespace pictarelle
