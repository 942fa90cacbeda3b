// The member templates of CBlockImage. Include block_image.h rather than this.
#pragma once

#include "engine/core/blocks/block_image.h"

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
