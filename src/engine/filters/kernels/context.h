// All that a kernel knows: the unfiltered pixels, the selection, and where its result goes.
//
// A kernel takes a context and its parameters. It returns false, before it has changed a pixel, when it refuses them,
// and throws std::bad_alloc when memory runs out. Parameters may come from a file, so each kernel refuses whatever
// would overflow, divide by zero or take hours; its limits are well beyond its dialog's ranges.
#pragma once

#include "engine/core/blend/blend_mode.h"
#include "engine/core/blocks/mask_blocks.h"
#include "engine/core/raster.h"

#include <new>
#include <span>

namespace pictarelle {

class IUserPrompts;
struct SNoiseCache;

// The top-left part of a raster, which must outlive it. The working image is often larger than the layer it holds.
class CSourcePixels {
public:
    explicit CSourcePixels(const TMTC& raster) : CSourcePixels(raster, raster.size()) {}
    CSourcePixels(const TMTC& raster, SSize size)
        : m_first(raster.pixelAddress(0, 0)), m_stride(raster.rowStep()), m_size(size) {}

    SSize size() const { return m_size; }
    int width() const { return m_size.width; }
    int height() const { return m_size.height; }

    // These two are unchecked.
    uint32_t at(int x, int y) const { return m_first[y * m_stride + x]; }
    std::span<const uint32_t> row(int y, int left, size_t count) const {
        return {m_first + y * m_stride + left, count};
    }

    // In these two, the edge pixels repeat outward. The row is as long as `scratch`, and may lie in it.
    uint32_t nearest(int x, int y) const { return at(clampInt(x, 0, width() - 1), clampInt(y, 0, height() - 1)); }
    std::span<const uint32_t> nearestRow(int y, int left, std::span<uint32_t> scratch) const;

private:
    const uint32_t* m_first;
    ptrdiff_t m_stride;
    SSize m_size;
};

struct SFltContext {
    CSourcePixels source;
    // Of the source's size, and with the source's pixels inside the work rectangle.
    CBlockVMTC* destination = nullptr;
    SEdges filterRect;
    // The part of the filter rectangle to be made now; not empty.
    SEdges workRect;

    const CBlockVCH* mask = nullptr; // Null without a selection.
    SPoint maskOffset;               // From a point of the layer to the same point of the mask.

    bool lockAlpha = false;
    eBlendMode mode = eBlendMode::Normal;
    uint32_t penColor = 0;
    IUserPrompts* prompts = nullptr;
    SNoiseCache* noise = nullptr; // May be null.

    // 255 without a selection, and 0 outside the mask's image.
    uint8_t coverage(int x, int y) const {
        if (!mask) return 255;
        const SPoint point = SPoint{x, y} + maskOffset;
        return mask->pixelAt(point.x, point.y);
    }
    void readCoverage(int x, int y, std::span<uint8_t> row) const;
};

// Passes on a new raster or buffer, and throws when it has got no memory.
template <class Image> Image requireMemory(Image image) {
    if (!image.isValid()) throw std::bad_alloc();
    return image;
}

} // namespace pictarelle
