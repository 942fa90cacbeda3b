/*
 * Checks the one-channel mask, which is made of 64 x 64 blocks and starts out as zero. Whole-block
 * work is judged by the memory it leaves allocated, while operations across blocks are compared
 * with plain channels or a loop over single pixels. A flat block stays without memory until part
 * of it is written or a row is read from it.
 */
#include "support/allocation_failure.h"
#include "support/block_images.h"

#include <gmock/gmock.h>

namespace pictarelle {
namespace {

TEST(MaskBlocks, WholeBlocksAreFilledInvertedAndCombinedWithoutMemory) {
    CBlockVCH mask(100, 100), half(100, 100);
    EXPECT_FALSE(mask.usedBlockBounds());
    mask.xorAll(255);
    // From column 64 on, the fill covers whole blocks as far as the mask goes, so they stay flat.
    // Multiplying then gives 255 x 128 / 255 = 128 there and 0 to the left.
    half.fillRect({64, 0, 36, 100}, 128);
    EXPECT_EQ(mask.usedBlockBounds(), (SEdges{0, 0, 128, 128}));
    EXPECT_TRUE(mask.combineFrom(half, {}, half.getBounds(), plotByteMultiply));
    EXPECT_EQ(mask.pixelAt(64, 99), 128);
    EXPECT_EQ(mask.nonZeroBounds(), (SEdges{64, 0, 100, 100}));
    EXPECT_EQ(mask.allocatedBytes(), 0);
}

TEST(MaskBlocks, CombiningAcrossTheGridsMatchesPlainChannels) {
    const TChannel below = randomChannel({150, 100}, 1);
    CBlockVCH mask = blocksOf(below);
    CBlockVCH other(140, 90);
    other.fillRect({64, 0, 64, 64}, 200);
    other.loadAllFrom(randomChannel({50, 80}, 2));
    TChannel expected = below;
    // The offset does not line up the two grids of 64. It also puts the first 13 rows above the
    // mask and runs past its right edge.
    expected.combineRectFrom(flattened(other), {21, -13}, {5, 0, 135, 90}, plotByteMax);
    EXPECT_TRUE(mask.combineFrom(other, {21, -13}, {5, 0, 135, 90}, plotByteMax));
    EXPECT_TRUE(samePixels(flattened(mask), expected));
}

TEST(MaskBlocks, BoundsAreExactAndFillingOutsideLeavesTheInside) {
    CBlockVCH mask(200, 200);
    mask.setPixel(199, 199, 0);
    EXPECT_FALSE(mask.nonZeroBounds());
    mask.setPixel(3, 70, 1);
    mask.setPixel(130, 2, 1);
    EXPECT_EQ(mask.nonZeroBounds(), (SEdges{3, 2, 131, 71}));

    mask.fillRect(mask.getBounds(), 255);
    EXPECT_FALSE(mask.fillOutsideRect(mask.getBounds(), 0));
    EXPECT_TRUE(mask.fillOutsideEdges({10, 20, 150, 160}, 0));
    EXPECT_EQ(mask.nonZeroBounds(), (SEdges{10, 20, 150, 160}));
}

TEST(MaskBlocks, RowsAreClippedAtBothEndsAndAllocateWhenRead) {
    CBlockVCH mask(66, 70);
    const uint8_t bytes[] = {1, 2, 3, 4};
    EXPECT_EQ(mask.putRow(63, 0, bytes), 3);
    EXPECT_EQ(mask.putRow(-2, 0, bytes), 2);
    EXPECT_EQ(mask.pixelAt(0, 0), 3);
    uint8_t read[4] = {9, 9, 9, 9};
    EXPECT_EQ(mask.getRowFromBlocks(63, 0, read), 3);
    EXPECT_THAT(read, testing::ElementsAre(1, 2, 3, 9));
    // Nothing has written to the lower blocks, so reading row 69 allocates one, the third after
    // the two in the upper row.
    EXPECT_EQ(mask.getRowFromBlocks(0, 69, read), 4);
    EXPECT_EQ(allocatedBlocks(mask), 3);
}

TEST(MaskBlocks, GrowingAndShrinkingTakeTheExtremeOfNineWithTheEdgesRepeated) {
    const CBlockVCH source = blocksOf(randomChannel({70, 9}));
    // The targets are larger than the source, so columns 70 to 74 and rows 9 to 11 look at its
    // repeated edge.
    CBlockVCH grown(75, 12), shrunk(75, 12);
    EXPECT_TRUE(grown.dilateUsedFrom(source));
    EXPECT_TRUE(shrunk.erodeFrom(source));
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 75; ++x) {
            SRange around{255, 0};
            for (int i = 0; i < 9; ++i) {
                const int value = source.pixelClamped(x + i % 3 - 1, y + i / 3 - 1);
                around = {std::min(around.low, value), std::max(around.high, value)};
            }
            ASSERT_EQ(grown.pixelAt(x, y), around.high) << x << ", " << y;
            ASSERT_EQ(shrunk.pixelAt(x, y), around.low) << x << ", " << y;
        }
    }
}

TEST(MaskBlocks, GrowingStopsAtTheUsedBlocksUnlessInflated) {
    CBlockVCH source(200, 64), grown(200, 64);
    EXPECT_FALSE(grown.dilateUsedFrom(source));
    source.setPixel(64, 5, 255);
    // Column 63 belongs to a block that is unused in the source, so only the inflated call below
    // grows into it.
    grown.dilateUsedFrom(source);
    EXPECT_EQ(grown.nonZeroBounds(), (SEdges{64, 4, 66, 7}));
    grown.dilateUsedInflatedFrom(source);
    EXPECT_EQ(grown.nonZeroBounds(), (SEdges{63, 4, 66, 7}));

    const CAllocationFailure noMemory;
    // Eroding a lone pixel would give 0, so the 255 below shows that the failed call did not write
    // there.
    EXPECT_FALSE(grown.erodeFrom(source));
    EXPECT_EQ(grown.pixelAt(64, 5), 255);
}

TEST(MaskBlocks, TakesAlphaLightOrDarknessFromALayer) {
    CBlockVMTC layer(70, 1);
    layer.setPixel(65, 0, 0x8000FF00); // Luminance 149.
    CBlockVCH mask(200, 1);
    EXPECT_TRUE(mask.setFromAlpha(layer));
    EXPECT_EQ(mask.pixelAt(65, 0), 128);
    // Light is 149 x 128 / 255 = 74, and dark takes the inverse, 106 x 128 / 255 = 53.
    mask.setFromLuma(layer, CBlockVCH::eLuma::Light);
    EXPECT_EQ(mask.pixelAt(65, 0), 74);
    mask.setFromLuma(layer, CBlockVCH::eLuma::Dark);
    EXPECT_EQ(mask.pixelAt(65, 0), 53);
    // setPixel allocated one block of the layer; reading allocated the other two.
    EXPECT_EQ(allocatedBlocks(layer), 3);
    EXPECT_EQ(allocatedBlocks(mask), 2);
}

TEST(MaskBlocks, ThumbnailsCountWhatLiesOutsideAsZero) {
    CBlockVCH mask(4, 4);
    mask.fillRect(mask.getBounds(), 90);
    TMTC thumbnail(2, 2);
    // The boxes are 4 / 2 + 1 = 3 wide and start at 0 and 2, so the second includes column 4,
    // outside. Its pixel averages 90 x 6 / 9 = 60, and the corner 90 x 4 / 9 = 40.
    EXPECT_TRUE(mask.drawScaledTo(thumbnail, {.source = mask.getBounds(), .target = thumbnail.getBounds()}));
    EXPECT_TRUE(samePixels(thumbnail, rasterOf({{makeGray(90), makeGray(60)}, {makeGray(60), makeGray(40)}})));
}

} // namespace
} // namespace pictarelle
