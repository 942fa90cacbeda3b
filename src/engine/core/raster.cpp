/*
 * Resizes and fills rasters and lays one on another, mostly by handing a small per-pixel callable
 * to a shared walker over rows or rectangles. The blends go in as kInlined objects, so that the
 * walker can inline them. What the walker answers is passed back to the caller.
 */
#include "engine/core/raster.h"

namespace pictarelle {
namespace {

template <auto Plot>
bool drawWithOpacity(const TMTC& source, TMTC& destination, SPoint at, const SRect& sourceRect, int opacity) {
    if (opacity == 255) return destination.copyRectFrom(source, at, sourceRect);
    return source.combineRectTo(destination, at, sourceRect, opacity, kInlined<Plot>);
}

} // namespace

bool TMTC::resize(SSize size) {
    if (reshape(size, eRowOrder::TopDown)) return true;
    debugOutput("TMTC::Resize: caught an exception!\n");
    return false;
}

bool TTC::resize(SSize size) {
    const SSize wanted{std::max(size.width, 1), std::max(size.height, 1)};
    // Without this, going from 4x6 to 6x4, 24 pixels both, would leave the old pixels lying in
    // rows of the wrong width.
    if (wanted != this->size()) clear();
    if (reshape(wanted, eRowOrder::TopDown)) return true;
    debugOutput("TTC::Resize: caught an exception!\n");
    return false;
}

bool TMTC::fillMasked(const SRect& rect, uint32_t mask, uint32_t value) {
    return forEachRow(rect, [mask, value](std::span<uint32_t> span) {
        // With mask 0xFF000000 and value 0x80000000, 0x00123456 becomes 0x80123456.
        for (uint32_t& pixel : span) pixel = (value & mask) | (pixel & ~mask);
    });
}

bool TMTC::blendFillRect(const SRect& rect, uint32_t color, int coverage) {
    return forEachPixel(rect, color, coverage, kInlined<plotNormal>);
}

bool TMTC::copyFromChannel(const TChannel& channel, SPoint at, const SRect& sourceRect) {
    return forEachPixelFrom(channel, at, sourceRect,
                            [](uint32_t& pixel, uint8_t byte) { pixel = byte != 0 ? kAlphaMask | makeGray(byte) : 0; });
}

bool TMTC::drawRectTo(TMTC& destination, SPoint at, const SRect& sourceRect, int opacity) const {
    return drawWithOpacity<plotNormal>(*this, destination, at, sourceRect, opacity);
}

bool TMTC::drawRectToTTC(TTC& destination, SPoint at, const SRect& sourceRect, int opacity) const {
    return drawWithOpacity<blendRgbByTable>(*this, destination, at, sourceRect, opacity);
}

bool TMTC::drawFromKeyed(const TMTC& source, SPoint at, SKeyed keyed) {
    return forEachPixelFrom(source, at, source.getBounds(), [keyed](uint32_t& pixel, uint32_t color) {
        // The XOR leaves zero in the low 24 bits only when the colours match, so alpha never
        // decides. Even at opacity 255 this blends rather than copies, and the destination keeps
        // its alpha.
        if (((color ^ keyed.key) & kRgbMask) != 0) plotNormal(pixel, color, keyed.opacity);
    });
}

// At coverage 255, 128 over 200 gives 200 * 128 / 255 = 100; a lower coverage moves the factor
// toward 255, which changes nothing.
bool TMTC::multiplyTo(TMTC& destination, SPoint at, const SRect& sourceRect, int coverage) const {
    return combineRectTo(destination, at, sourceRect, coverage, kInlined<plotMultiply>);
}

bool TMTC::addTo(TMTC& destination, SPoint at, const SRect& sourceRect, int coverage) const {
    return combineRectTo(destination, at, sourceRect, coverage, kInlined<plotAdd>);
}

// The source is scaled by the coverage before it is taken away, and the result stops at 0: 100 at
// coverage 128 takes 50 off.
bool TMTC::subtractTo(TMTC& destination, SPoint at, const SRect& sourceRect, int coverage) const {
    return combineRectTo(destination, at, sourceRect, coverage, kInlined<plotSubtract>);
}

// The pixel's alpha plays no part: transparent white still gives 255.
bool lumaToChannelRect(const TMTC& raster, TChannel& channel, SPoint at, const SRect& rasterRect) {
    return channelFromRaster(raster, channel, at, rasterRect, kInlined<lumaToChannelByte>);
}

// The raster's top left corner lands on the channel's, whose size is not changed here.
bool lumaToChannel(const TMTC& raster, TChannel& channel) {
    return lumaToChannelRect(raster, channel, {}, raster.getBounds());
}

} // namespace pictarelle
