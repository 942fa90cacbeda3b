// The member templates of CBlockImage. Include block_image.h rather than this.
#pragma once

#include "engine/core/blocks/block_image.h"
#include "engine/core/parallel.h"

#include <algorithm>
#include <vector>

namespace pictarelle {

// Treats the row as a rectangle of height 1, so that editEachPiece does the clipping and the
// splitting at block borders. visit gets a run of pixels and the image column of its first one,
// which lies right of x when the row was clipped on the left. The result counts the pixels
// visited, so a block that could not be made writable lowers it.
template <class Pixel>
template <class Visit>
int CBlockImage<Pixel>::forEachWritableRun(int x, int y, int count, Visit&& visit) {
    int visited = 0;
    editEachPiece({x, y, count, 1}, [&](SPixelArea<Pixel> area, SPoint corner) {
        visit(area.row(0), corner.x);
        visited += area.width;
    });
    return visited;
}

template <class Pixel>
template <class Visit>
bool CBlockImage<Pixel>::forEachPieceToImage(CDibCore<Pixel>& target, SPoint at, SRect sourceRect,
                                             Visit&& visit) const {
    // Clipping changes both `at` and sourceRect, so the walk below must use them only after this.
    // False means that nothing was left to draw.
    if (!clipBlitRects(target.size(), m_size, at, sourceRect)) return false;
    TUniformRow uniformRow{};
    forEachSourcePiece<kSide>(at, sourceRect, [&](const SRect& to, SPoint from) {
        visit(rasterArea(target, to), readPiece(from, uniformRow));
    });
    return true;
}

// Cuts at the source's grid and then at the target's, so that each piece lies in one block of
// either image. Were kSide 64, a whole source block laid at column 10 would fall into pieces 54
// and 10 wide. A failing edit does not stop the walk, and onEdited() runs even when clipping
// leaves nothing.
template <class Pixel>
template <class Edit>
bool CBlockImage<Pixel>::forEachPieceFromBlocks(const CBlockImage& source, SPoint at, SRect sourceRect, Edit&& edit) {
    bool complete = clipBlitRects(m_size, source.size(), at, sourceRect);
    if (complete) {
        TUniformRow uniformRow{};
        forEachSourcePiece<kSide>(at, sourceRect, [&](const SRect& outer, SPoint outerFrom) {
            const SRect outerSource = rectFromPointSize(outerFrom, outer.size());
            forEachTargetPiece<kSide>(outer.topLeft(), outerSource, [&](const SRect& to, SPoint from) {
                complete &= edit(to, source.readPiece(from, uniformRow));
            });
        });
    }
    onEdited();
    return complete;
}

// The piece must already be cut at the block grid, because its top left corner alone picks the
// block. Rows of the area are kSide pixels apart, whatever the width of the piece.
template <class Pixel>
template <class Change>
bool CBlockImage<Pixel>::editPixels(const SRect& piece, Change&& change) {
    Pixel* pixels = writableBlock(numberAtPixel(piece.left, piece.top));
    if (!pixels) return false;
    change(SPixelArea<Pixel>{pixels + offsetInBlock(piece.left, piece.top), kSide, piece.width, piece.height});
    return true;
}

// Changes a block without memory through its one uniform value. That is right only if the piece is
// the whole block and change treats all pixels alike; a partial piece or a block with memory goes
// to editPixels.
template <class Pixel>
template <class Change>
bool CBlockImage<Pixel>::editEvenly(const SRect& piece, Change&& change) {
    const int number = numberAtPixel(piece.left, piece.top);
    SBlockDesc<Pixel>& block = m_blocks[number];
    // An active band writer keeps records of uniform values and settles them later, so a direct
    // change is refused meanwhile.
    if (m_writer) return false;
    if (block.isAllocated() || !isWholeBlock(piece)) return editPixels(piece, change);
    change(singlePixelArea(block.uniform));
    // The new value may show where the old one did not, or the reverse, so the block's place in
    // the used set is decided again.
    setUsed(number, shows(block.uniform));
    return true;
}

// One colour combined with a uniform block gives a uniform block again, so editEvenly can do it on
// a single pixel. A source with differing pixels needs the block's own memory.
template <class Pixel>
template <class Combine>
bool CBlockImage<Pixel>::combinePiece(const SRect& piece, SPieceSource source, Combine&& combine) {
    const auto change = [&](SPixelArea<Pixel> area) { combine(area, source.pixels); };
    return source.isUniform() ? editEvenly(piece, change) : editPixels(piece, change);
}

// Goes on after a piece fails, so a block without memory costs only its own part of the edit. It
// leaves onEdited() to the caller, unlike editRect.
template <class Pixel>
template <class Change>
bool CBlockImage<Pixel>::editEachPiece(const SRect& rect, Change&& change) {
    bool complete = true;
    const bool anyLeft = forEachBlockInRect(rect, [&](const SRect& piece) {
        complete &= editPixels(piece, [&](SPixelArea<Pixel> area) { change(area, piece.topLeft()); });
    });
    return anyLeft && complete;
}

// change may be handed one pixel that stands for a whole block, so it must not depend on position.
// Edits that do depend on it use editEachPiece, which passes the corner.
template <class Pixel> template <class Change> bool CBlockImage<Pixel>::editRect(const SRect& rect, Change&& change) {
    bool complete = true;
    const bool anyLeft = forEachBlockInRect(rect, [&](const SRect& piece) { complete &= editEvenly(piece, change); });
    onEdited();
    return anyLeft && complete;
}

// Keeps one record for each block the area touches. Were kShift 6, pixel columns 60 to 129 would
// give first column 0 and (129 >> 6) + 1 - 0 = 3 columns. The writer that was active before is
// remembered, so writers can nest.
template <class Pixel>
CBlockImage<Pixel>::CBandWriter::CBandWriter(CBlockImage& image, const SRect& area, eMarking marking)
    : m_image(image), m_outer(image.m_writer), m_area(area), m_marking(marking) {
    if (m_image.clipRect(m_area)) {
        m_firstColumn = m_area.left >> kShift;
        m_columns = ((m_area.right() - 1) >> kShift) + 1 - m_firstColumn;
        m_firstRow = m_settledRow = m_area.top >> kShift;
        m_endRow = ((m_area.bottom() - 1) >> kShift) + 1;
        m_records.resize(static_cast<size_t>(m_endRow - m_firstRow) * m_columns);
    }
    // Only once nothing can throw, since the destructor gives the image back.
    m_image.m_writer = this;
}

// Settles the rows that are still open, which writePieces leaves entirely to this point, and then
// gives the image back to the outer writer.
template <class Pixel> CBlockImage<Pixel>::CBandWriter::~CBandWriter() {
    settleTo(m_endRow);
    m_image.m_writer = m_outer;
}

// Runs body in parallel on bands of whole block rows, one stretch after another. A band touches
// only its own blocks and records; the state shared by the whole image is brought up to date by
// settleTo, when the bands of the stretch are done.
template <class Pixel>
template <class Body>
bool CBlockImage<Pixel>::CBandWriter::writeBands(const SBanding& banding, Body&& body) {
    // What a stretch of rows may allocate before it is compacted.
    constexpr int kBlocksAtOnce = 4096;
    // With 100 columns a compacted stretch has 4096 / 100 = 40 block rows; with 5000 the division
    // gives 0 and is raised to 1. The other markings free no blocks, so shorter stretches would
    // save them no memory.
    const int rowsAtOnce =
        m_marking == eMarking::Compacted ? std::max(1, kBlocksAtOnce / std::max(m_columns, 1)) : m_endRow - m_firstRow;
    SBanding rows = banding;
    // Bands have to meet at block borders, or two threads could be given the same block.
    rows.alignment = kSide;
    for (int firstRow = m_firstRow; firstRow < m_endRow; firstRow += rowsAtOnce) {
        const int endRow = std::min(firstRow + rowsAtOnce, m_endRow);
        // The image hears of the stretch even when a band throws.
        struct SSettling {
            CBandWriter& writer;
            int endRow;
            ~SSettling() { writer.settleTo(endRow); }
        } const settling{*this, endRow};
        SEdges stretch = rectToEdges(m_area);
        stretch.top = std::max(stretch.top, firstRow << kShift);
        stretch.bottom = std::min(stretch.bottom, endRow << kShift);
        forEachBand(stretch, rows, [&](const SEdges& band) {
            const int bandRow = band.top >> kShift, bandEndRow = ((band.bottom - 1) >> kShift) + 1;
            CBand blocks(*this, m_image.blockNumber(0, bandRow), m_image.blockNumber(0, bandEndRow));
            body(band, blocks);
            // Flat blocks are looked for here, in the band's own thread. Freeing them waits for
            // settleTo, which then only needs the flags.
            if (m_marking != eMarking::Compacted) return;
            forEachPiece<kSide>(edgesToRect(band), [&](const SRect& piece) {
                const SBlockDesc<Pixel>& block = m_image.m_blocks[m_image.numberAtPixel(piece.left, piece.top)];
                if (block.isAllocated())
                    recordAt(piece.left >> kShift, piece.top >> kShift).done |=
                        isFlat(block.pixels.span()) ? kLookedAt | kFlat : kLookedAt;
            });
        });
    }
    return isComplete();
}

// Gives each piece the blocks from its own first one up to that of the next piece. With count 10
// and grain 4 the starts are taken at 0, 4, 8 and 10, and the piece from 8 to 10 uses starts 8 / 4
// = 2 and (10 + 3) / 4 = 3. body must keep to its range, as recordOf refuses other blocks.
template <class Pixel>
template <class FirstBlock, class Body>
bool CBlockImage<Pixel>::CBandWriter::writePieces(int64_t count, int64_t grain, FirstBlock&& firstBlock, Body&& body) {
    if (count <= 0) return isComplete();
    grain = std::max<int64_t>(grain, 1);
    // Where each piece begins and, last, where the last one ends: taken before any band is made, and never falling
    // back.
    std::vector<int> starts;
    starts.reserve(static_cast<size_t>((count + grain - 1) / grain + 1));
    for (int64_t index = 0;; index = std::min(count, index + grain)) {
        const int first = static_cast<int>(firstBlock(index));
        // Starts that never fall keep the ranges apart, so no block is open to two threads.
        starts.push_back(starts.empty() ? first : std::max(starts.back(), first));
        if (index == count) break;
    }
    parallelFor(count, grain, [&](int64_t begin, int64_t end) {
        CBand blocks =
            band(starts[static_cast<size_t>(begin / grain)], starts[static_cast<size_t>((end + grain - 1) / grain)]);
        body(begin, end, blocks);
    });
    return isComplete();
}

// Carries the records over to the image on a single thread. One word of a CBlockSet holds 64
// blocks, so bands marking neighbours at the same time could lose each other's bits. m_settledRow
// only moves forward, so no row is settled twice.
template <class Pixel> void CBlockImage<Pixel>::CBandWriter::settleTo(int endRow) {
    if (m_settledRow >= endRow) return;
    for (int row = m_settledRow; row < endRow; ++row) {
        for (int column = m_firstColumn; column < m_firstColumn + m_columns; ++column) {
            const int number = m_image.blockNumber(column, row);
            SBlockDesc<Pixel>& block = m_image.m_blocks[number];
            const uint8_t done = recordAt(column, row).done;
            // A block may be set uniform and then allocated by the same band, so both flags are
            // checked, the allocation last.
            if (done & kUniform) m_image.setUsed(number, shows(block.uniform));
            if (!block.isAllocated()) continue;
            if (done & kAllocated) m_image.noteAllocated(number);
            // Under Handed, a block nobody asked for keeps its earlier written mark. The other
            // markings treat all allocated blocks of the area alike.
            if (m_marking == eMarking::Handed && !(done & kHanded)) continue;
            block.written = m_marking != eMarking::Compacted;
            m_image.m_written.set(number, block.written);
            if (m_marking != eMarking::Compacted) continue;
            // The blocks of a band that threw are looked at here.
            if (done & kLookedAt ? done & kFlat : isFlat(block.pixels.span()))
                m_image.freeBlock(number, block.pixels[0]);
        }
    }
    m_settledRow = endRow;
    if (m_marking == eMarking::Compacted) m_image.onEdited();
}

// Takes back allocations and uniform values of blocks numbered `first` or higher, in rows not yet
// settled. Clearing the record keeps settleTo from reporting them. Pixels written into blocks that
// had memory beforehand are not restored.
template <class Pixel> void CBlockImage<Pixel>::CBandWriter::discardFrom(int first) {
    for (int row = m_settledRow; row < m_endRow; ++row) {
        for (int column = m_firstColumn; column < m_firstColumn + m_columns; ++column) {
            const int number = m_image.blockNumber(column, row);
            SRecord& record = recordAt(column, row);
            if (number < first || record.done == 0) continue;
            SBlockDesc<Pixel>& block = m_image.m_blocks[number];
            if (record.done & kAllocated) block.pixels = {};
            if (record.done & kUniform) block.uniform = record.before;
            record = {};
        }
    }
}

template <class Pixel>
typename CBlockImage<Pixel>::CBandWriter::SRecord* CBlockImage<Pixel>::CBandWriter::CBand::recordOf(int column,
                                                                                                    int row) {
    // A block outside the area or this band's range gives null and marks the whole write
    // incomplete, even if body ignores the null. Relaxed order is enough, since the flag guards no
    // other data and bands only ever set it to false.
    const int number = m_writer.m_image.blockNumber(column, row);
    if (m_writer.inArea(column, row) && number >= m_first && number < m_end) return &m_writer.recordAt(column, row);
    m_writer.m_complete.store(false, std::memory_order_relaxed);
    return nullptr;
}

template <class Pixel> Pixel* CBlockImage<Pixel>::CBandWriter::CBand::pixelsOfBlock(int column, int row, bool filled) {
    SRecord* record = recordOf(column, row);
    if (!record) return nullptr;
    SBlockDesc<Pixel>& block = m_writer.m_image.m_blocks[m_writer.m_image.blockNumber(column, row)];
    if (!block.isAllocated()) {
        if (!allocatePixels(block, filled)) {
            m_writer.m_complete.store(false, std::memory_order_relaxed);
            return nullptr;
        }
        // Set only when this writer made the memory, so that discardFrom drops no block that was
        // allocated earlier.
        record->done |= kAllocated;
    }
    record->done |= kHanded;
    return block.pixels.data();
}

// The piece must be non-empty and lie in one block, since a row that ran past the border would go
// on in the block's next row. Were kSide 64, a piece at column 60 could be 64 - 60 = 4 wide; 5
// would give null and an incomplete write.
template <class Pixel> Pixel* CBlockImage<Pixel>::CBandWriter::CBand::pixelsOf(const SRect& piece) {
    if (piece.width <= 0 || piece.height <= 0 || piece.width > kSide - (piece.left & kMask) ||
        piece.height > kSide - (piece.top & kMask)) {
        m_writer.m_complete.store(false, std::memory_order_relaxed);
        return nullptr;
    }
    Pixel* pixels = pixelsOfBlock(piece.left >> kShift, piece.top >> kShift);
    return pixels ? pixels + offsetInBlock(piece.left, piece.top) : nullptr;
}

template <class Pixel> std::span<Pixel> CBlockImage<Pixel>::CBandWriter::CBand::allocate(int column, int row) {
    Pixel* pixels = pixelsOfBlock(column, row);
    return pixels ? std::span<Pixel>(pixels, kBlockPixels) : std::span<Pixel>();
}

template <class Pixel>
std::span<Pixel> CBlockImage<Pixel>::CBandWriter::CBand::allocateToOverwrite(int column, int row) {
    // Passing false skips the filling of new memory, so the caller has to write the whole block,
    // padding included.
    Pixel* pixels = pixelsOfBlock(column, row, false);
    return pixels ? std::span<Pixel>(pixels, kBlockPixels) : std::span<Pixel>();
}

// A block with memory gives false without marking the write incomplete, so the caller can fall
// back on pixelsOf, as copyRectShared does.
template <class Pixel> bool CBlockImage<Pixel>::CBandWriter::CBand::setUniform(int column, int row, Pixel value) {
    SRecord* record = recordOf(column, row);
    if (!record) return false;
    SBlockDesc<Pixel>& block = m_writer.m_image.m_blocks[m_writer.m_image.blockNumber(column, row)];
    if (block.isAllocated()) return false;
    // Only the first call saves the old value; a later one would make discardFrom restore a value
    // set in between.
    if (!(record->done & kUniform)) record->before = block.uniform;
    block.uniform = value;
    record->done |= kUniform;
    return true;
}

// Gives memory to each block touched, uniform ones included. change runs on several threads at
// once, each with different pieces.
template <class Pixel>
template <class Change>
bool CBlockImage<Pixel>::editEachPieceShared(const SRect& rect, eCompact compact, Change&& change) {
    SRect area = rect;
    if (!clipRect(area)) return false;
    CBandWriter writer(*this, area, markingFor(compact));
    return writer.writeBands({.rowCost = area.width}, [&](const SEdges& band, typename CBandWriter::CBand& blocks) {
        forEachPiece<kSide>(edgesToRect(band), [&](const SRect& piece) {
            if (Pixel* pixels = blocks.pixelsOf(piece))
                change(SPixelArea<Pixel>{pixels, kSide, piece.width, piece.height}, piece.topLeft());
        });
    });
}

template <class Pixel>
bool CBlockImage<Pixel>::copyRectShared(const CBlockImage& source, SPoint at, SRect sourceRect, eCompact compact) {
    bool complete = clipBlitRects(m_size, source.size(), at, sourceRect);
    // Cut as forEachPieceFromBlocks cuts, and each piece handled as combinePiece would.
    const auto copyBand = [&](const SEdges& band, typename CBandWriter::CBand& blocks, TUniformRow& uniformRow) {
        const auto copyPiece = [&](const SRect& to, SPoint from) {
            const SPieceSource piece = source.readPiece(from, uniformRow);
            if (piece.isUniform() && isWholeBlock(to) &&
                blocks.setUniform(to.left >> kShift, to.top >> kShift, *piece.pixels.first))
                return;
            if (Pixel* pixels = blocks.pixelsOf(to))
                copyPixels(SPixelArea<Pixel>{pixels, kSide, to.width, to.height}, piece.pixels);
        };
        // Maps the band back into the source. With `at` (100, 50) and a source corner of (10, 20),
        // a band starting at (100, 114) reads from (10, 84).
        const SRect bandSource = rectFromPointSize(sourceRect.topLeft() + (band.topLeft() - at), edgesSize(band));
        forEachSourcePiece<kSide>(band.topLeft(), bandSource, [&](const SRect& outer, SPoint outerFrom) {
            forEachTargetPiece<kSide>(outer.topLeft(), rectFromPointSize(outerFrom, outer.size()), copyPiece);
        });
    };
    if (complete) {
        // The writer lives only in this scope, so its destructor has settled the blocks before
        // onEdited() runs.
        CBandWriter writer(*this, rectFromPointSize(at, sourceRect.size()), markingFor(compact));
        complete = writer.writeBands(
            {.rowCost = sourceRect.width}, [](const SEdges&) { return TUniformRow{}; }, copyBand);
    }
    onEdited();
    return complete;
}

// Runs never cross the end of a row of blocks. With 10 blocks across and blocks 8 to 12 in use,
// visit gets (0, 8, 10) and then (1, 0, 3).
template <class Pixel> template <class Visit> void CBlockImage<Pixel>::forEachUsedRun(Visit&& visit) const {
    for (int first = m_used.nextMember(0, blockCount()); first < blockCount();) {
        const int row = first / blocksAcross();
        const int rowStart = blockNumber(0, row);
        const int end = m_used.nextGap(first, rowStart + blocksAcross());
        visit(row, first - rowStart, end - rowStart);
        first = m_used.nextMember(end, blockCount());
    }
}

// Asks counts about used blocks only, and returns no bounds if none of them counts.
template <class Pixel>
template <class Counts>
std::optional<SEdges> CBlockImage<Pixel>::boundsOfBlocks(Counts&& counts) const {
    std::optional<SEdges> bounds;
    forEachUsedRun([&](int row, int first, int end) {
        for (int column = first; column < end; ++column)
            if (counts(*blockAt(column, row))) extendBounds(bounds, blockEdges(row, column, column + 1));
    });
    return bounds;
}

} // namespace pictarelle
