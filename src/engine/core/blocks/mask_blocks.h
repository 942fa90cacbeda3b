// The block image of masks and selections: one byte a pixel, in blocks of 64 x 64.
#pragma once

#include "engine/core/blocks/block_image.h"
#include "engine/core/blocks/layer_blocks.h"

#include <cstdint>
#include <optional>
#include <span>

namespace pictarelle {

class CBlockVCH final : public CBlockImage<uint8_t> {
public:
    CBlockVCH() : CBlockImage(0) {}
    // All zero. Not valid for an empty size or without memory; nor is a copy that could not be completed.
    explicit CBlockVCH(SSize size) : CBlockVCH() { resize(size); }
    CBlockVCH(int width, int height) : CBlockVCH(SSize{width, height}) {}
    CBlockVCH(const CBlockVCH& other) : CBlockVCH() { becomeCopyOf(other); }
    CBlockVCH(CBlockVCH&&) = default;
    CBlockVCH& operator=(CBlockVCH&&) = default;

    // False when nothing lies outside.
    bool fillOutsideEdges(const SEdges& edges, uint8_t value);
    bool fillOutsideRect(const SRect& rect, uint8_t value) { return fillOutsideEdges(rectToEdges(rect), value); }

    // Calls plot(byte here, source byte). Blocks are allocated as by copyRectFrom.
    template <class Plot> bool combineFrom(const CBlockVCH& source, SPoint at, const SRect& sourceRect, Plot&& plot) {
        const auto combine = [&](SPixelArea<uint8_t> area, SPixelSource<uint8_t> from) {
            forEachPixel(area, from, plot);
        };
        return forEachPieceFromBlocks(source, at, sourceRect, [&](const SRect& piece, SPieceSource from) {
            return combinePiece(piece, from, combine);
        });
    }
    bool copyAllFrom(const CBlockVCH& source, SPoint at) { return copyRectFrom(source, at, source.getBounds()); }

    // The bytes from (x, y) rightward, clipped at both ends. Both allocate the blocks that they touch, which readRow
    // does not, and give the number of bytes moved.
    int putRow(int x, int y, std::span<const uint8_t> bytes);
    int getRowFromBlocks(int x, int y, std::span<uint8_t> bytes);

    // Nothing when every byte is zero.
    std::optional<SEdges> nonZeroBounds() const;
    // The squares of all blocks that are allocated or not zero; they may reach past the image.
    std::optional<SEdges> usedBlockBounds() const;

    // Each byte of the area becomes the largest of the 3 x 3 around it in another image, whose edges repeat outward.
    bool dilateFrom(const CBlockVCH& source, const SEdges& area);
    // Over the source's usedBlockBounds, and over those grown by one.
    bool dilateUsedFrom(const CBlockVCH& source);
    bool dilateUsedInflatedFrom(const CBlockVCH& source);
    // The smallest of the 3 x 3, over the source's usedBlockBounds.
    bool erodeFrom(const CBlockVCH& source);

    // From a layer's alpha, or its luminance (or darkness) times its alpha. These allocate every block of both images
    // in the area that they share.
    enum class eLuma { Light, Dark };
    bool setFromLuma(CBlockVMTC& layer, eLuma selected);
    bool setFromAlpha(CBlockVMTC& layer);

    // The quick reduction to greys of alpha 0. Sample positions count from the target's origin, not from its rectangle.
    bool drawScaledTo(TMTC& target, const SScaleRects& rects) const;
};

} // namespace pictarelle
