// The 32-bit raster of layers, pens, filters and previews, with its fills and the ways to lay one raster on another.
// Lines, checkerboards, scalers and dabs are in drawing/, the blend modes of layers in blend/.
#pragma once

#include "engine/core/channel.h"
#include "engine/core/dib_core.h"
#include "engine/core/geometry.h"
#include "engine/core/pixel.h"

namespace pictarelle {

class TTC;

struct SRgbSums {
    int red = 0, green = 0, blue = 0;
};

// Its rows lie top-down in memory. A `plot` is any callable (pixel&, colour, parameter); see pixel.h.
class TMTC : public CDibCore<uint32_t> {
public:
    TMTC() = default;
    // All zero, or not valid when there is no memory.
    explicit TMTC(SSize size) { resize(size); }
    TMTC(int width, int height) : TMTC(SSize{width, height}) {}
    // A view of someone else's pixels.
    TMTC(uint32_t* pixels, SSize size) : CDibCore(pixels, size) {}

    // With as many pixels as before they stay as they lie; otherwise they are all zero.
    bool resize(SSize size);
    bool resize(int width, int height) { return resize({width, height}); }

    uint8_t lumaAtClamped(int x, int y) const { return pixelLuma(getPixelClamped(x, y)); }
    // Reads the nearest pixel.
    void addRgbAt(int x, int y, SRgbSums& sums) const {
        const uint32_t pixel = getPixelClamped(x, y);
        sums.red += redOf(pixel);
        sums.green += greenOf(pixel);
        sums.blue += blueOf(pixel);
    }

    // False, and nothing changes, outside the raster.
    bool blendPixel(int x, int y, uint32_t color, int coverage) {
        if (!contains(x, y)) return false;
        plotNormal(*pixelAddress(x, y), color, coverage);
        return true;
    }
    bool blendPixelRgb(int x, int y, uint32_t color, int coverage) {
        if (!contains(x, y)) return false;
        blendRgbByTable(*pixelAddress(x, y), color, coverage);
        return true;
    }

    void fillAll(uint32_t value) { std::ranges::fill(pixels(), value); }
    // Takes a stored colour, which has red in its low byte.
    void fillAllColor(uint32_t color) { fillAll(swapRedBlue(color)); }
    // Sets only the bits of `mask`.
    bool fillMasked(const SRect& rect, uint32_t mask, uint32_t value);
    bool setAlphaRect(const SRect& rect, uint8_t alpha) { return fillMasked(rect, kAlphaMask, withAlpha(0, alpha)); }
    void setAlpha(uint8_t alpha) { setAlphaRect(getBounds(), alpha); }
    bool blendFillRect(const SRect& rect, uint32_t color, int coverage);
    void xorAll(uint32_t value) { xorRect(getBounds(), value); }

    template <class Plot> bool forEachPixel(const SRect& rect, uint32_t color, int parameter, Plot&& plot) {
        return forEachRow(rect, [&](std::span<uint32_t> span) {
            for (uint32_t& pixel : span) plot(pixel, color, parameter);
        });
    }

    // A byte becomes that grey, opaque; a zero byte becomes transparent black.
    bool copyFromChannel(const TChannel& channel, SPoint at, const SRect& sourceRect);

    // Opacity 255 copies the pixels with their alpha, 0 draws nothing, any other mixes and keeps the destination's
    // alpha.
    bool drawRectTo(TMTC& destination, SPoint at, const SRect& sourceRect, int opacity) const;
    bool drawTo(TMTC& destination, SPoint at, int opacity) const {
        return drawRectTo(destination, at, getBounds(), opacity);
    }
    // The same with the table blend.
    bool drawRectToTTC(TTC& destination, SPoint at, const SRect& sourceRect, int opacity) const;
    bool drawToTTC(TTC& destination, SPoint at, int opacity) const {
        return drawRectToTTC(destination, at, getBounds(), opacity);
    }

    // Source pixels of the key's red, green and blue are left out.
    struct SKeyed {
        uint32_t key = 0;
        int opacity = 255;
    };
    bool drawFromKeyed(const TMTC& source, SPoint at, SKeyed keyed);

    // From here on, a parameter or coverage of 0 draws nothing and gives false, whatever the plot.
    template <class Plot>
    bool combineRectTo(TMTC& destination, SPoint at, const SRect& sourceRect, int parameter, Plot&& plot) const {
        const auto combine = [&](uint32_t& pixel, uint32_t color) { plot(pixel, color, parameter); };
        return parameter != 0 && destination.forEachPixelFrom(*this, at, sourceRect, combine);
    }
    bool multiplyTo(TMTC& destination, SPoint at, const SRect& sourceRect, int coverage) const;
    bool addTo(TMTC& destination, SPoint at, const SRect& sourceRect, int coverage) const;
    bool subtractTo(TMTC& destination, SPoint at, const SRect& sourceRect, int coverage) const;
    bool multiplyOnto(TMTC& destination, SPoint at, int coverage) const {
        return multiplyTo(destination, at, getBounds(), coverage);
    }
    bool addOnto(TMTC& destination, SPoint at, int coverage) const {
        return addTo(destination, at, getBounds(), coverage);
    }
};

// A raster that is shown on screen. It is never smaller than one pixel, and its alpha is ignored when it is shown.
class TTC : public TMTC {
public:
    TTC() = default;
    explicit TTC(SSize size) { resize(size); }
    TTC(int width, int height) : TTC(SSize{width, height}) {}

    // The pixels stay only when the size is unchanged.
    bool resize(SSize size);
    bool resize(int width, int height) { return resize({width, height}); }
};

// Calls convert(channel byte, raster pixel) for `rasterRect` laid at `at` in the channel.
template <class Convert>
bool channelFromRaster(const TMTC& raster, TChannel& channel, SPoint at, const SRect& rasterRect, Convert&& convert) {
    return channel.forEachPixelFrom(raster, at, rasterRect, convert);
}

constexpr void lumaToChannelByte(uint8_t& byte, uint32_t pixel) {
    byte = pixelLuma(pixel);
}
bool lumaToChannelRect(const TMTC& raster, TChannel& channel, SPoint at, const SRect& rasterRect);
bool lumaToChannel(const TMTC& raster, TChannel& channel);

} // namespace pictarelle
