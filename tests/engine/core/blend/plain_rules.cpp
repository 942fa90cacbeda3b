/*
 * Works out blended and merged pixels in truncating integer arithmetic, where the order of
 * multiplying and dividing is part of the result. plainBlend draws a colour at a coverage and
 * keeps the pixel's alpha; the plainMerge pair also works out a new alpha. The merge by mode hands
 * modes without a formula of their own to the merge by descriptor, which is two plainBlend steps
 * and a division.
 */
#include "plain_rules.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace pictarelle {
namespace {

using enum eBlendMode;
using TChannels = std::array<int, 3>;

TChannels channelsOf(uint32_t pixel) {
    return {redOf(pixel), greenOf(pixel), blueOf(pixel)};
}

// Rules may return values outside 0 to 255, such as LinearLight's 200 + 400 - 256 = 344; they are
// clamped here.
template <class Channel> uint32_t pixelFrom(int alpha, Channel channel) {
    return makeArgb(alpha, clampByte(channel(0)), clampByte(channel(1)), clampByte(channel(2)));
}

// The weights add up to 65536, so a grey keeps its own value.
int luma(const TChannels& rgb) {
    return static_cast<int>(static_cast<uint32_t>(rgb[0] * 19595 + rgb[1] * 38469 + rgb[2] * 7472) >> 16);
}

int chroma(const TChannels& rgb) {
    return std::ranges::max(rgb) - std::ranges::min(rgb);
}

uint32_t withChromaAndLuma(TChannels rgb, int newChroma, int newLuma) {
    // The range form of minmax returns copies, so the loop below can overwrite rgb while low and
    // high stay. A flat colour leaves early, before the division by high - low.
    const auto [low, high] = std::ranges::minmax(rgb);
    if (newChroma == 0 || low == high) return makeGray(newLuma);
    for (int& channel : rgb) channel = (channel - low) * newChroma / (high - low);
    const int lift = newLuma - luma(rgb);
    if (high + lift > 255) {
        const TChannels distance{high - rgb[0], high - rgb[1], high - rgb[2]};
        return pixelFrom(0, [&](int i) { return 255 - (255 - newLuma) * distance[i] / std::max(1, luma(distance)); });
    }
    // A colour that has to get darker is scaled, since a shift would push low channels below 0:
    // (100, 0, 0) has luma 29, and for luma 10 it becomes (34, 0, 0).
    return pixelFrom(0, [&](int i) { return lift < 0 ? newLuma * rgb[i] / luma(rgb) : rgb[i] + lift; });
}

int softLight(int d, int s) {
    if (s < 128) return (255 * d - (255 - 2 * s) * (d * (255 - d) / 255)) / 255;
    // x is d as a 16.16 fraction. Above a quarter the curve is a square root, otherwise a cubic: d
    // = 64 gives 16448 and takes the root, d = 63 gives 16191 and takes the cubic, whose products
    // need 64 bits.
    const int64_t x = d * 65536 / 255;
    const int64_t curve =
        x > 0x4000 ? std::llround(std::sqrt(x * 65536.0)) : (((16 * x - 0xC0000) * x >> 16) + 0x40000) * x >> 16;
    return (255 * d + (2 * s - 255) * (static_cast<int>(curve * 255 >> 16) - d)) / 255;
}

int mixedChannel(eBlendMode mode, int d, int s) {
    switch (mode) {
    case Screen: return d + s - d * s / 255;
    case Overlay: return d >= 128 ? (65025 - 2 * (255 - d) * (255 - s)) / 255 : 2 * d * s / 255;
    case HardLight: return s >= 128 ? (65025 - 2 * (255 - d) * (255 - s)) / 255 : 2 * d * s / 255;
    case SoftLight: return softLight(d, s);
    case Difference: return std::abs(d - s);
    case Exclusion: return (d + s - 2 * (d * s / 255)) & 0xFF;
    case Darken: return std::min(d, s);
    case Lighten: return std::max(d, s);
    // A colour of 0 would divide by zero, so the pixel alone decides; Burn does the same at 255.
    case Dodge: return s > 0 ? 255 - std::min(255, (255 - d) * 255 / s) : d == 255 ? 255 : 0;
    case Burn: return s < 255 ? std::min(255, d * 255 / (255 - s)) : d == 0 ? 0 : 255;
    case LinearLight: return d + 2 * s - 256;
    case VividLight:
        // Both ends leave early because one branch below divides by s and the other by 255 - s.
        if (s == 0 || s == 255) return s;
        return s <= 127 ? 255 - std::min(255, (255 - d) * 255 / s / 2) : std::min(255, d * 255 / (255 - s) / 2);
    case PinLight: return std::min(std::max(d, 2 * s - 255), 2 * s);
    default: return s;
    }
}

uint32_t mixedColor(eBlendMode mode, const TChannels& d, const TChannels& s) {
    switch (mode) {
    case Hue: return withChromaAndLuma(s, chroma(d), luma(d));
    case Saturation: return withChromaAndLuma(d, chroma(s), luma(d));
    case Color: return withChromaAndLuma(s, chroma(s), luma(d));
    case Luminosity: return withChromaAndLuma(d, chroma(d), luma(s));
    default: return pixelFrom(0, [&](int i) { return mixedChannel(mode, d[i], s[i]); });
    }
}

uint32_t plainOver(uint32_t pixel, uint32_t color, int coverage) {
    if (coverage == 0) return pixel;
    if (coverage == 255) return color | kAlphaMask;
    const int alpha = alphaOf(pixel) + coverage * (255 - alphaOf(pixel)) / 255;
    // The last argument is the colour's share of the new alpha. On a transparent pixel at coverage
    // 100 the alpha is 100 and the share 255, so the old colour drops out. Coverage is at least 1
    // here, so alpha cannot be 0.
    return plainBlend(Normal, withAlpha(pixel, alpha), color, coverage * 255 / alpha);
}

uint32_t neutralOf(eBlendMode mode) {
    if (mode == Burn || mode == Exclusion) return 0;
    const bool light =
        mode == Overlay || mode == HardLight || mode == SoftLight || mode == LinearLight || mode == PinLight;
    return light ? 0x7F7F7F : 0xFFFFFF;
}

} // namespace

uint32_t plainBlend(eBlendMode mode, uint32_t pixel, uint32_t color, int coverage) {
    const TChannels d = channelsOf(pixel), s = channelsOf(color), mixed = channelsOf(mixedColor(mode, d, s));
    return pixelFrom(alphaOf(pixel), [&](int i) {
        switch (mode) {
        // These four modes put the coverage inside the formula, which rounds differently from
        // mixing afterwards: Multiply of 200 by 100 at coverage 128 gives 139 here, where the mix
        // in the default case would give 138.
        case Multiply: return d[i] * (255 - coverage * (255 - s[i]) / 255) / 255;
        case Add: return d[i] + coverage * s[i] / 255;
        case Subtract: return d[i] - coverage * s[i] / 255;
        case NegSubtract: return d[i] - coverage * (255 - s[i]) / 255;
        default: return (mixed[i] * coverage + d[i] * (255 - coverage)) / 255;
        }
    });
}

uint32_t plainMerge(eBlendMode mode, uint32_t pixel, uint32_t color, int coverage) {
    const int dA = alphaOf(pixel), sA = alphaOf(color) * coverage / 255, both = dA * sA / 255;
    const bool adds = mode == Add || mode == Subtract;
    const int alpha = adds && dA > 0 && sA > 0 ? 255 : dA + sA - both;
    // Also keeps byChannel from dividing by 0.
    if (alpha == 0) return pixel;
    const auto byChannel = [&](auto rule) {
        return pixelFrom(alpha, [&](int i) { return rule(channelsOf(pixel)[i], channelsOf(color)[i]) / alpha; });
    };
    switch (mode) {
    case Normal: return plainOver(pixel, color, sA);
    // The rules give sums weighted by alpha. Where the layers overlap, both plain colours are
    // taken out and the product put in, so two opaque pixels of 200 and 100 give 78.
    case Multiply: return byChannel([&](int d, int s) { return d * dA + s * sA - both * (s + d - d * s / 255); });
    case Add:
    case Subtract: return byChannel([&](int d, int s) { return d * dA + s * sA; });
    case Screen: return byChannel([&](int d, int s) { return d * dA + s * sA - both * (d * s / 255); });
    case Difference:
        return byChannel([&](int d, int s) { return (sA * std::abs(s * 255 - d * dA) + d * dA * (255 - sA)) / 255; });
    case Darken:
        return byChannel([&](int d, int s) {
            // A see-through lower pixel is compared as if it lay on white, so that it does not win
            // the minimum; Lighten does the same on black.
            const int overWhite = d * dA + 255 * (255 - dA);
            return (sA * std::min(overWhite, s * 255) + overWhite * (255 - sA)) / 255;
        });
    case Lighten:
        return byChannel([&](int d, int s) { return (sA * std::max(d * dA, s * 255) + (255 - sA) * d * dA) / 255; });
    // The coverage goes on unscaled, as the other overload applies the colour's alpha itself.
    default: return plainMerge({.neutral = neutralOf(mode), .mode = mode}, pixel, color, coverage);
    }
}

uint32_t plainMerge(const SMergeDesc& desc, uint32_t pixel, uint32_t color, int coverage) {
    const int dA = alphaOf(pixel), sA = alphaOf(color) * coverage / 255, alpha = dA + sA - dA * sA / 255;
    if (alpha == 0 || (desc.skipTransparent && sA == 0)) return pixel;
    // The pixel is laid on a ground by its alpha and the colour on top by its own; dividing by the
    // new alpha then undoes the thinning. Drawn as Normal over black, 200 at alpha 128 becomes 100
    // and comes back as 199, so skipTransparent is what keeps an untouched pixel exact.
    const uint32_t base = plainBlend(desc.baseMode, desc.startFromSource ? color : desc.neutral, pixel, dA);
    const TChannels mixed = channelsOf(plainBlend(desc.mode, base, color, sA));
    return pixelFrom(alpha, [&](int i) { return mixed[i] * 255 / alpha; });
}

} // namespace pictarelle
