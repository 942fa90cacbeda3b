/*
 * Puts CBlockVMTC through its edits and compares it with plain rasters, or with an image edited
 * the simpler way. The image is a grid of 32-pixel blocks; a block is either allocated or one
 * uniform value, compact() turns the first kind into the second when its pixels agree, and
 * content() lists the rectangles that may show something. The later tests write through
 * CBandWriter, whose bands cover disjoint blocks, and check the image's marks once the writer has
 * ended. CThreadCount and CAllocationFailure objects stay in scope for as long as their setting
 * should last.
 */
#include "engine/core/parallel.h"
#include "support/allocation_failure.h"
#include "support/block_images.h"

#include <gmock/gmock.h>

#include <random>
#include <stdexcept>
#include <string>

namespace pictarelle {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

TEST(BlockImage, AHugeImageCostsOnlyWhatIsPainted) {
    CBlockVMTC image(10000, 10000);
    EXPECT_EQ(image.pixelAt(9999, 9999), kTransparentWhite);
    EXPECT_EQ(image.allocatedBytes(), 0);

    image.setPixel(9999, 5000, kOpaqueBlack);
    EXPECT_EQ(image.allocatedBytes(), 4096);
    EXPECT_EQ(image.pixelAt(9998, 5000), kTransparentWhite);
    // 9999 / 32 is 312 and 5000 / 32 is 156, so the block starts at (9984, 4992); its right edge
    // is cut from 10016 to the image's 10000.
    EXPECT_THAT(image.content(), ElementsAre(SEdges{9984, 4992, 10000, 5024}));
    EXPECT_EQ(image.compact(), 0);

    // A block that was looked at and kept is looked at again once it is written.
    image.setPixel(9999, 5000, kTransparentWhite);
    EXPECT_EQ(image.compact(), 1);
    EXPECT_EQ(image.allocatedBytes(), 0);
    EXPECT_TRUE(image.content().empty());
}

TEST(BlockImage, RefusesSizesThatCannotBe) {
    // -64 by -64 has a positive area, so each side has to be tested by itself. kIntMax fits in an
    // int, but not once it is rounded up to whole blocks.
    for (const SSize size : {SSize{0, 5}, {5, -1}, {-64, -64}, {kIntMax, 1}, {1 << 30, 1 << 30}}) {
        CBlockVMTC image(size);
        EXPECT_FALSE(image.isValid());
        EXPECT_FALSE(image.fillRect({0, 0, 9, 9}, 0));
        EXPECT_EQ(image.pixelClamped(0, 0), 0u);
        EXPECT_EQ(image.writablePixelClamped(0, 0), nullptr);
        EXPECT_EQ(image.compact(), 0);
    }
}

TEST(BlockImage, ReadsOutsideNeverAllocate) {
    CBlockVMTC image(33, 33);
    // The one visible pixel of the corner block is covered, so the block takes the value as a flat
    // one, without memory.
    image.fillRect({32, 32, 1, 1}, 7);
    // Column 33 lies in the padding of the block just filled, yet reads as 0: the image's size
    // decides, not the block's.
    EXPECT_EQ(image.pixelAt(33, 32), 0u);
    EXPECT_EQ(image.pixelOrDefault(-1, 0), kTransparentWhite);
    EXPECT_EQ(image.pixelClamped(99, 99), 7u);
    uint32_t row[3] = {1, 1, 1};
    image.readRow(31, 32, row);
    EXPECT_THAT(row, ElementsAre(kTransparentWhite, 7, 0));
    image.setPixel(33, 0, 1);
    EXPECT_TRUE(image.allocBlock(2, 0).empty());
    EXPECT_EQ(image.allocatedBytes(), 0);
}

TEST(BlockImage, ThePaddingOfEdgeBlocksCountsInCompaction) {
    CBlockVMTC image = blocksOf(filledRaster({40, 32}, kOpaqueBlack));
    // Only the first block is freed. The second has 8 columns of black and padding that still
    // holds the default value, so it is mixed until fillAll, which writes the padding too.
    EXPECT_EQ(image.compact(), 1);
    EXPECT_TRUE(image.blockAt(1, 0)->isAllocated());
    image.fillAll(kOpaqueBlack);
    EXPECT_EQ(allocatedBlocks(image), 1);
    EXPECT_EQ(image.compact(), 1);
}

TEST(BlockImage, EditsGiveThePixelsOfAPlainRasterAndTheContentOfAPlainRebuild) {
    std::mt19937 random(5);
    // Takes low but not high. The raw output of mt19937 is fixed by the standard, and braces
    // evaluate from left to right, so each run makes the same edits.
    const auto between = [&](int low, int high) { return low + static_cast<int>(random() % (high - low)); };
    const TMTC noise = randomRaster({300, 300});
    CBlockVMTC patchy(300, 300);
    patchy.fillRect({0, 0, 128, 300}, 0x80112233);
    patchy.loadFrom(noise, {100, 100}, {0, 0, 70, 70});
    const TMTC flatPatchy = flattened(patchy);

    for (int round = 0; round < 20; ++round) {
        CBlockVMTC image(700, 330);
        TMTC plain = flattened(image);
        for (int step = 0; step < 14; ++step) {
            // Places start up to 40 pixels outside the image and rectangles run over the edges of
            // the source, so both sides get clipped.
            const SPoint at{between(-40, 700), between(-40, 330)};
            const SRect from{between(-20, 280), between(-20, 280), between(1, 150), between(1, 50)};
            const SRect to = rectFromPointSize(at, from.size());
            switch (step % 4) {
            case 0: image.loadFrom(noise, at, from), plain.copyRectFrom(noise, at, from); break;
            case 1: image.copyRectFrom(patchy, at, from), plain.copyRectFrom(flatPatchy, at, from); break;
            case 2: image.xorRect(to, 0x80000001), plain.xorRect(to, 0x80000001); break;
            default: image.setAlphaRect(to, 0), plain.setAlphaRect(to, 0), image.compact();
            }
            // Rebuilds the list from the blocks after each step. An allocated block counts even
            // when it is transparent; an unallocated one counts if its value has any alpha, as
            // after the xor that flips the top alpha bit.
            SDirtyRects content = dirtyRectsInit(image.size());
            image.forEachBlockInRect(image.getBounds(), [&](const SRect& piece) {
                const auto& block = *image.blockAtPixel(piece.left, piece.top);
                if (block.isAllocated() || alphaOf(block.uniform) != 0) dirtyRectsAdd(content, rectToEdges(piece));
            });
            ASSERT_THAT(image.content(), ElementsAreArray(content.list()));
        }
        ASSERT_TRUE(samePixels(flattened(image), plain));
    }
}

TEST(BlockImage, SinglePixelsJoinTheContentInTheirOwnOrderUntilARebuild) {
    CBlockVMTC image(200, 32);
    image.setPixel(130, 0, 1);
    image.setPixel(0, 0, 1);
    // The value 1 has alpha 0, but setPixel allocates the block, which is enough to be listed.
    // Rebuilding goes through the blocks in order and so puts column 0 first.
    EXPECT_THAT(image.content(), ElementsAre(SEdges{128, 0, 160, 32}, SEdges{0, 0, 32, 32}));
    EXPECT_EQ(image.rebuildContent(), 2);
    EXPECT_THAT(image.content(), ElementsAre(SEdges{0, 0, 32, 32}, SEdges{128, 0, 160, 32}));
}

TEST(BlockImage, ResizingStartsAfreshFromTheDefaultValue) {
    CBlockVMTC image = blocksOf(randomRaster({32, 32}));
    image.setDefaultValue(kOpaqueBlack);
    ASSERT_TRUE(image.resize({100, 100}));
    // The new blocks are opaque black, but they are listed only when rebuildContent looks at them;
    // until then just the block written by setPixel appears.
    EXPECT_TRUE(image.content().empty());
    image.setPixel(99, 99, 0);
    EXPECT_THAT(image.content(), ElementsAre(SEdges{96, 96, 100, 100}));
    image.rebuildContent();
    EXPECT_THAT(image.content(), ElementsAre(SEdges{0, 0, 100, 100}));
}

TEST(BlockImage, BlockCopiesTakeWholeBlocksWithTheirAllocation) {
    CBlockVMTC source(96, 32);
    source.setPixel(32, 31, 5);
    CBlockVMTC target = blocksOf(randomRaster({96, 32}));
    const uint32_t untouched = target.pixelAt(64, 0);
    // Both positions are widened to blocks: columns 60 to 69 touch source blocks 1 and 2, which go
    // to target blocks 0 and 1. So pixel (32, 31) arrives at (0, 31), target block 1 loses its
    // memory, and block 2 keeps its own.
    EXPECT_TRUE(target.copyBlockRect(source, {9, 0}, {60, 5, 10, 10}));
    EXPECT_EQ(target.pixelAt(0, 31), 5u);
    EXPECT_FALSE(target.blockAt(1, 0)->isAllocated());
    EXPECT_EQ(target.pixelAt(64, 0), untouched);
    EXPECT_THAT(target.content(), ElementsAre(SEdges{0, 0, 32, 32}, SEdges{64, 0, 96, 32}));
}

TEST(BlockImage, SwappedBlocksCarryTheirStateAlong) {
    CBlockVMTC image(96, 32);
    CBlockVMTC saved = blocksOf(filledRaster({64, 32}, kOpaqueBlack));
    // A swap trades blocks without allocating, so it has to work with no memory left.
    const CAllocationFailure noMemory;
    // 70 / 32 puts the first saved block at column 2; the second would fall outside the image and
    // stays in saved.
    image.swapBlocks(saved, {70, 0});
    EXPECT_THAT(image.content(), ElementsAre(SEdges{64, 0, 96, 32}));
    EXPECT_THAT(saved.content(), ElementsAre(SEdges{32, 0, 64, 32}));
    EXPECT_EQ(allocatedBlocks(saved), 1);
    // The written mark came along too, so the all-black block is looked at and freed.
    EXPECT_EQ(image.compact(), 1);
    EXPECT_EQ(image.pixelAt(64, 0), kOpaqueBlack);
}

TEST(BlockImage, SkippingLeavesOutOnlyUnallocatedEmptyBlocks) {
    CBlockVMTC image(64, 1);
    image.allocBlock(1, 0);
    TMTC target = filledRaster({64, 1}, 9);
    image.drawAllTo(target, {}, CBlockVMTC::eEmptyBlocks::Skip);
    EXPECT_EQ(target.getPixel(31, 0), 9u);
    // Copied, not blended: the allocated block's transparent pixels replace the 9.
    EXPECT_EQ(target.getPixel(32, 0), kTransparentWhite);
}

TEST(BlockImage, WithoutMemoryAPieceIsLeftOutAndReported) {
    const TMTC black = filledRaster({96, 32}, kOpaqueBlack);
    CBlockVMTC image(96, 32);
    {
        // Lets one allocation through and fails the next, so block 1 is left out and loading goes
        // on with block 2.
        const CAllocationFailure second(1, 1);
        EXPECT_FALSE(image.loadAllFrom(black));
        EXPECT_EQ(second.warnings(), 1);
    }
    EXPECT_EQ(image.pixelAt(32, 0), kTransparentWhite);
    EXPECT_EQ(image.pixelAt(64, 0), kOpaqueBlack);

    CBlockVMTC copy(96, 32);
    const CAllocationFailure noMemory;
    const uint8_t bytes[4] = {};
    image.setPixel(32, 0, 1);
    // Pixels 30 and 31 lie in the allocated first block and count; 32 and 33 would need new
    // memory. With the setPixel before it, that makes two warnings.
    EXPECT_EQ(image.putChannelRow(30, 0, bytes, eChannel::Red), 2);
    EXPECT_EQ(noMemory.warnings(), 2);
    EXPECT_FALSE(copy.copyBlocksFrom(image));
    EXPECT_FALSE(CBlockVMTC(8, 8).isValid());
}

// 66 columns of blocks make a band of one row. 70 rows, the last of one pixel, take two stretches; the rectangle starts
// on the last pixel row of the first.
TEST(BlockImage, ASharedEditEndsAsOneOfAPieceAfterAnotherWould) {
    constexpr SSize kSize{2100, 32 * 69 + 1};
    const SRect rect{40, 31, 2000, kSize.height - 31};
    const TMTC noise = randomRaster(kSize);
    // Blocks alternate between noise, a flat colour and the image's own default value.
    const auto change = [&](SPixelArea<uint32_t> area, SPoint corner) {
        for (int y = 0; y < area.height; ++y) {
            for (int x = 0; x < area.width; ++x) {
                const SPoint at{corner.x + x, corner.y + y};
                // 7 leaves 1 when divided by 3, so the kind is (column + row) % 3 and changes from
                // a block to its neighbours beside and below.
                const int kind = (at.x / 32 + at.y / 32 * 7) % 3;
                area.row(y)[x] = kind == 0 ? noise.getPixel(at.x, at.y) : kind == 1 ? kOpaqueBlack : kTransparentWhite;
            }
        }
    };
    // Some blocks come allocated, some of them already written, and some uniform in another colour.
    const auto start = [] {
        CBlockVMTC image(kSize);
        image.fillRect({0, 0, 640, 640}, 0xFF00FF00);
        image.setPixel(100, 100, kOpaqueBlack);
        // The mixed block at (100, 100) stays allocated but has now been looked at; the pixel at
        // (1000, 50) then leaves one that is still to be looked at.
        image.compact();
        image.setPixel(1000, 50, kOpaqueBlack);
        return image;
    };
    for (const auto compact : {CBlockVMTC::eCompact::No, CBlockVMTC::eCompact::AsItGoes}) {
        for (const int threads : {1, 4}) {
            CBlockVMTC expected = start();
            EXPECT_TRUE(expected.editEachPiece(rect, change));
            if (compact == CBlockVMTC::eCompact::AsItGoes) expected.compact();
            const CThreadCount chosen(threads);
            CBlockVMTC shared = start();
            EXPECT_TRUE(shared.editEachPieceShared(rect, compact, change));
            EXPECT_TRUE(sameBlocks(shared, expected)) << threads << " threads, " << static_cast<int>(compact);
            // Equal counts show that both images had the same work left, which depends on the
            // marks of written blocks and not on the pixels alone.
            EXPECT_EQ(shared.compact(), expected.compact());
            EXPECT_TRUE(sameBlocks(shared, expected)) << threads << " threads, compacted";
        }
    }

    const CThreadCount chosen(4);
    CBlockVMTC image(kSize);
    // Three allocations fail after a thousand succeed, and still only one warning is given.
    const CAllocationFailure failure(1000, 3);
    EXPECT_FALSE(image.editEachPieceShared(rect, CBlockVMTC::eCompact::AsItGoes, change));
    EXPECT_EQ(failure.warnings(), 1);
}

TEST(BlockImage, ASharedCopyOrDrawingEndsAsAPlainOneWould) {
    constexpr SSize kSize{2100, 32 * 9 + 1};
    // Noise, blocks of one value that are allocated, and unallocated blocks of two values.
    CBlockVMTC source(kSize);
    source.loadFrom(randomRaster({900, 200}), {500, 40}, {0, 0, 900, 200});
    source.allocRect({1500, 0, 300, kSize.height});
    source.fillRect({0, 0, 320, kSize.height}, kOpaqueBlack);
    // The first position keeps the blocks aligned; at (-45, 13) a source block is spread over up
    // to four target blocks.
    for (const SPoint at : {SPoint{0, 0}, SPoint{-45, 13}}) {
        for (const auto compact : {CBlockVMTC::eCompact::No, CBlockVMTC::eCompact::AsItGoes}) {
            for (const int threads : {1, 4}) {
                CBlockVMTC expected(kSize.width + 20, kSize.height);
                EXPECT_TRUE(expected.copyRectFrom(source, at, source.getBounds()));
                if (compact == CBlockVMTC::eCompact::AsItGoes) expected.compact();
                const CThreadCount chosen(threads);
                CBlockVMTC shared(kSize.width + 20, kSize.height);
                EXPECT_TRUE(shared.copyRectShared(source, at, source.getBounds(), compact));
                EXPECT_TRUE(sameBlocks(shared, expected)) << threads << " threads, at " << at.x;
            }
        }
    }

    const CThreadCount chosen(4);
    TMTC drawn(kSize);
    EXPECT_TRUE(source.drawAllToShared(drawn));
    EXPECT_TRUE(samePixels(drawn, flattened(source)));
}

// Gives body(blocks) the blocks of the writer from number `first` up to `end`, as the one piece of the writing.
template <class Body> bool inOneBand(CBlockVMTC::CBandWriter& writer, int first, int end, Body&& body) {
    return writer.writePieces(
        1, 1, [&](int64_t index) { return index == 0 ? first : end; },
        [&](int64_t, int64_t, CBlockVMTC::CBandWriter::CBand& blocks) { body(blocks); });
}

TEST(BlockImage, ABandReachesOnlyItsOwnBlocksAndTheImageRefusesItsOwnEditsMeanwhile) {
    using enum CBlockVMTC::eMarking;
    CBlockVMTC image(96, 96); // 3 x 3 blocks
    {
        CBlockVMTC::CBandWriter writer(image, image.getBounds(), Handed);
        // Blocks are numbered row by row, so 3 up to 6 is the middle row.
        inOneBand(writer, 3, 6, [&](CBlockVMTC::CBandWriter::CBand& middleRow) {
            ASSERT_NE(middleRow.pixelsOf({40, 40, 4, 4}), nullptr);
            *middleRow.pixelsOf({40, 40, 4, 4}) = kOpaqueBlack;
            EXPECT_TRUE(middleRow.setUniform(2, 1, kOpaqueBlack));
            EXPECT_FALSE(middleRow.setUniform(1, 1, 7)); // allocated
            // Being refused an allocated block by setUniform does not count against the writing,
            // but asking for blocks outside the band does, as the check after the band shows.
            EXPECT_TRUE(writer.isComplete());
            // The rows above and below belong to other bands, and the image's own edits to none.
            EXPECT_EQ(middleRow.pixelsOf({0, 0, 4, 4}), nullptr);
            EXPECT_TRUE(middleRow.allocate(0, 2).empty());
            EXPECT_FALSE(middleRow.setUniform(1, 0, 7));
            EXPECT_FALSE(image.fillRect({0, 64, 32, 32}, 7));
            EXPECT_FALSE(image.fillBlock(0, 0, 7));
            EXPECT_EQ(image.writablePixel(0, 0), nullptr);
            EXPECT_EQ(image.compact(), 0);
        });
        EXPECT_FALSE(writer.isComplete());
    }
    {
        // A band also ends at the writer's area: here the middle column.
        CBlockVMTC::CBandWriter writer(image, {32, 0, 32, 96}, Handed);
        inOneBand(writer, 0, 9, [&](CBlockVMTC::CBandWriter::CBand& blocks) {
            EXPECT_TRUE(blocks.allocate(0, 0).empty());
            EXPECT_FALSE(blocks.allocate(1, 0).empty());
        });
    }
    EXPECT_EQ(allocatedBlocks(image), 2);
    EXPECT_EQ(image.pixelAt(40, 40), kOpaqueBlack);
    EXPECT_EQ(image.pixelAt(80, 40), kOpaqueBlack);
    EXPECT_EQ(image.pixelAt(0, 0), kTransparentWhite);
    EXPECT_EQ(image.pixelAt(0, 70), kTransparentWhite);
    // Only the blocks whose pixels were handed out are looked at again; the first was written since.
    EXPECT_EQ(image.compact(), 1);
    EXPECT_TRUE(image.fillRect({0, 64, 32, 32}, 7));
}

TEST(BlockImage, ABandRefusesAPieceThatLeavesItsBlock) {
    // The band holds every block, so only the piece's own shape can be refused.
    const SRect kPieces[] = {
        {32, 32, 33, 1}, // one pixel into the block on the right
        {32, 32, 1, 33}, // and into the one below
        {63, 40, 2, 2},  // from the last column into the next block
        {40, 63, 1, 2},  // from the last row
        {-1, 0, 2, 2},   // from outside the image into its first block
        {40, 40, 0, 4},  // nothing at all
        {40, 40, 4, -1}, {40, 40, kIntMax, 1},
    };
    // 40 + kIntMax does not fit in an int, so that piece's end cannot be found by plain addition.
    for (const SRect& piece : kPieces) {
        CBlockVMTC image(96, 96);
        {
            CBlockVMTC::CBandWriter writer(image, image.getBounds(), CBlockVMTC::eMarking::Handed);
            inOneBand(writer, 0, 9, [&](CBlockVMTC::CBandWriter::CBand& blocks) {
                EXPECT_EQ(blocks.pixelsOf(piece), nullptr) << piece.left << ", " << piece.top;
                EXPECT_FALSE(writer.isComplete());
                // A whole block and a block's last pixel are still granted. Both lie in block (1,
                // 1), so the count of one below shows that the refused pieces allocated nothing.
                EXPECT_NE(blocks.pixelsOf({32, 32, 32, 32}), nullptr);
                EXPECT_NE(blocks.pixelsOf({63, 63, 1, 1}), nullptr);
            });
        }
        EXPECT_EQ(allocatedBlocks(image), 1);
    }
}

TEST(BlockImage, PiecesOfIndicesGetTheBlocksThatTheyBeginAtAndNoOthers) {
    // Index i stands for the blocks from starts[i] on; a start that falls back gives its piece none of the blocks
    // that the pieces before it have.
    const std::vector<int> starts = {0, 2, 2, 5, 3, 7, 9};
    for (const int threads : {1, 4}) {
        const CThreadCount chosen(threads);
        CBlockVMTC image(96, 96);
        CBlockVMTC::CBandWriter writer(image, image.getBounds(), CBlockVMTC::eMarking::Handed);
        // A block belongs to one piece at most, so two threads do not write the same element.
        std::vector<int> reachedBy(9, -1);
        const bool complete = writer.writePieces(
            std::ssize(starts) - 1, 1, [&](int64_t index) { return starts[index]; },
            [&](int64_t begin, int64_t, CBlockVMTC::CBandWriter::CBand& blocks) {
                for (int number = 0; number < 9; ++number)
                    if (!blocks.allocate(number % 3, number / 3).empty()) reachedBy[number] = static_cast<int>(begin);
            });
        // One thread makes one piece of all the indices, which reaches every block.
        if (threads == 1) {
            EXPECT_TRUE(complete);
            EXPECT_THAT(reachedBy, ElementsAre(0, 0, 0, 0, 0, 0, 0, 0, 0));
        } else {
            // Indices 1 and 3 get nothing, as 2 to 2 is empty and 5 to 3 runs backwards. Index 4
            // starts at 3, but the blocks before 5 are taken, so it gets 5 and 6. As each piece
            // asks for all nine blocks, the writing counts as incomplete.
            EXPECT_FALSE(complete);
            EXPECT_THAT(reachedBy, ElementsAre(0, 0, 2, 2, 2, 4, 4, 5, 5));
        }
    }
}

TEST(BlockImage, AWriterInsideAnotherLeavesTheOuterOneHeeded) {
    using enum CBlockVMTC::eMarking;
    CBlockVMTC image(64, 64);
    {
        CBlockVMTC::CBandWriter outer(image, image.getBounds(), Handed);
        {
            // When the inner writer ends, the image learns of its block but must not accept its
            // own edits again, as the outer writer is still alive.
            CBlockVMTC::CBandWriter inner(image, {0, 0, 32, 32}, Handed);
            inOneBand(inner, 0, 4,
                      [](CBlockVMTC::CBandWriter::CBand& blocks) { blocks.allocate(0, 0)[0] = kOpaqueBlack; });
        }
        EXPECT_EQ(allocatedBlocks(image), 1);
        EXPECT_FALSE(image.fillRect({32, 32, 32, 32}, 7));
        inOneBand(outer, 0, 4, [](CBlockVMTC::CBandWriter::CBand& blocks) { blocks.allocate(1, 1)[0] = kOpaqueBlack; });
    }
    CBlockVMTC inTurn(64, 64);
    inTurn.setPixel(0, 0, kOpaqueBlack);
    inTurn.setPixel(32, 32, kOpaqueBlack);
    EXPECT_TRUE(sameBlocks(image, inTurn));
    EXPECT_TRUE(image.fillRect({32, 0, 32, 32}, 7));
}

TEST(BlockImage, TheImageHearsWhatTheBandsDidAlsoWhenOneThrows) {
    using enum CBlockVMTC::eMarking;
    for (const auto marking : {Area, Compacted}) {
        for (const int threads : {1, 4}) {
            SCOPED_TRACE(std::to_string(threads) + " threads, marking " + std::to_string(static_cast<int>(marking)));
            const CThreadCount chosen(threads);
            CBlockVMTC image(64, 32 * 40);
            const auto allocateAndFail = [&](const SEdges& band, CBlockVMTC::CBandWriter::CBand& blocks) {
                forEachPiece<CBlockVMTC::kSide>(edgesToRect(band), [&](const SRect& piece) { blocks.pixelsOf(piece); });
                if (band.bottom == image.height()) throw std::runtime_error("the last band fails");
            };
            // The writer lives inside the statement, so unwinding destroys it before the image is
            // checked.
            EXPECT_THROW(
                {
                    CBlockVMTC::CBandWriter writer(image, image.getBounds(), marking);
                    writer.writeBands({.rowCost = 1 << 16}, allocateAndFail);
                },
                std::runtime_error);
            int allocated = 0;
            for (int row = 0; row < image.blocksDown(); ++row)
                for (int column = 0; column < image.blocksAcross(); ++column)
                    allocated += image.blockAt(column, row)->isAllocated();
            EXPECT_EQ(allocatedBlocks(image), allocated);
            if (marking == Compacted) {
                // Each block held one value, and was freed when its stretch ended, the one that threw too.
                EXPECT_EQ(allocated, 0);
            } else {
                // At least the last band ran, and every block it allocated was marked written.
                EXPECT_GE(allocated, 2);
                // The blocks hold nothing but the default value, so compaction frees each one it
                // looks at; a missing mark would make the count too low.
                EXPECT_EQ(image.compact(), allocated);
            }
            // The writer is gone despite the exception, so the image takes its own edits again.
            EXPECT_TRUE(image.fillRect({0, 0, 9, 9}, 7));
        }
    }
}

TEST(BlockImage, NoFailureLeavesACopyWithHolesOrAHalfFlippedImage) {
    const TMTC pixels = randomRaster({64, 8});
    // Copying takes at least four allocations, and whichever of these fails, the copy must be
    // invalid as a whole. A bound above the real number would let a copy succeed and fail the
    // test.
    for (int allowed = 0; allowed < 4; ++allowed) {
        const CBlockVMTC original = blocksOf(pixels);
        const CAllocationFailure failure(allowed, 1);
        EXPECT_FALSE(CBlockVMTC(original).isValid()) << allowed;
    }
    for (int allowed = 0; allowed < 2; ++allowed) {
        CBlockVMTC image(64, 8);
        image.setPixel(0, 0, kOpaqueBlack);
        const CAllocationFailure failure(allowed, 1);
        // Only the first of the two blocks is allocated. The flip must have its memory before it
        // changes a pixel, or the black one could already have left (0, 0) when it gives up.
        EXPECT_FALSE(image.flipHorizontalRect(image.getBounds()));
        EXPECT_EQ(image.pixelAt(0, 0), kOpaqueBlack);
    }
}

} // namespace
} // namespace pictarelle
