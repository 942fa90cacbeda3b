// The plots with which pens, fills and filters put a colour on a pixel that has transparency. They are free of
// branches, so loops over them vectorise.
#pragma once

#include "engine/core/pixel.h"

#include <algorithm>
#include <cstdint>

namespace pictarelle {

// Integer division through floats, for which there are vector instructions. It is exact while the sizes of the two
// numbers add up to less than 2^24. A divisor below 1 counts as 1.
constexpr int divideSmall(int dividend, int divisor) {
    return static_cast<int>(static_cast<float>(dividend) / static_cast<float>(std::max(divisor, 1)));
}

// Mixes the colour in by its own alpha and the coverage; the pixel's alpha stays.
constexpr void plotColorKeepAlpha(uint32_t& pixel, uint32_t color, int coverage) {
    plotNormal(pixel, color, mul255(coverage, alphaOf(color)));
}

// Paints over the pixel as if the colour were opaque: alpha builds up, and the colour takes its share of it.
constexpr void plotColorOver(uint32_t& pixel, uint32_t color, int coverage) {
    const auto cover = static_cast<uint8_t>(coverage);
    const uint8_t alpha = alphaOf(pixel) + mul255(cover, 255 - alphaOf(pixel));
    plotNormal(pixel, color, divideSmall(cover * 255, alpha));
    pixel = withAlpha(pixel, alpha);
}

// Moves the alpha toward the colour's as well. A pixel that ends fully transparent keeps its red, green and blue.
constexpr void plotColorAlphaLerp(uint32_t& pixel, uint32_t color, int coverage) {
    const uint8_t alpha = blend255(alphaOf(color), alphaOf(pixel), coverage);
    plotNormal(pixel, color, alpha != 0 ? coverage : 0);
    pixel = withAlpha(pixel, alpha);
}

} // namespace pictarelle
