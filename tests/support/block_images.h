// Between block images and plain rasters, for tests.
#pragma once

#include "engine/core/blocks/layer_blocks.h"
#include "engine/core/blocks/mask_blocks.h"
#include "support/rasters.h"

#include <algorithm>

namespace pictarelle {

// Every block is allocated.
inline CBlockVMTC blocksOf(const TMTC& raster) {
    // The image takes its size from the raster, so the load covers it exactly and flattened()
    // gives back a raster of the same size.
    CBlockVMTC image(raster.size());
    image.loadAllFrom(raster);
    return image;
}

inline CBlockVCH blocksOf(const TChannel& channel) {
    CBlockVCH image(channel.size());
    image.loadAllFrom(channel);
    return image;
}

inline TMTC flattened(const CBlockVMTC& image) {
    TMTC raster(image.size());
    image.drawAllTo(raster);
    return raster;
}

inline TChannel flattened(const CBlockVCH& image) {
    TChannel channel(image.size());
    image.drawAllTo(channel);
    return channel;
}

// The same pixels, the same blocks allocated, and the same list of content rectangles: what files and patterns see.
template <class Image> testing::AssertionResult sameBlocks(const Image& actual, const Image& expected) {
    // The sizes must match before the loops, which use the block counts of `actual` to index
    // `expected` too.
    if (actual.size() != expected.size()) return testing::AssertionFailure() << "the sizes differ";
    // Flattening loses which blocks are allocated, so that is compared here, block by block.
    for (int row = 0; row < actual.blocksDown(); ++row)
        for (int column = 0; column < actual.blocksAcross(); ++column)
            if (actual.blockAt(column, row)->isAllocated() != expected.blockAt(column, row)->isAllocated())
                return testing::AssertionFailure() << "block " << column << ", " << row << " is allocated in one";
    // Image types without content() skip this check at compile time, which lets one template serve
    // both layer and mask images.
    if constexpr (requires { actual.content(); })
        if (!std::ranges::equal(actual.content(), expected.content()))
            return testing::AssertionFailure() << "the content rectangles differ";
    return samePixels(flattened(actual), flattened(expected));
}

// Counts by division: 3 blocks' worth of allocated bytes gives 3, and an image with none allocated
// gives 0.
template <class Pixel> int allocatedBlocks(const CBlockImage<Pixel>& image) {
    return static_cast<int>(image.allocatedBytes() / image.kBlockBytes);
}

} // namespace pictarelle
