// Between block images and plain rasters, for tests.
#pragma once

#include "engine/core/blocks/layer_blocks.h"
#include "engine/core/blocks/mask_blocks.h"
#include "support/rasters.h"

namespace pictarelle {

// Every block is allocated.
inline CBlockVMTC blocksOf(const TMTC& raster) {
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

template <class Pixel> int allocatedBlocks(const CBlockImage<Pixel>& image) {
    return static_cast<int>(image.allocatedBytes() / image.kBlockBytes);
}

} // namespace pictarelle
