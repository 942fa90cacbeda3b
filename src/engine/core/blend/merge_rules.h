// The rules by which a colour with alpha is merged into a pixel that has an alpha of its own, for the modes that have
// one. The other modes merge through a descriptor (merge.h). Results are not premultiplied.
#pragma once

#include "engine/core/blend/plots.h"
#include "engine/core/pixel.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace pictarelle {

struct SMergeAlphas {
    int below, above;
    int overlap; // The share that both cover.
    int merged;

    constexpr SMergeAlphas(uint32_t pixel, uint32_t color, int coverage)
        : below(alphaOf(pixel)), above(mul255(alphaOf(color), coverage)), overlap(mul255(below, above)),
          merged(below + above - overlap) {}
};

// Each channel becomes weighted(below, above) / divisor. A pixel that would still be fully transparent is left alone.
template <class Weighted>
constexpr void mergeChannels(uint32_t& pixel, uint32_t color, int alpha, int divisor, Weighted weighted) {
    const uint32_t merged = mixRgb(
        pixel, color, [&](int below, int above) { return clampByte(divideSmall(weighted(below, above), divisor)); });
    pixel = alpha == 0 ? pixel : withAlpha(merged, alpha);
}

constexpr void mergeNormal(uint32_t& pixel, uint32_t color, int coverage) {
    plotColorOver(pixel, color, mul255(coverage, alphaOf(color)));
}

constexpr void mergeMultiply(uint32_t& pixel, uint32_t color, int coverage) {
    const SMergeAlphas alpha(pixel, color, coverage);
    mergeChannels(pixel, color, alpha.merged, alpha.merged, [&](int below, int above) {
        return below * alpha.below + above * alpha.above - alpha.overlap * (below + above - mul255(below, above));
    });
}

// Wherever both have any alpha, the result is opaque.
constexpr void mergeAdd(uint32_t& pixel, uint32_t color, int coverage) {
    const SMergeAlphas alpha(pixel, color, coverage);
    const int merged = alpha.below * alpha.above > 0 ? 255 : alpha.merged;
    mergeChannels(pixel, color, merged, merged,
                  [&](int below, int above) { return below * alpha.below + above * alpha.above; });
}

constexpr void mergeScreen(uint32_t& pixel, uint32_t color, int coverage) {
    const SMergeAlphas alpha(pixel, color, coverage);
    mergeChannels(pixel, color, alpha.merged, alpha.merged, [&](int below, int above) {
        return below * alpha.below + above * alpha.above - alpha.overlap * mul255(below, above);
    });
}

// Lays the pixel over a grey backdrop, mixes the colour into that, and divides by the new alpha. The backdrop is not
// taken out again, so over white a faint result comes out bright. `mix` works on levels times 255.
template <class Mix>
constexpr void mergeOverBackdrop(uint32_t& pixel, uint32_t color, int coverage, int backdrop, Mix mix) {
    const SMergeAlphas alpha(pixel, color, coverage);
    mergeChannels(pixel, color, alpha.merged, alpha.merged * 255, [&](int below, int above) {
        const int flat = below * alpha.below + backdrop * (255 - alpha.below);
        return alpha.above * mix(flat, above * 255) + (255 - alpha.above) * flat;
    });
}

constexpr void mergeDifference(uint32_t& pixel, uint32_t color, int coverage) {
    mergeOverBackdrop(pixel, color, coverage, 0, [](int below, int above) { return std::abs(below - above); });
}

constexpr void mergeDarken(uint32_t& pixel, uint32_t color, int coverage) {
    mergeOverBackdrop(pixel, color, coverage, 255, [](int below, int above) { return std::min(below, above); });
}

constexpr void mergeLighten(uint32_t& pixel, uint32_t color, int coverage) {
    mergeOverBackdrop(pixel, color, coverage, 0, [](int below, int above) { return std::max(below, above); });
}

} // namespace pictarelle
