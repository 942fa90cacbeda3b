// Splits rectangles along the grid of the blocks. The order of the pieces shows in dissolve patterns.
#pragma once

#include "engine/core/geometry.h"

#include <algorithm>

namespace pictarelle {

// Calls visit(piece): rows of blocks from the top, each from the left. The rectangle has been clipped to its image.
template <int Side, class Visit> void forEachPiece(const SRect& rect, Visit&& visit) {
    const SEdges edges = rectToEdges(rect);
    for (int top = edges.top, height; top < edges.bottom; top += height) {
        height = std::min(Side - (top & (Side - 1)), edges.bottom - top);
        for (int left = edges.left, width; left < edges.right; left += width) {
            width = std::min(Side - (left & (Side - 1)), edges.right - left);
            visit(SRect{left, top, width, height});
        }
    }
}

// For `rect` laid at `at`, cut at the source's grid: calls visit(piece of the target, its corner in the source).
template <int Side, class Visit> void forEachSourcePiece(SPoint at, const SRect& rect, Visit&& visit) {
    forEachPiece<Side>(rect, [&](const SRect& piece) {
        const SRect to{piece.left - rect.left + at.x, piece.top - rect.top + at.y, piece.width, piece.height};
        visit(to, piece.topLeft());
    });
}

// The same, cut at the target's grid.
template <int Side, class Visit> void forEachTargetPiece(SPoint at, const SRect& rect, Visit&& visit) {
    forEachPiece<Side>(rectFromPointSize(at, rect.size()), [&](const SRect& to) {
        visit(to, SPoint{to.left - at.x + rect.left, to.top - at.y + rect.top});
    });
}

} // namespace pictarelle
