// A picture cut into square blocks that have pixel memory only where something was written; any other block is one
// uniform value. This is what layers (CBlockVMTC) and masks (CBlockVCH) have in common.
#pragma once

#include "engine/core/blend/pixel_area.h"
#include "engine/core/blocks/block_set.h"
#include "engine/core/blocks/block_walk.h"
#include "engine/core/dib_core.h"
#include "engine/core/geometry.h"
#include "engine/core/memory.h"
#include "engine/core/parallel.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

namespace pictarelle {

template <class Pixel> struct SBlockDesc {
    // The whole square, top-down, also where it reaches past the image. Not valid while the block is unallocated.
    CBuffer<Pixel> pixels;
    // Every pixel of an unallocated block; stale in an allocated one.
    Pixel uniform{};
    // Allocated, and handed out for writing since the last compaction.
    bool written = false;

    bool isAllocated() const { return pixels.isValid(); }
};

// Which blocks are allocated shows in dissolve patterns, mask bounds and files, so each operation allocates exactly
// where it says. When a block cannot be had, the user is warned, that piece is left out and the work goes on.
// Rectangles are clipped on a copy; false means that nothing was left of one, or that a piece was left out.
// A pointer or span for writing holds only until the next compaction, copy or swap of blocks, or resize.
template <class Pixel> class CBlockImage {
public:
    static constexpr int kShift = sizeof(Pixel) == 1 ? 6 : 5;
    static constexpr int kSide = 1 << kShift;
    static constexpr int kMask = kSide - 1;
    static constexpr int kBlockPixels = kSide * kSide;
    static constexpr int kBlockBytes = kBlockPixels * sizeof(Pixel);

    virtual ~CBlockImage() = default;

    // An image that is not valid has an empty size.
    bool isValid() const { return !m_blocks.empty(); }
    int width() const { return m_size.width; }
    int height() const { return m_size.height; }
    SSize size() const { return m_size; }
    SRect getBounds() const { return rectFromSize(m_size); }
    bool contains(int x, int y) const { return inGrid(x, y, width(), height()); }
    bool clipRect(SRect& rect) const { return clipRectToSize(rect, m_size); }
    bool clipEdges(SEdges& edges) const { return clipEdgesToSize(edges, m_size); }
    int64_t allocatedBytes() const { return int64_t{m_allocatedCount} * kBlockBytes; }

    // Discards the content, also at the same size. False, and not valid, for an empty size or without memory.
    bool resize(SSize size);
    void clear();

    // What the blocks hold after a resize.
    Pixel defaultValue() const { return m_defaultValue; }
    void setDefaultValue(Pixel value) { m_defaultValue = value; }

    int blocksAcross() const { return m_grid.width; }
    int blocksDown() const { return m_grid.height; }
    // Null outside the grid.
    const SBlockDesc<Pixel>* blockAt(int column, int row) const {
        return inGrid(column, row, blocksAcross(), blocksDown()) ? &m_blocks[blockNumber(column, row)] : nullptr;
    }
    const SBlockDesc<Pixel>* blockAtPixel(int x, int y) const { return blockAt(x >> kShift, y >> kShift); }
    // The block's pixels for writing; new ones hold the uniform value. Empty outside the grid or without memory.
    std::span<Pixel> allocBlock(int column, int row);
    // Allocates every block that the rectangle touches.
    bool allocRect(const SRect& rect);
    // Fills the whole square; an unallocated block stays so. The content list of a layer is not rebuilt.
    bool fillBlock(int column, int row, Pixel value);
    // Whether a piece that lies in one block covers all that the image has of that block.
    bool isWholeBlock(const SRect& piece) const {
        return (piece.left & kMask) == 0 && (piece.top & kMask) == 0 &&
               piece.width == std::min(kSide, width() - piece.left) &&
               piece.height == std::min(kSide, height() - piece.top);
    }

    // Reading never allocates. Outside the image these give 0, the default value and the nearest pixel.
    Pixel pixelAt(int x, int y) const { return contains(x, y) ? pixelInside(x, y) : Pixel{}; }
    Pixel pixelOrDefault(int x, int y) const { return contains(x, y) ? pixelInside(x, y) : m_defaultValue; }
    Pixel pixelClamped(int x, int y) const {
        return pixelAt(clampInt(x, 0, width() - 1), clampInt(y, 0, height() - 1));
    }
    // The pixels from (x, y) rightward, as pixelAt gives them.
    void readRow(int x, int y, std::span<Pixel> pixels) const;

    // These allocate. Null, or nothing written, outside the image or without memory.
    Pixel* writablePixel(int x, int y) {
        if (!contains(x, y)) return nullptr;
        Pixel* pixels = writableBlock(numberAtPixel(x, y));
        return pixels ? pixels + offsetInBlock(x, y) : nullptr;
    }
    Pixel* writablePixelClamped(int x, int y) {
        return writablePixel(clampInt(x, 0, width() - 1), clampInt(y, 0, height() - 1));
    }
    void setPixel(int x, int y, Pixel value) {
        if (Pixel* pixel = writablePixel(x, y)) *pixel = value;
    }
    // Calls visit(pixels, x of the first) for each block's part of a row, clipped at both ends. Gives their number.
    template <class Visit> int forEachWritableRun(int x, int y, int count, Visit&& visit);

    // Block by block, over the grid that both have; a block is allocated afterwards exactly when its source is.
    bool copyBlocksFrom(const CBlockImage& source);
    // The same for every block that `sourceRect` touches. The first lands on the block that holds `at`.
    bool copyBlockRect(const CBlockImage& source, SPoint at, const SRect& sourceRect);
    // Exchanges every block of the other image with the blocks here from the one that holds `at`; those that would
    // lie off this grid stay. Nothing is copied or allocated, so it cannot fail.
    void swapBlocks(CBlockImage& other, SPoint at);

    // Pixel by pixel from another image. A whole unallocated block takes a uniform source without being allocated.
    bool copyRectFrom(const CBlockImage& source, SPoint at, const SRect& sourceRect);
    bool assignFrom(const CBlockImage& source) { return copyRectFrom(source, {}, source.getBounds()); }

    // Skip leaves out the unallocated blocks that show nothing: alpha 0 in a layer, 0 in a mask.
    enum class eEmptyBlocks { Draw, Skip };
    bool drawTo(CDibCore<Pixel>& target, SPoint at, const SRect& sourceRect,
                eEmptyBlocks empty = eEmptyBlocks::Draw) const;
    bool drawAllTo(CDibCore<Pixel>& target, SPoint at = {}, eEmptyBlocks empty = eEmptyBlocks::Draw) const {
        return drawTo(target, at, getBounds(), empty);
    }
    // drawAllTo, with bands of block rows shared between threads.
    bool drawAllToShared(CDibCore<Pixel>& target) const;
    // Allocates every block that it touches.
    bool loadFrom(const CDibCore<Pixel>& source, SPoint at, const SRect& sourceRect);
    bool loadAllFrom(const CDibCore<Pixel>& source, SPoint at = {}) { return loadFrom(source, at, source.getBounds()); }
    // loadAllFrom into the corner, with bands of block rows shared between threads.
    bool loadAllFromShared(const CDibCore<Pixel>& source);

    // A whole unallocated block only changes its uniform value.
    bool fillRect(const SRect& rect, Pixel value);
    bool xorRect(const SRect& rect, Pixel value);
    bool xorAll(Pixel value) { return xorRect(getBounds(), value); }

    // Frees every block whose whole square is one value, and gives their number. It looks only at blocks that were
    // written since the last time. Nothing, while a band writer lives.
    int compact();

    // Each pixel of the target becomes the mean of 4 x 4 samples; the target is compacted.
    bool resampleTo(CBlockImage& target) const;

    // The parts from which operations on whole rectangles are made. A piece lies inside one block of the image.

    // Calls visit(piece).
    template <class Visit> bool forEachBlockInRect(SRect rect, Visit&& visit) const {
        if (!clipRect(rect)) return false;
        forEachPiece<kSide>(rect, visit);
        return true;
    }
    // Calls visit(piece, SPieceSource).
    template <class Visit> bool forEachPieceInRect(const SRect& rect, Visit&& visit) const {
        TUniformRow uniformRow{};
        return forEachBlockInRect(rect,
                                  [&](const SRect& piece) { visit(piece, readPiece(piece.topLeft(), uniformRow)); });
    }
    // Calls visit(area of the target, SPieceSource) for `sourceRect` of this image laid at `at`.
    template <class Visit>
    bool forEachPieceToImage(CDibCore<Pixel>& target, SPoint at, SRect sourceRect, Visit&& visit) const;
    // Calls edit(piece of this image, SPieceSource) -> bool for `sourceRect` of another image laid at `at`.
    template <class Edit>
    bool forEachPieceFromBlocks(const CBlockImage& source, SPoint at, SRect sourceRect, Edit&& edit);

    // The pixels of a piece for reading, whether its block is allocated or not.
    struct SPieceSource {
        SPixelSource<Pixel> pixels;
        bool isUniform() const { return pixels.stride == 0; }
        bool isEmpty() const { return isUniform() && !shows(*pixels.first); }
    };

    // Allocates the block and calls change(area).
    template <class Change> bool editPixels(const SRect& piece, Change&& change);
    // For a change that treats all pixels alike: a whole unallocated block is handed over as its one uniform value.
    template <class Change> bool editEvenly(const SRect& piece, Change&& change);
    // Calls combine(area, source pixels) through whichever of the two suits the source.
    template <class Combine> bool combinePiece(const SRect& piece, SPieceSource source, Combine&& combine);
    // editPixels on each piece of a rectangle, as change(area, its corner in the image).
    template <class Change> bool editEachPiece(const SRect& rect, Change&& change);
    // editEvenly on each piece of a rectangle.
    template <class Change> bool editRect(const SRect& rect, Change&& change);

    // What a band writer leaves marked written, for compact() to look at; each caller keeps the marking it had.
    enum class eMarking {
        Handed,    // the blocks whose pixels a band was given, as editPixels marks them
        Area,      // every allocated block of the area
        Compacted, // none: the area is compacted as compact() would, a stretch of rows at a time as it goes
    };

    // The one way to write this image from several threads at once. A band reaches only its own blocks: it gets their
    // pixels, allocating them if need be, sets an unallocated one to one value, or allocates one. What each band did
    // to each block is kept apart, and the image hears of it in the order of the table when the writing ends, as it
    // would from one thread that wrote the blocks in turn; also when a band throws. While a writer lives, the image
    // refuses its own edits of pixels and blocks, which fail as if without memory but say nothing, so that no band can
    // race another through them. A writer made over the image on the calling thread while another lives is heeded
    // until it ends, and then the other again.
    class CBandWriter {
        struct SRecord;

    public:
        // What one band may write: the blocks of the writer's area from number `first` up to `end`, in the order of
        // the table. Outside them each of these refuses, and the writing ends incomplete.
        class CBand {
        public:
            // The pixels of a piece that lies in one block; null without memory, and refused for a piece that leaves
            // its block.
            Pixel* pixelsOf(const SRect& piece);
            // The whole square for writing, as allocBlock gives it.
            std::span<Pixel> allocate(int column, int row);
            // The same for a caller that writes every pixel of it: a block allocated now is not filled first.
            std::span<Pixel> allocateToOverwrite(int column, int row);
            // Gives an unallocated block another value; false, and nothing changed, for an allocated one.
            bool setUniform(int column, int row, Pixel value);

        private:
            friend class CBandWriter;
            CBand(CBandWriter& writer, int first, int end) : m_writer(writer), m_first(first), m_end(end) {}
            // The block's record; null, and the writing incomplete, outside the band.
            SRecord* recordOf(int column, int row);
            // The block's pixels, allocated if need be, filled with its value unless `filled` is false; null without
            // memory.
            Pixel* pixelsOfBlock(int column, int row, bool filled = true);

            CBandWriter& m_writer;
            int m_first, m_end;
        };

        CBandWriter(CBlockImage& image, const SRect& area, eMarking marking);
        ~CBandWriter();
        CBandWriter(const CBandWriter&) = delete;
        CBandWriter& operator=(const CBandWriter&) = delete;

        // Writes the area once, in bands of whole block rows shared as forEachBand shares them: body(band, blocks)
        // with the band's rows of the area and their blocks. False when a piece was left out.
        template <class Body> bool writeBands(const SBanding& banding, Body&& body);
        // The same with scratch of each band's own: body(band, blocks, scratch), scratch = makeScratch(band).
        template <class MakeScratch, class Body>
        bool writeBands(const SBanding& banding, MakeScratch&& makeScratch, Body&& body) {
            return writeBands(banding, [&](const SEdges& band, CBand& blocks) {
                auto scratch = makeScratch(band);
                body(band, blocks, scratch);
            });
        }
        // Writes from pieces cut otherwise than by rows, such as runs of blocks: shares the indices [0, count) as
        // parallelFor(count, grain) does, and calls body(begin, end, blocks) with the blocks from number
        // firstBlock(begin) up to firstBlock(end). Where firstBlock falls back, a piece reaches no block that one
        // before it does. False when a piece was left out.
        template <class FirstBlock, class Body>
        bool writePieces(int64_t count, int64_t grain, FirstBlock&& firstBlock, Body&& body);
        // For the calling thread once the bands are done: frees the blocks that they allocated from number `first` on,
        // and gives back the values that they changed there, as if no band had reached those blocks. Blocks that were
        // allocated before keep what was written in them.
        void discardFrom(int first);
        bool isComplete() const { return m_complete.load(std::memory_order_relaxed); }

    private:
        // kLookedAt is set once a band has seen whether the block is flat, as it does when compacting.
        enum eDone : uint8_t { kAllocated = 1, kHanded = 2, kUniform = 4, kLookedAt = 8, kFlat = 16 };
        struct SRecord {
            uint8_t done = 0;
            Pixel before{}; // the uniform value, once changed
        };

        SRecord& recordAt(int column, int row) {
            return m_records[static_cast<size_t>(row - m_firstRow) * m_columns + column - m_firstColumn];
        }
        bool inArea(int column, int row) const {
            return column >= m_firstColumn && column < m_firstColumn + m_columns && row >= m_firstRow && row < m_endRow;
        }
        // Bands are made here alone, so that no two of them overlap.
        CBand band(int first, int end) { return {*this, first, end}; }
        // Tells the image what the bands did to the block rows up to `endRow` that it has not heard of.
        void settleTo(int endRow);

        CBlockImage& m_image;
        CBandWriter* m_outer;
        SRect m_area;
        eMarking m_marking;
        int m_firstColumn = 0, m_columns = 0, m_firstRow = 0, m_endRow = 0;
        int m_settledRow = 0;
        std::vector<SRecord> m_records;
        std::atomic<bool> m_complete{true};
    };

    // editEachPiece for work worth sharing between threads, through a band writer, so change(area, corner) must write
    // nothing but its area and read nothing of this image. It ends the same for any number of threads. Compacting as
    // it goes, it never holds a large flat image whole; it then compacts as compact() would, but only the blocks of
    // the rectangle, and otherwise it marks all the rectangle's allocated blocks written.
    enum class eCompact { No, AsItGoes };
    template <class Change> bool editEachPieceShared(const SRect& rect, eCompact compact, Change&& change);
    // copyRectFrom shared alike.
    bool copyRectShared(const CBlockImage& source, SPoint at, SRect sourceRect, eCompact compact);

protected:
    explicit CBlockImage(Pixel defaultValue) : m_defaultValue(defaultValue) {}
    CBlockImage(CBlockImage&& other) noexcept { *this = std::move(other); }
    CBlockImage& operator=(CBlockImage&& other) noexcept;

    // Takes the other's size and blocks, but not its default value; not valid when that fails.
    void becomeCopyOf(const CBlockImage& other);

    static constexpr bool shows(Pixel value) { return value >> (8 * (sizeof(Pixel) - 1)) != 0; }
    static bool isFlat(std::span<const Pixel> pixels) {
        return std::memcmp(pixels.data(), pixels.data() + 1, pixels.size_bytes() - sizeof(Pixel)) == 0;
    }

    // The squares of the blocks of a row from `first` up to `end`, not cut to the image.
    static SEdges blockEdges(int row, int first, int end) {
        return {first * kSide, row * kSide, end * kSide, (row + 1) * kSide};
    }
    static void extendBounds(std::optional<SEdges>& bounds, const SEdges& more);

    // A block is in use when it is allocated or its uniform value shows. Calls visit(row, first column, end column)
    // for each stretch of such blocks, in the order of the table.
    template <class Visit> void forEachUsedRun(Visit&& visit) const;
    // The squares of those blocks in use of which counts(block) is true.
    template <class Counts> std::optional<SEdges> boundsOfBlocks(Counts&& counts) const;
    // Whether the set of blocks in use has changed since this was last asked.
    bool takeUseChanged() { return std::exchange(m_useChanged, false); }

    virtual void onResized() {}
    virtual void onBlockAllocated(int /*column*/, int /*row*/) {}
    // An operation on a rectangle or on all blocks has ended.
    virtual void onEdited() {}

private:
    using TUniformRow = std::array<Pixel, kSide>;

    int blockNumber(int column, int row) const { return row * blocksAcross() + column; }
    int numberAtPixel(int x, int y) const { return blockNumber(x >> kShift, y >> kShift); }
    int blockCount() const { return static_cast<int>(m_blocks.size()); }
    static int offsetInBlock(int x, int y) { return (y & kMask) * kSide + (x & kMask); }

    Pixel pixelInside(int x, int y) const {
        const SBlockDesc<Pixel>& block = m_blocks[numberAtPixel(x, y)];
        return block.isAllocated() ? block.pixels[offsetInBlock(x, y)] : block.uniform;
    }
    SPieceSource readPiece(SPoint topLeft, TUniformRow& uniformRow) const {
        const SBlockDesc<Pixel>& block = m_blocks[numberAtPixel(topLeft.x, topLeft.y)];
        if (block.isAllocated()) return {{block.pixels.data() + offsetInBlock(topLeft.x, topLeft.y), kSide}};
        if (uniformRow[0] != block.uniform) uniformRow.fill(block.uniform);
        return {{uniformRow.data(), 0}};
    }
    Pixel* writableBlock(int number) {
        SBlockDesc<Pixel>& block = m_blocks[number];
        return block.written && !m_writer ? block.pixels.data() : beginWriting(number);
    }
    static eMarking markingFor(eCompact compact) {
        return compact == eCompact::AsItGoes ? eMarking::Compacted : eMarking::Area;
    }

    Pixel* beginWriting(int number);
    // Gives the block pixels of its uniform value, or warns that there is no memory for them. Any thread may.
    static bool allocatePixels(SBlockDesc<Pixel>& block, bool filled = true);
    // What the image hears of a block that it allocates for writing.
    void noteAllocated(int number);
    // Frees the block's pixels, if it has any, and leaves `uniform` in their place.
    void freeBlock(int number, Pixel uniform) { exchangeBlock(number, {.uniform = uniform}); }
    // Puts `block` in the table and gives the one that was there.
    SBlockDesc<Pixel> exchangeBlock(int number, SBlockDesc<Pixel> block);
    bool copyBlock(int number, const SBlockDesc<Pixel>& source);
    void setUsed(int number, bool used);

    SSize m_size;
    SSize m_grid;
    Pixel m_defaultValue{};
    std::vector<SBlockDesc<Pixel>> m_blocks;
    CBlockSet m_used;
    CBlockSet m_written;
    int m_allocatedCount = 0;
    bool m_useChanged = false;
    // The band writer that the image heeds, if any.
    CBandWriter* m_writer = nullptr;
};

extern template class CBlockImage<uint8_t>;
extern template class CBlockImage<uint32_t>;

// Widens a rectangle to the grid of a layer's blocks.
SRect alignRectToBlocks(const SRect& rect);

} // namespace pictarelle

#include "engine/core/blocks/block_image_walkers.h"
