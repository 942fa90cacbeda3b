#include "engine/core/blocks/layer_blocks.h"
#include "engine/core/blocks/mask_blocks.h"
#include "engine/core/parallel.h"
#include "engine/core/random.h"
#include "engine/io/byte_reader.h"
#include "engine/io/byte_writer.h"
#include "engine/record/files/block_runs.h"
#include "support/allocation_failure.h"
#include "support/chunks.h"

#include <gtest/gtest.h>

#include <string>

namespace pictarelle {
namespace {

constexpr int kThreads = 4;
constexpr size_t kRunData = 40; // where a run's stored bytes begin, counted from its chunk's head

// Blocks of noise, but every `gap`-th block is uniform and breaks the run of pixels there.
template <class Image, class Pixel> Image patchwork(SSize size, int gap) {
    Image image(size);
    uint32_t random = 7;
    const auto next = [&] { return static_cast<Pixel>((random = lcgNext(random)) >> 8); };
    for (int row = 0; row < image.blocksDown(); ++row) {
        for (int column = 0; column < image.blocksAcross(); ++column) {
            if ((row * image.blocksAcross() + column) % gap == gap - 1)
                image.fillBlock(column, row, next());
            else
                for (Pixel& pixel : image.allocBlock(column, row)) pixel = next();
        }
    }
    return image;
}

template <class Pixel> std::string describeBlock(const SBlockDesc<Pixel>& block) {
    if (!block.isAllocated()) return "uniform " + std::to_string(block.uniform);
    const ByteSpan pixels = bytesOf(block.pixels);
    return "pixels " + std::string(pixels.begin(), pixels.end());
}

template <class Pixel> const SBlockDesc<Pixel>& blockNumbered(const CBlockImage<Pixel>& image, int number) {
    return *image.blockAt(number % image.blocksAcross(), number / image.blocksAcross());
}

template <class Pixel> int blockTotal(const CBlockImage<Pixel>& image) {
    return image.blocksAcross() * image.blocksDown();
}

// Names the first block that differs.
template <class Pixel>
testing::AssertionResult sameBlocks(const CBlockImage<Pixel>& actual, const CBlockImage<Pixel>& expected) {
    if (actual.size() != expected.size()) return testing::AssertionFailure() << "the sizes differ";
    for (int number = 0; number < blockTotal(expected); ++number)
        if (describeBlock(blockNumbered(actual, number)) != describeBlock(blockNumbered(expected, number)))
            return testing::AssertionFailure() << "block " << number << " differs";
    return testing::AssertionSuccess();
}

// How many blocks from the first are those of the source, when all after them are still as a new image has them.
template <class Pixel>
std::optional<int> placedPrefix(const CBlockImage<Pixel>& read, const CBlockImage<Pixel>& source) {
    int placed = 0;
    while (placed < blockTotal(read) &&
           describeBlock(blockNumbered(read, placed)) == describeBlock(blockNumbered(source, placed)))
        ++placed;
    for (int number = placed; number < blockTotal(read); ++number) {
        const SBlockDesc<Pixel>& block = blockNumbered(read, number);
        if (block.isAllocated() || block.uniform != read.defaultValue()) return std::nullopt;
    }
    return placed;
}

template <class Pixel> Bytes writtenWith(int threads, const CBlockImage<Pixel>& image) {
    const CThreadCount chosen(threads);
    CByteWriter out;
    writeBlockRuns(out, image);
    return out.take();
}

template <class Image> eStatus readWith(int threads, ByteSpan data, Image& image, size_t* position = nullptr) {
    const CThreadCount chosen(threads);
    CByteReader in(data);
    const eStatus status = readBlockRuns(in, image);
    if (position) *position = in.position();
    return status;
}

struct SPatchwork {
    SSize size;
    int gap;
    size_t runs; // worked out from the pattern: at most 16 blocks of pixels in a run, uniform blocks together
};

template <class Image, class Pixel> void expectSameOnAnyThreads(const SPatchwork& patchworkCase) {
    const Image source = patchwork<Image, Pixel>(patchworkCase.size, patchworkCase.gap);
    const Bytes bytes = writtenWith(1, source);
    EXPECT_EQ(SChunkList(bytes).chunks.size(), patchworkCase.runs);
    for (const int threads : {2, kThreads}) {
        EXPECT_EQ(writtenWith(threads, source), bytes) << threads << " threads";
        Image read(patchworkCase.size);
        ASSERT_EQ(readWith(threads, bytes, read), eStatus::Ok) << threads << " threads";
        EXPECT_TRUE(sameBlocks(read, source)) << threads << " threads";
    }
}

TEST(BlockRuns, AnyNumberOfThreadsWritesTheSameBytesAndReadsTheSameBlocks) {
    const SPatchwork layers[] = {
        {{40, 40}, 1000, 1},   // 4 blocks: one run, too little to share
        {{650, 33}, 1000, 3},  // 42 blocks: 16, 16, 10
        {{2080, 32}, 1000, 5}, // 65 blocks: the last run, of one block, is a piece of its own
        {{1000, 70}, 7, 27},   // 96 blocks: 13 times 6 of pixels and 1 fill, then 5 of pixels
    };
    for (const SPatchwork& layer : layers) {
        SCOPED_TRACE("layer of " + std::to_string(layer.size.width) + " x " + std::to_string(layer.size.height));
        expectSameOnAnyThreads<CBlockVMTC, uint32_t>(layer);
    }
    const SPatchwork masks[] = {
        {{2100, 130}, 1000, 7}, // 99 blocks of 64 x 64: six of 16, then 3
        {{700, 200}, 4, 22},    // 44 blocks: 11 times 3 of pixels and 1 fill
    };
    for (const SPatchwork& mask : masks) {
        SCOPED_TRACE("mask of " + std::to_string(mask.size.width) + " x " + std::to_string(mask.size.height));
        expectSameOnAnyThreads<CBlockVCH, uint8_t>(mask);
    }
}

// The patchwork of 27 runs, with run 12 damaged: it holds blocks 42 to 47, after 6 times 6 of pixels and 1 fill.
TEST(BlockRuns, ADamagedRunKeepsOnlyTheBlocksBeforeItOnAnyNumberOfThreads) {
    constexpr size_t kDamagedRun = 12;
    constexpr int kFirstDamagedBlock = 42;
    const CBlockVMTC source = patchwork<CBlockVMTC, uint32_t>({1000, 70}, 7);
    SChunkList file(writtenWith(1, source));
    file.set(kDamagedRun, kRunData + 4, Bytes(16, 0xFF));
    const Bytes damaged = file.joined();
    size_t damageEnd = 0;
    for (size_t run = 0; run <= kDamagedRun; ++run) damageEnd += file.chunks[run].size();

    for (const int threads : {1, kThreads}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        CBlockVMTC read(source.size());
        size_t position = 0;
        EXPECT_EQ(readWith(threads, damaged, read, &position), eStatus::LayerRunSizes);
        EXPECT_EQ(placedPrefix(read, source), kFirstDamagedBlock);
        EXPECT_EQ(position, damageEnd);
    }
}

TEST(BlockRuns, AShortageOfMemoryEndsTheReadingAtItsRunAndIsToldOnce) {
    const CBlockVMTC source = patchwork<CBlockVMTC, uint32_t>({1000, 70}, 7);
    const Bytes bytes = writtenWith(1, source);
    for (const int threads : {1, kThreads}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        CBlockVMTC read(source.size());
        const CAllocationFailure failure;
        EXPECT_EQ(readWith(threads, bytes, read), eStatus::LayerBlockNotAllocated);
        EXPECT_EQ(failure.warnings(), 1);
        EXPECT_EQ(placedPrefix(read, source), 0);
    }

    // One block short: on one thread it is the 31st block of pixels, block 35, the first of its run. On more, any
    // block may be the one that fails, and the blocks before its run are placed.
    for (const int threads : {1, kThreads}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        CBlockVMTC read(source.size());
        const CAllocationFailure failure(30, 1);
        EXPECT_EQ(readWith(threads, bytes, read), eStatus::LayerBlockNotAllocated);
        EXPECT_EQ(failure.failures(), 1);
        EXPECT_EQ(failure.warnings(), 1);
        const std::optional<int> placed = placedPrefix(read, source);
        ASSERT_TRUE(placed.has_value());
        if (threads == 1) {
            EXPECT_EQ(*placed, 35);
        }
        EXPECT_LT(*placed, blockTotal(source));
    }
}

} // namespace
} // namespace pictarelle
