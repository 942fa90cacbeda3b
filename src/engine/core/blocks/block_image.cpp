/*
 * Holds a picture as a table of square blocks, each with its own pixels or one uniform value, and
 * reads, edits, copies, swaps, compacts and resamples it. Single-threaded pixel writes reach
 * beginWriting, which allocates a block on its first write and marks it written; replacing a whole
 * descriptor goes through exchangeBlock. Both keep the allocated count and the sets of used and
 * written blocks in step with the table. compact later walks the written set and turns flat blocks
 * back into uniform ones. The table exists only after a successful resize.
 */
#include "engine/core/blocks/block_image.h"

#include "engine/core/parallel.h"
#include "engine/core/scale/grid_sampler.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

namespace pictarelle {

// The source is left empty but keeps its default value, so it can be resized again. No hook is
// called for either image.
template <class Pixel> CBlockImage<Pixel>& CBlockImage<Pixel>::operator=(CBlockImage&& other) noexcept {
    m_size = std::exchange(other.m_size, {});
    m_grid = std::exchange(other.m_grid, {});
    m_defaultValue = other.m_defaultValue;
    m_blocks = std::exchange(other.m_blocks, {});
    m_used = std::move(other.m_used);
    m_written = std::move(other.m_written);
    m_allocatedCount = std::exchange(other.m_allocatedCount, 0);
    m_useChanged = std::exchange(other.m_useChanged, true);
    return *this;
}

// The pixels are copied on every core, which is what a filter's dialog waits for when it opens on a large layer. The
// table then takes them in its own order, as copyBlocksFrom would have, so the copy ends the same for any number of
// threads.
// The blocks are copied in bands on several threads, and the image hears of them in the order of its table, so it
// holds the same blocks as a copy made on one thread.
template <class Pixel> void CBlockImage<Pixel>::becomeCopyOf(const CBlockImage& other) {
    if (!resize(other.size())) return clear();
    // The inner braces end the writer before the result is used: the image hears of the new blocks
    // only when the writing ends, and refuses its own edits until then.
    bool complete = false;
    {
        CBandWriter writer(*this, getBounds(), eMarking::Handed);
        complete =
            writer.writeBands({.rowCost = width()}, [&](const SEdges& band, typename CBandWriter::CBand& blocks) {
                for (int row = band.top >> kShift; row < (band.bottom + kMask) >> kShift; ++row)
                    for (int column = 0; column < blocksAcross(); ++column) {
                        // Both images have the same size after the resize, so one block number
                        // serves for both tables.
                        const SBlockDesc<Pixel>& source = other.m_blocks[blockNumber(column, row)];
                        if (!source.isAllocated()) {
                            blocks.setUniform(column, row, source.uniform);
                            continue;
                        }
                        const std::span<Pixel> pixels = blocks.allocateToOverwrite(column, row);
                        if (!pixels.empty()) std::copy_n(source.pixels.data(), kBlockPixels, pixels.data());
                    }
            });
    }
    // Unlike the other copies, this one keeps nothing when a block is left out.
    if (!complete) return clear();
    onEdited();
}

template <class Pixel> void CBlockImage<Pixel>::clear() {
    m_size = m_grid = {};
    // Assigning a new vector gives the table's memory back, which clearing the old one would not.
    m_blocks = std::vector<SBlockDesc<Pixel>>();
    m_used = {};
    m_written = {};
    m_allocatedCount = 0;
    onResized();
}

// The size and grid are set only once the table exists, so a failure at any step leaves the image
// not valid. On success onResized runs twice, first from clear with an empty size.
template <class Pixel> bool CBlockImage<Pixel>::resize(SSize size) {
    clear();
    constexpr int kLongestSide = kIntMax - kSide; // The edges of the last blocks must still fit an int.
    if (size.isEmpty() || !sizeFitsIn(size, {kLongestSide, kLongestSide})) return false;
    // Rounds up, so that a partly covered block counts: at 32 pixels a side, 100 x 33 gives (131
    // >> 5) x (64 >> 5), or 4 x 2 blocks.
    const SSize grid{(size.width + kMask) >> kShift, (size.height + kMask) >> kShift};
    if (grid.area() > kMaxBlockBytes / int64_t{sizeof(SBlockDesc<Pixel>)}) return false;

    const int count = static_cast<int>(grid.area());
    m_used = CBlockSet(count);
    m_written = CBlockSet(count);
    if (!m_used.isValid() || !m_written.isValid()) return false;
    try {
        m_blocks.resize(count);
    } catch (const std::bad_alloc&) {
        return false;
    }
    m_size = size;
    m_grid = grid;
    // Going through freeBlock also enters the blocks in the used set when the default value shows,
    // as 255 does in a mask.
    for (int number = 0; number < count; ++number) freeBlock(number, m_defaultValue);
    onResized();
    return true;
}

template <class Pixel> void CBlockImage<Pixel>::setUsed(int number, bool used) {
    // Returning early keeps m_useChanged for real changes, which takeUseChanged reports.
    if (m_used.contains(number) == used) return;
    m_used.set(number, used);
    m_useChanged = true;
}

template <class Pixel> Pixel* CBlockImage<Pixel>::beginWriting(int number) {
    SBlockDesc<Pixel>& block = m_blocks[number];
    const bool allocating = !block.isAllocated();
    // The writer is tested first, so a refused edit neither allocates nor warns.
    if (m_writer || (allocating && !allocatePixels(block))) return nullptr;
    if (allocating) noteAllocated(number);
    block.written = true;
    m_written.set(number, true);
    return block.pixels.data();
}

// Every pixel is written, by the fill or by the caller, so the memory is not cleared first.
template <class Pixel> bool CBlockImage<Pixel>::allocatePixels(SBlockDesc<Pixel>& block, bool filled) {
    // Only the descriptor is touched here. The count and the used set are left to the caller,
    // since threads working on different blocks would otherwise race on them.
    block.pixels = CBuffer<Pixel>::uncleared(kBlockPixels);
    if (!block.isAllocated()) {
        warnOutOfMemory();
        return false;
    }
    if (filled) std::fill_n(block.pixels.data(), kBlockPixels, block.uniform);
    return true;
}

template <class Pixel> void CBlockImage<Pixel>::noteAllocated(int number) {
    ++m_allocatedCount;
    setUsed(number, true);
    onBlockAllocated(number % blocksAcross(), number / blocksAcross());
}

template <class Pixel> SBlockDesc<Pixel> CBlockImage<Pixel>::exchangeBlock(int number, SBlockDesc<Pixel> block) {
    // The difference is -1, 0 or 1, and must be taken while the old block is still in the table: a
    // uniform block replacing an allocated one gives 0 - 1.
    m_allocatedCount += block.isAllocated() - m_blocks[number].isAllocated();
    m_written.set(number, block.written);
    // Only the top byte decides whether a value shows: 0x00FFFFFF does not in a layer, while
    // 0x80000000 does.
    setUsed(number, block.isAllocated() || shows(block.uniform));
    return std::exchange(m_blocks[number], std::move(block));
}

template <class Pixel> std::span<Pixel> CBlockImage<Pixel>::allocBlock(int column, int row) {
    // writableBlock indexes the table unchecked, so blockAt tests the position first.
    Pixel* pixels = blockAt(column, row) ? writableBlock(blockNumber(column, row)) : nullptr;
    return pixels ? std::span<Pixel>(pixels, kBlockPixels) : std::span<Pixel>();
}

template <class Pixel> bool CBlockImage<Pixel>::allocRect(const SRect& rect) {
    // The change does nothing because the walk itself allocates. A block that stays flat is freed
    // again by the next compact.
    return editEachPiece(rect, [](SPixelArea<Pixel>, SPoint) {});
}

template <class Pixel> bool CBlockImage<Pixel>::fillBlock(int column, int row, Pixel value) {
    const SBlockDesc<Pixel>* block = blockAt(column, row);
    if (!block || m_writer) return false;
    // An allocated block keeps its memory though it is now flat; only compact gives that up.
    if (block->isAllocated())
        std::ranges::fill(allocBlock(column, row), value);
    else
        freeBlock(blockNumber(column, row), value);
    return true;
}

template <class Pixel> void CBlockImage<Pixel>::readRow(int x, int y, std::span<Pixel> pixels) const {
    const SRect row{x, y, static_cast<int>(pixels.size()), 1};
    // The zeros stay wherever the image does not reach: 20 pixels read from x = 90 of a 100 wide
    // image end in ten zeros.
    if (!rectInsideSize(row, m_size)) std::ranges::fill(pixels, Pixel{});
    forEachPieceInRect(row, [&](const SRect& piece, SPieceSource source) {
        // A uniform piece can be copied like any other, because its source points to a row of
        // kSide equal values and no piece is wider.
        std::copy_n(source.pixels.first, piece.width, pixels.begin() + (piece.left - x));
    });
}

template <class Pixel> bool CBlockImage<Pixel>::copyBlock(int number, const SBlockDesc<Pixel>& source) {
    if (m_writer) return false;
    if (!source.isAllocated()) {
        // Any pixels held here are freed, so that the block is allocated exactly when its source
        // is.
        freeBlock(number, source.uniform);
        return true;
    }
    Pixel* pixels = writableBlock(number);
    if (pixels) std::copy_n(source.pixels.data(), kBlockPixels, pixels);
    return pixels != nullptr;
}

template <class Pixel> bool CBlockImage<Pixel>::copyBlocksFrom(const CBlockImage& source) {
    return copyBlockRect(source, {}, source.getBounds());
}

template <class Pixel>
bool CBlockImage<Pixel>::copyBlockRect(const CBlockImage& source, SPoint at, const SRect& sourceRect) {
    SRect rect = sourceRect;
    bool complete = clipBlitRects(m_size, source.size(), at, rect);
    if (complete) {
        const SPoint from{rect.left >> kShift, rect.top >> kShift};
        const SPoint to{at.x >> kShift, at.y >> kShift};
        // Whole blocks are copied, so offsets inside them are dropped and the target may run out
        // first. At 32 a side, x from 40 up to 68 touches source columns 1 and 2; laid at x = 100
        // in an image 128 wide they start at column 3 of 4, so one column is copied.
        const int columns = std::min(((rect.right() + kMask) >> kShift) - from.x, blocksAcross() - to.x);
        const int rows = std::min(((rect.bottom() + kMask) >> kShift) - from.y, blocksDown() - to.y);
        // A block that fails only turns the result false; the others are still copied.
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < columns; ++x)
                complete &= copyBlock(blockNumber(to.x + x, to.y + y), *source.blockAt(from.x + x, from.y + y));
    }
    onEdited();
    return complete;
}

template <class Pixel> void CBlockImage<Pixel>::swapBlocks(CBlockImage& other, SPoint at) {
    for (int row = 0; row < other.blocksDown(); ++row) {
        for (int column = 0; column < other.blocksAcross(); ++column) {
            // The shift rounds down, so a negative position stays off the grid: -1 >> 5 is -1,
            // where a division would give column 0.
            const SPoint here{(at.x >> kShift) + column, (at.y >> kShift) + row};
            if (!blockAt(here.x, here.y)) continue;
            const int theirs = other.blockNumber(column, row);
            // Runs from the inside out: their block is taken, leaving an empty one, then put here,
            // and the block that was here goes to them. Each step passes through exchangeBlock, so
            // the counts and sets of both images follow.
            other.exchangeBlock(theirs, exchangeBlock(blockNumber(here.x, here.y), other.exchangeBlock(theirs, {})));
        }
    }
    onEdited();
    other.onEdited();
}

template <class Pixel>
bool CBlockImage<Pixel>::copyRectFrom(const CBlockImage& source, SPoint at, const SRect& sourceRect) {
    return forEachPieceFromBlocks(source, at, sourceRect, [&](const SRect& piece, SPieceSource from) {
        return combinePiece(piece, from, copyPixels<Pixel>);
    });
}

template <class Pixel>
bool CBlockImage<Pixel>::drawTo(CDibCore<Pixel>& target, SPoint at, const SRect& sourceRect, eEmptyBlocks empty) const {
    return forEachPieceToImage(target, at, sourceRect, [&](SPixelArea<Pixel> area, SPieceSource from) {
        // Only unallocated blocks can be skipped; an allocated one full of zeros is still drawn
        // over the target.
        if (empty == eEmptyBlocks::Draw || !from.isEmpty()) copyPixels(area, from.pixels);
    });
}

template <class Pixel> bool CBlockImage<Pixel>::drawAllToShared(CDibCore<Pixel>& target) const {
    if (!isValid() || !target.isValid()) return false;
    // Aligning bands to kSide keeps each block within one band, and every band draws only its own
    // rows of the target.
    forEachBand(edgesFromSize(size()), {.alignment = kSide, .rowCost = width()},
                [&](const SEdges& band) { drawTo(target, band.topLeft(), edgesToRect(band)); });
    return true;
}

template <class Pixel>
bool CBlockImage<Pixel>::loadFrom(const CDibCore<Pixel>& source, SPoint at, const SRect& sourceRect) {
    SRect rect = sourceRect;
    // Captures by reference, so it sees the position and rectangle as clipped below, before any
    // piece is edited. With `at` at x = 10 and the source rectangle at x = 5, a piece at x = 32
    // reads from 32 - 10 + 5 = 27.
    const auto load = [&](SPixelArea<Pixel> area, SPoint corner) {
        copyPixels(area, rasterSource(source, corner - at + rect.topLeft()));
    };
    const bool complete =
        clipBlitRects(m_size, source.size(), at, rect) && editEachPiece(rectFromPointSize(at, rect.size()), load);
    onEdited();
    return complete;
}

template <class Pixel> bool CBlockImage<Pixel>::loadAllFromShared(const CDibCore<Pixel>& source) {
    SRect rect = source.getBounds();
    SPoint at{};
    // Both corners are at the origin, so a piece has the same position in the source and needs no
    // offset.
    const auto load = [&](SPixelArea<Pixel> area, SPoint corner) { copyPixels(area, rasterSource(source, corner)); };
    // Every block that the image touches is handed out, so marking the area's blocks marks what loadFrom does.
    const bool complete =
        clipBlitRects(m_size, source.size(), at, rect) && editEachPieceShared(rect, eCompact::No, load);
    onEdited();
    return complete;
}

template <class Pixel> bool CBlockImage<Pixel>::fillRect(const SRect& rect, Pixel value) {
    return editRect(rect,
                    [value](SPixelArea<Pixel> area) { forEachPixel(area, [value](Pixel& pixel) { pixel = value; }); });
}

template <class Pixel> bool CBlockImage<Pixel>::xorRect(const SRect& rect, Pixel value) {
    // A whole unallocated block is changed through its single value, so inverting an empty mask
    // block with 255 makes it 255 without memory.
    return editRect(rect,
                    [value](SPixelArea<Pixel> area) { forEachPixel(area, [value](Pixel& pixel) { pixel ^= value; }); });
}

template <class Pixel> int CBlockImage<Pixel>::compact() {
    // Bands may hold pointers to pixels that compacting would free.
    if (m_writer) return 0;
    const int allocatedBefore = m_allocatedCount;
    const int count = blockCount();
    for (int number = m_written.nextMember(0, count); number < count; number = m_written.nextMember(number, count)) {
        SBlockDesc<Pixel>& block = m_blocks[number];
        block.written = false;
        // The next search starts at this same number, so the mark must be off for the walk to move
        // on.
        m_written.set(number, false);
        // isFlat compares the square with itself shifted by one pixel, so every pixel must equal
        // the next, also past the image's edge. The value is passed by copy, before the pixels
        // holding it are freed.
        if (isFlat(block.pixels.span())) freeBlock(number, block.pixels[0]);
    }
    onEdited();
    return allocatedBefore - m_allocatedCount;
}

template <class Pixel> bool CBlockImage<Pixel>::resampleTo(CBlockImage& target) const {
    if (!isValid() || !target.isValid()) return false;
    const CSampleGrid grid(size(), target.size());
    const auto meanAt = [&](int x, int y) {
        // pixelInside makes no bounds test, so every sample must lie inside this image.
        return grid.supersample(x, y, [this](int column, int row) { return pixelInside(column, row); });
    };
    // The target must be another image, since bands read this one while they write.
    return target.editEachPieceShared(target.getBounds(), eCompact::AsItGoes,
                                      [&](SPixelArea<Pixel> area, SPoint corner) {
                                          for (int y = 0; y < area.height; ++y)
                                              for (int x = 0; x < area.width; ++x)
                                                  area.row(y)[x] = meanAt(corner.x + x, corner.y + y);
                                      });
}

template <class Pixel> void CBlockImage<Pixel>::extendBounds(std::optional<SEdges>& bounds, const SEdges& more) {
    // The first edges are taken as they are; a union with an empty rectangle would draw in the
    // origin.
    if (bounds)
        unionEdges(*bounds, more);
    else
        bounds = more;
}

// These are the only two pixel types built. Their blocks take 4096 bytes each: 64 x 64 x 1 and 32
// x 32 x 4.
template class CBlockImage<uint8_t>;
template class CBlockImage<uint32_t>;

SRect alignRectToBlocks(const SRect& rect) {
    // Uses the 32 pixel side of layers, so the result need not fit the 64 pixel blocks of a mask:
    // x from 10 up to 30 becomes 0 up to 32.
    return edgesToRect(alignEdges(rectToEdges(rect), CBlockImage<uint32_t>::kSide));
}

} // namespace pictarelle
