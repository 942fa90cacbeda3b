/*
 * Lends a raster's pixels out as a view without copying them, and copies a view back into a new
 * raster.
 */
#include "engine/events/packets/images.h"

#include "engine/core/raster.h"

namespace pictarelle {

SImageView::SImageView(const TMTC& raster) : size(raster.size()), pixels(bytesOf(raster.pixels())) {}

TMTC SImageView::toRaster() const {
    TMTC raster(size);
    const std::span<uint8_t> target = writableBytesOf(raster.pixels());
    // std::copy checks no bounds, so a raster whose size disagrees with the pixels must be turned
    // away first.
    if (target.size() != pixels.size()) return {};
    std::copy(pixels.begin(), pixels.end(), target.begin());
    return raster;
}

} // namespace pictarelle
