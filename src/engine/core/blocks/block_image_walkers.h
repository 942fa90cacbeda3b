// The member templates of CBlockImage. Include block_image.h rather than this.
#pragma once

#include "engine/core/blocks/block_image.h"
#include "engine/core/parallel.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace pictarelle {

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
    if (!clipBlitRects(target.size(), m_size, at, sourceRect)) return false;
    TUniformRow uniformRow{};
    forEachSourcePiece<kSide>(at, sourceRect, [&](const SRect& to, SPoint from) {
        visit(rasterArea(target, to), readPiece(from, uniformRow));
    });
    return true;
}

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

template <class Pixel>
template <class Change>
bool CBlockImage<Pixel>::editPixels(const SRect& piece, Change&& change) {
    Pixel* pixels = writableBlock(numberAtPixel(piece.left, piece.top));
    if (!pixels) return false;
    change(SPixelArea<Pixel>{pixels + offsetInBlock(piece.left, piece.top), kSide, piece.width, piece.height});
    return true;
}

template <class Pixel>
template <class Change>
bool CBlockImage<Pixel>::editEvenly(const SRect& piece, Change&& change) {
    const int number = numberAtPixel(piece.left, piece.top);
    SBlockDesc<Pixel>& block = m_blocks[number];
    if (block.isAllocated() || !isWholeBlock(piece)) return editPixels(piece, change);
    change(singlePixelArea(block.uniform));
    setUsed(number, shows(block.uniform));
    return true;
}

template <class Pixel>
template <class Combine>
bool CBlockImage<Pixel>::combinePiece(const SRect& piece, SPieceSource source, Combine&& combine) {
    const auto change = [&](SPixelArea<Pixel> area) { combine(area, source.pixels); };
    return source.isUniform() ? editEvenly(piece, change) : editPixels(piece, change);
}

template <class Pixel>
template <class Change>
bool CBlockImage<Pixel>::editEachPiece(const SRect& rect, Change&& change) {
    bool complete = true;
    const bool anyLeft = forEachBlockInRect(rect, [&](const SRect& piece) {
        complete &= editPixels(piece, [&](SPixelArea<Pixel> area) { change(area, piece.topLeft()); });
    });
    return anyLeft && complete;
}

template <class Pixel> template <class Change> bool CBlockImage<Pixel>::editRect(const SRect& rect, Change&& change) {
    bool complete = true;
    const bool anyLeft = forEachBlockInRect(rect, [&](const SRect& piece) { complete &= editEvenly(piece, change); });
    onEdited();
    return anyLeft && complete;
}

template <class Pixel>
template <class EditBand>
bool CBlockImage<Pixel>::shareRows(const SRect& area, eCompact compact, EditBand&& editBand) {
    // What a stretch of rows may allocate before it is compacted.
    constexpr int kBlocksAtOnce = 4096;
    const int firstColumn = area.left >> kShift, columns = ((area.right() - 1) >> kShift) + 1 - firstColumn;
    const int endRow = ((area.bottom() - 1) >> kShift) + 1;
    const int rowsAtOnce = std::max(1, kBlocksAtOnce / columns);

    // What the bands did to each block of a stretch, for the calling thread to tell the image.
    enum eFound : uint8_t { kAllocated = 1, kFlat = 2, kUniform = 4 };
    std::vector<uint8_t> found;
    std::atomic<bool> complete{true};
    for (int firstRow = area.top >> kShift; firstRow < endRow; firstRow += rowsAtOnce) {
        const int rows = std::min(rowsAtOnce, endRow - firstRow);
        found.assign(static_cast<size_t>(rows) * columns, 0);
        const auto foundAt = [&](int x, int y) -> uint8_t& {
            return found[static_cast<size_t>((y >> kShift) - firstRow) * columns + (x >> kShift) - firstColumn];
        };
        const auto pixelsOf = [&](const SRect& piece) -> Pixel* {
            SBlockDesc<Pixel>& block = m_blocks[numberAtPixel(piece.left, piece.top)];
            if (!block.isAllocated()) {
                if (!allocatePixels(block)) {
                    complete = false;
                    return nullptr;
                }
                foundAt(piece.left, piece.top) |= kAllocated;
            }
            return block.pixels.data() + offsetInBlock(piece.left, piece.top);
        };
        const auto setUniform = [&](const SRect& piece, Pixel value) {
            m_blocks[numberAtPixel(piece.left, piece.top)].uniform = value;
            foundAt(piece.left, piece.top) |= kUniform;
        };

        SEdges stretch = rectToEdges(area);
        stretch.top = std::max(stretch.top, firstRow << kShift);
        stretch.bottom = std::min(stretch.bottom, (firstRow + rows) << kShift);
        forEachBand(stretch, {.alignment = kSide, .rowCost = area.width}, [&](const SEdges& bandEdges) {
            const SRect band = edgesToRect(bandEdges);
            editBand(band, pixelsOf, setUniform);
            if (compact == eCompact::No) return;
            forEachPiece<kSide>(band, [&](const SRect& piece) {
                const SBlockDesc<Pixel>& block = m_blocks[numberAtPixel(piece.left, piece.top)];
                if (block.isAllocated() && isFlat(block.pixels.span())) foundAt(piece.left, piece.top) |= kFlat;
            });
        });

        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                const int number = blockNumber(firstColumn + column, firstRow + row);
                SBlockDesc<Pixel>& block = m_blocks[number];
                const uint8_t state = found[static_cast<size_t>(row) * columns + column];
                if (state & kUniform) setUsed(number, shows(block.uniform));
                if (!block.isAllocated()) continue;
                if (state & kAllocated) noteAllocated(number);
                block.written = compact == eCompact::No;
                m_written.set(number, block.written);
                if (state & kFlat) freeBlock(number, block.pixels[0]);
            }
        }
        if (compact == eCompact::AsItGoes) onEdited();
    }
    return complete;
}

template <class Pixel>
template <class Change>
bool CBlockImage<Pixel>::editEachPieceShared(const SRect& rect, eCompact compact, Change&& change) {
    SRect area = rect;
    if (!clipRect(area)) return false;
    return shareRows(area, compact, [&](const SRect& band, auto&& pixelsOf, auto&&) {
        forEachPiece<kSide>(band, [&](const SRect& piece) {
            if (Pixel* pixels = pixelsOf(piece))
                change(SPixelArea<Pixel>{pixels, kSide, piece.width, piece.height}, piece.topLeft());
        });
    });
}

template <class Pixel>
bool CBlockImage<Pixel>::copyRectShared(const CBlockImage& source, SPoint at, SRect sourceRect, eCompact compact) {
    bool complete = clipBlitRects(m_size, source.size(), at, sourceRect);
    // Cut as forEachPieceFromBlocks cuts, and each piece handled as combinePiece would.
    const auto copyBand = [&](const SRect& band, auto&& pixelsOf, auto&& setUniform) {
        TUniformRow uniformRow{};
        const auto copyPiece = [&](const SRect& to, SPoint from) {
            const SPieceSource piece = source.readPiece(from, uniformRow);
            if (piece.isUniform() && !m_blocks[numberAtPixel(to.left, to.top)].isAllocated() && isWholeBlock(to))
                setUniform(to, *piece.pixels.first);
            else if (Pixel* pixels = pixelsOf(to))
                copyPixels(SPixelArea<Pixel>{pixels, kSide, to.width, to.height}, piece.pixels);
        };
        const SRect bandSource = rectFromPointSize(sourceRect.topLeft() + (band.topLeft() - at), band.size());
        forEachSourcePiece<kSide>(band.topLeft(), bandSource, [&](const SRect& outer, SPoint outerFrom) {
            forEachTargetPiece<kSide>(outer.topLeft(), rectFromPointSize(outerFrom, outer.size()), copyPiece);
        });
    };
    complete = complete && shareRows(rectFromPointSize(at, sourceRect.size()), compact, copyBand);
    onEdited();
    return complete;
}

template <class Pixel> template <class Visit> void CBlockImage<Pixel>::forEachUsedRun(Visit&& visit) const {
    for (int first = m_used.nextMember(0, blockCount()); first < blockCount();) {
        const int row = first / blocksAcross();
        const int rowStart = blockNumber(0, row);
        const int end = m_used.nextGap(first, rowStart + blocksAcross());
        visit(row, first - rowStart, end - rowStart);
        first = m_used.nextMember(end, blockCount());
    }
}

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
