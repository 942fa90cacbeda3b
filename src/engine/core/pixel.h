// The 32-bit pixel 0xAARRGGBB, the 8-bit arithmetic that mixes it, and the basic plots built on that arithmetic.
// Nothing here reads a table, so loops over these functions vectorise.
#pragma once

#include <algorithm>
#include <cstdint>

namespace pictarelle {

inline constexpr uint32_t kAlphaMask = 0xFF000000;
inline constexpr uint32_t kRgbMask = 0x00FFFFFF;
inline constexpr uint32_t kOpaqueBlack = 0xFF000000;
inline constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF;
inline constexpr uint32_t kTransparentWhite = 0x00FFFFFF;

constexpr uint8_t alphaOf(uint32_t pixel) {
    return static_cast<uint8_t>(pixel >> 24);
}
constexpr uint8_t redOf(uint32_t pixel) {
    return static_cast<uint8_t>(pixel >> 16);
}
constexpr uint8_t greenOf(uint32_t pixel) {
    return static_cast<uint8_t>(pixel >> 8);
}
constexpr uint8_t blueOf(uint32_t pixel) {
    return static_cast<uint8_t>(pixel);
}

// Alpha 0.
constexpr uint32_t makeRgb(uint8_t red, uint8_t green, uint8_t blue) {
    return uint32_t{red} << 16 | uint32_t{green} << 8 | blue;
}
constexpr uint32_t makeGray(uint8_t level) {
    return makeRgb(level, level, level);
}
constexpr uint32_t withAlpha(uint32_t pixel, uint8_t alpha) {
    return (pixel & kRgbMask) | uint32_t{alpha} << 24;
}
// The pixel's alpha with the red, green and blue of `color`.
constexpr uint32_t withRgb(uint32_t pixel, uint32_t color) {
    return (pixel & kAlphaMask) | (color & kRgbMask);
}
constexpr uint32_t makeArgb(uint8_t alpha, uint8_t red, uint8_t green, uint8_t blue) {
    return withAlpha(makeRgb(red, green, blue), alpha);
}
// Between a pixel and a stored colour, which has red in its low byte.
constexpr uint32_t swapRedBlue(uint32_t pixel) {
    return makeArgb(alphaOf(pixel), blueOf(pixel), greenOf(pixel), redOf(pixel));
}

// A byte when the arguments are. The hue modes also pass negative differences, and rely on the unsigned wrap.
constexpr uint32_t rgbLuma(uint32_t red, uint32_t green, uint32_t blue) {
    return (red * 19595 + green * 38469 + blue * 7472) >> 16;
}
constexpr uint8_t pixelLuma(uint32_t pixel) {
    return static_cast<uint8_t>(rgbLuma(redOf(pixel), greenOf(pixel), blueOf(pixel)));
}

// Applies mix(pixel's byte, colour's byte) to red, green and blue, and keeps the pixel's alpha.
template <class Mix> constexpr uint32_t mixRgb(uint32_t pixel, uint32_t color, Mix mix) {
    return makeArgb(alphaOf(pixel), mix(redOf(pixel), redOf(color)), mix(greenOf(pixel), greenOf(color)),
                    mix(blueOf(pixel), blueOf(color)));
}

constexpr uint8_t clampByte(int value) {
    return static_cast<uint8_t>(std::clamp(value, 0, 255));
}

// Rounded down. The 16-bit argument lets the compiler work in 16-bit lanes.
constexpr uint8_t div255(uint16_t value) {
    return static_cast<uint8_t>(value / 255);
}

// a * b / 255, rounded down.
constexpr uint8_t mul255(uint8_t a, uint8_t b) {
    return div255(static_cast<uint16_t>(a * b));
}

// `above` weighted by weight / 255 over `below`, rounded down.
constexpr uint8_t blend255(uint8_t above, uint8_t below, uint8_t weight) {
    return div255(static_cast<uint16_t>(above * weight + below * (255 - weight)));
}

// The value faded toward white as the coverage falls: the factor by which it multiplies what lies below.
constexpr uint8_t screen255(uint8_t coverage, uint8_t value) {
    return 255 - mul255(coverage, 255 - value);
}

// The step of the table blend for a difference of halved values, -127..127; rounded toward zero.
constexpr int halfDiff(uint8_t coverage, int difference) {
    return coverage * difference * 2 / 255;
}

constexpr void blendByteInPlace(uint8_t& byte, uint8_t value, uint8_t weight) {
    byte = blend255(value, byte, weight);
}

// The table blend drops the low bit of both values, so it differs from blend255 by a few units. Recordings depend on
// which of the two an operation uses.
constexpr void blendByteByTable(uint8_t& byte, uint8_t value, uint8_t coverage) {
    byte = coverage == 255 ? value : static_cast<uint8_t>(byte + halfDiff(coverage, (value >> 1) - (byte >> 1)));
}

// A plot changes one pixel by a colour and a parameter, usually a coverage 0..255 of which the low byte counts.
// Walkers take any callable of these shapes; the pointer types are for tables.
using TPlotFn = void (*)(uint32_t& pixel, uint32_t color, int parameter);
using TBytePlotFn = void (*)(uint8_t& byte, uint8_t value);

constexpr void plotCopy(uint32_t& pixel, uint32_t value, int /*parameter*/) {
    pixel = value;
}

// The plots below keep the pixel's alpha.
constexpr void plotNormal(uint32_t& pixel, uint32_t color, int coverage) {
    pixel = mixRgb(pixel, color, [coverage](uint8_t below, uint8_t above) { return blend255(above, below, coverage); });
}

constexpr void plotMultiply(uint32_t& pixel, uint32_t color, int coverage) {
    pixel = mixRgb(pixel, color,
                   [coverage](uint8_t below, uint8_t above) { return mul255(below, screen255(coverage, above)); });
}

constexpr void plotAdd(uint32_t& pixel, uint32_t color, int coverage) {
    pixel = mixRgb(pixel, color,
                   [coverage](uint8_t below, uint8_t above) { return clampByte(below + mul255(coverage, above)); });
}

constexpr void plotSubtract(uint32_t& pixel, uint32_t color, int coverage) {
    pixel = mixRgb(pixel, color,
                   [coverage](uint8_t below, uint8_t above) { return clampByte(below - mul255(coverage, above)); });
}

constexpr void blendRgbByTable(uint32_t& pixel, uint32_t color, int coverage) {
    pixel = mixRgb(pixel, color, [coverage](uint8_t below, uint8_t above) {
        blendByteByTable(below, above, coverage);
        return below;
    });
}

constexpr void plotByteCopy(uint8_t& byte, uint8_t value) {
    byte = value;
}
constexpr void plotByteMax(uint8_t& byte, uint8_t value) {
    byte = std::max(byte, value);
}
constexpr void plotByteMultiply(uint8_t& byte, uint8_t value) {
    byte = mul255(byte, value);
}

// A plot function as a callable of its own type, so that a walker inlines it: kInlined<plotAdd>.
template <auto Plot>
inline constexpr auto kInlined = [](auto& target, auto... arguments) { Plot(target, arguments...); };

} // namespace pictarelle
