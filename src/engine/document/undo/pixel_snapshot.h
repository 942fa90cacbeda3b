// A copy of the blocks of a layer image that a rectangle touches.
#pragma once

#include "engine/core/blocks/layer_blocks.h"

#include <optional>

namespace pictarelle {

class CPixelSnapshot {
public:
    // Nothing when memory is short. A rectangle that misses the image gives a snapshot of no blocks.
    static std::optional<CPixelSnapshot> take(const CBlockVMTC& image, SRect rect);
    // Takes over a copy of a whole image.
    explicit CPixelSnapshot(CBlockVMTC blocks, SPoint at = {}) : m_blocks(std::move(blocks)), m_at(at) {}

    SRect area() const { return rectFromPointSize(m_at, m_blocks.size()); }
    int64_t memoryBytes() const { return m_blocks.allocatedBytes(); }

    // The image gets these blocks and the snapshot the image's. It needs no memory, so it cannot fail.
    void exchange(CBlockVMTC& image) { image.swapBlocks(m_blocks, m_at); }

private:
    CBlockVMTC m_blocks;
    SPoint m_at;
};

} // namespace pictarelle
