// The block image of layers, undo snapshots and filter copies: 32-bit pixels in blocks of 32 x 32. Drawing and merging
// by blend mode is in blend/composite.h.
#pragma once

#include "engine/core/blend/blend_mode.h"
#include "engine/core/blocks/block_image.h"
#include "engine/core/containers/dirty_rects.h"
#include "engine/core/raster.h"
#include "engine/core/scale/scale_rects.h"

#include <cstdint>
#include <optional>
#include <span>

namespace pictarelle {

struct SByteImage;

// The bytes of a pixel, from the lowest.
enum class eChannel { Blue, Green, Red, Alpha };

enum class eTurn { Clockwise, CounterClockwise };

class CBlockVMTC final : public CBlockImage<uint32_t> {
public:
    CBlockVMTC() : CBlockImage(kTransparentWhite) {}
    // Transparent white. Not valid for an empty size or without memory; nor is a copy that could not be completed.
    explicit CBlockVMTC(SSize size) : CBlockVMTC() { resize(size); }
    CBlockVMTC(int width, int height) : CBlockVMTC(SSize{width, height}) {}
    CBlockVMTC(const CBlockVMTC& other) : CBlockVMTC() { becomeCopyOf(other); }
    CBlockVMTC(CBlockVMTC&&) = default;
    CBlockVMTC& operator=(CBlockVMTC&&) = default;

    // Up to four rectangles that hold all that is visible. Operations on rectangles or on all blocks rebuild the list
    // when they end; a block allocated otherwise is added to it.
    std::span<const SEdges> content() const { return m_content.list(); }
    // Gives the number of rectangles.
    int rebuildContent();

    // The squares of all blocks that hold any alpha; they may reach past the image.
    std::optional<SEdges> visibleBlockBounds() const;

    // Sets only the bits of `mask`.
    bool maskedFillRect(const SRect& rect, uint32_t mask, uint32_t value);
    bool setColorKeepAlphaRect(const SRect& rect, uint32_t color) { return maskedFillRect(rect, kRgbMask, color); }
    bool setColorKeepAlpha(uint32_t color) { return setColorKeepAlphaRect(getBounds(), color); }
    bool fillNeutralRect(const SRect& rect, eBlendMode mode) {
        return setColorKeepAlphaRect(rect, getLayerModeBaseColor(mode));
    }
    bool fillNeutral(eBlendMode mode) { return fillNeutralRect(getBounds(), mode); }
    bool setAlphaRect(const SRect& rect, uint8_t alpha) {
        return maskedFillRect(rect, kAlphaMask, withAlpha(0, alpha));
    }
    bool setAlpha(uint8_t alpha) { return setAlphaRect(getBounds(), alpha); }
    // Allocated blocks stay so, and are filled beyond the image's edge too.
    void fillAll(uint32_t color);

    // One channel of the pixels from (x, y) rightward, clipped at both ends. Both allocate the blocks that they touch,
    // and give the number of bytes moved.
    int putChannelRow(int x, int y, std::span<const uint8_t> bytes, eChannel channel);
    int getChannelRow(int x, int y, std::span<uint8_t> bytes, eChannel channel);
    // Eight pixels a byte, high bit first, from x taken down to a multiple of 8: set is black, clear is white, and
    // alpha stays. Gives the number of bytes used.
    int putBitsRow(int x, int y, std::span<const uint8_t> bytes);

    // These end with a compaction. False, and nothing changes, without memory.
    bool flipHorizontalRect(const SRect& rect);
    bool flipVerticalRect(const SRect& rect);
    bool rotate180Rect(const SRect& rect);

    // The target must hold the turned image. The second writes every block that the image lands on, and compacts them.
    bool rotate90To(TMTC& target, eTurn turn) const;
    bool rotate90ToBlocks(CBlockVMTC& target, SPoint at, eTurn turn) const;

    // The quick reduction for thumbnails. Sample positions count from the target's origin, not from its rectangle.
    bool drawScaledTo(TMTC& target, const SScaleRects& rects) const {
        return drawScaledTo(target, rects, rects.target);
    }
    // Only the pixels of `area`; boxesReading finds those that a change reaches.
    bool drawScaledTo(TMTC& target, const SScaleRects& rects, const SRect& area) const;

private:
    void onResized() override;
    void onBlockAllocated(int column, int row) override;
    void onEdited() override { rebuildContent(); }

    SDirtyRects m_content;
    // The list is what a rebuild would make of the blocks in use.
    bool m_contentRebuilt = false;
};

uint8_t lumaAtBlocks(const CBlockVMTC& image, int x, int y);

// The alpha of the part of a rectangle that lies on the image; the byte image takes that size.
bool byteImageFromAlpha(SByteImage& alpha, const CBlockVMTC& image, const SRect& rect);
// These two end with a compaction. The second needs equal sizes, and changes nothing when it fails.
bool byteImageToAlpha(const SByteImage& alpha, CBlockVMTC& image, SPoint at);
bool byteImageSwapAlpha(SByteImage& alpha, CBlockVMTC& image);

} // namespace pictarelle
