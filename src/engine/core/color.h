// Conversions between pixels, stored colour values and the hue-based colour models. All of them work in integers or
// 16.16, and filters replay through them, so their rounding is part of the recorded behaviour.
#pragma once

#include "engine/core/pixel.h"

#include <array>
#include <cstdint>

namespace pictarelle {

// Hues are degrees in 16.16; every other component of the models below runs from 0 to kFullComponent.
inline constexpr int32_t kFullHueTurn = 360 << 16;
inline constexpr int32_t kFullComponent = 255 << 16;

struct SRgb {
    uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const SRgb&) const = default;
};

struct SHsvColor {
    int32_t hue = 0, saturation = 0, value = 0;
    bool operator==(const SHsvColor&) const = default;
};

struct SHlsColor {
    int32_t hue = 0, lightness = 0, saturation = 0;
    bool operator==(const SHlsColor&) const = default;
};

struct SCmykColor {
    int32_t cyan = 0, magenta = 0, yellow = 0, black = 0;
};

// Settings and some files hold a colour value, 0x00BBGGRR, where rasters hold 0xAARRGGBB. The top byte is kept.
constexpr uint32_t pixelToColor(uint32_t pixel) {
    return swapRedBlue(pixel);
}
constexpr uint32_t colorToPixel(uint32_t color) {
    return swapRedBlue(color);
}

constexpr SRgb pixelToRgb(uint32_t pixel) {
    return {redOf(pixel), greenOf(pixel), blueOf(pixel)};
}

// Here and below, a conversion to a pixel takes its alpha from `alphaFrom`.
constexpr uint32_t rgbToPixel(SRgb rgb, uint32_t alphaFrom = 0) {
    return makeArgb(alphaOf(alphaFrom), rgb.red, rgb.green, rgb.blue);
}

// The squared distance of two colours; alpha does not count.
constexpr int colorDistSq(uint32_t first, uint32_t second) {
    const SRgb a = pixelToRgb(first), b = pixelToRgb(second);
    const int red = a.red - b.red, green = a.green - b.green, blue = a.blue - b.blue;
    return red * red + green * green + blue * blue;
}

// Pixels of 4 blues, 8 greens and 8 reds, red changing fastest; alpha 0.
std::array<uint32_t, 256> makePalette332();

// The conversions back to RGB accept any hue, and hold the other components to their range.
SHsvColor rgbToHsv(SRgb rgb);
SRgb hsvToRgb(const SHsvColor& hsv);
SHsvColor pixelToHsv(uint32_t pixel);
uint32_t hsvToPixel(const SHsvColor& hsv, uint32_t alphaFrom = 0);

SHlsColor rgbToHls(SRgb rgb);
SRgb hlsToRgb(const SHlsColor& hls);
SHlsColor pixelToHls(uint32_t pixel);
uint32_t hlsToPixel(const SHlsColor& hls, uint32_t alphaFrom = 0);

// The older hue filter's pair. It rounds differently from the pair above, and recordings depend on the difference.
SHlsColor rgbToHlsInt(SRgb rgb);
SRgb hlsIntToRgb(const SHlsColor& hls);

SRgb cmykToRgb(const SCmykColor& cmyk);

} // namespace pictarelle
