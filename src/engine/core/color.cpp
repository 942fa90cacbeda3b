/*
 * Converts colours between RGB bytes and the HSV, HLS and CMYK models in integer arithmetic, and
 * builds a fixed palette. Each hue model finds the largest channel, measures the hue in sectors of
 * 60 degrees from it, and wraps the result into one turn. The two HLS pairs run through the same
 * templates, and the fraction type passed in decides their rounding. Pixel variants only unpack
 * and repack around the RGB functions.
 */
#include "engine/core/color.h"

#include "engine/core/fixed.h"
#include "engine/core/geometry.h"

namespace pictarelle {
namespace {

constexpr int kSectorDegrees = 60;
constexpr int kHueSector = intToFix(kSectorDegrees);

int wrapHue(int64_t hue) {
    // Rounding the quotient down keeps the result from 0 to just under a full turn for negative
    // hues too: -60 degrees becomes 300.
    return static_cast<int>(hue - floorDiv(hue, kFullHueTurn) * kFullHueTurn);
}

int clampComponent(int component) {
    return clampInt(component, 0, kFullComponent);
}

uint8_t componentToByte(int component) {
    return static_cast<uint8_t>(fixToInt(component));
}

SRgb grayOf(int component) {
    const uint8_t level = componentToByte(component);
    return {level, level, level};
}

// From a position on the colour wheel counted in sectors, -1 to 5.
int sectorsToHue(int sectors) {
    return wrapHue(sectors * kSectorDegrees);
}

// The two HLS models differ only in how they divide by 255.
struct SExactFractions {
    static int fromByte(int byte) { return byte * kFixOne / 255; }
    static int fromComponent(int component) { return component / 255; }
};

struct SReciprocalFractions {
    static constexpr int64_t kReciprocal = 32897; // 2^23 / 255, rounded up.
    static int fromByte(int byte) { return fromComponent(intToFix(byte)); }
    // The product needs 64 bits. Byte 255 still gives exactly 1.0, but 128 gives 32897 here and
    // 32896 by the exact division.
    static int fromComponent(int component) { return static_cast<int>(component * kReciprocal >> 23); }
};

template <class Fractions> SHlsColor toHls(SRgb rgb) {
    const SRange bytes = minMax3(rgb.red, rgb.green, rgb.blue);
    // A grey has no hue, and its zero delta would be a divisor below. Its lightness comes straight
    // from the byte, without passing through a fraction.
    if (bytes.low == bytes.high) return {.hue = 0, .lightness = intToFix(bytes.low), .saturation = 0};

    const int red = Fractions::fromByte(rgb.red);
    const int green = Fractions::fromByte(rgb.green);
    const int blue = Fractions::fromByte(rgb.blue);
    const SRange range = minMax3(red, green, blue);
    const int sum = range.high + range.low;
    const int delta = range.high - range.low;
    const int lightness = sum / 2;
    // The divisor is the largest spread possible at this lightness, so saturation reaches 1.0 on
    // both halves of the scale.
    const int saturation = fixRatio(delta, lightness <= kFixHalf ? sum : intToFix(2) - sum);
    // Red is the wheel's origin, green lies two sectors on and blue four. For (255, 0, 128) red
    // leads and the offset is about -0.5 sectors, which wraps to about 330 degrees.
    const int sectors = red == range.high     ? fixRatio(green - blue, delta)
                        : green == range.high ? fixRatio(blue - red, delta) + intToFix(2)
                                              : fixRatio(red - green, delta) + intToFix(4);
    return {.hue = sectorsToHue(sectors), .lightness = lightness * 255, .saturation = saturation * 255};
}

// One channel's level between the fractions `low` and `high` at a hue.
uint8_t hueToValue(int low, int high, int64_t anyHue) {
    const int hue = wrapHue(anyHue);
    int value = low;
    // The level climbs from low to high over the first 60 degrees, stays high to 180, falls back
    // by 240 and is low for the rest. At 30 degrees it is halfway.
    if (hue < kHueSector)
        value += fixMul(high - low, hue) / kSectorDegrees;
    else if (hue < 3 * kHueSector)
        value = high;
    else if (hue < 4 * kHueSector)
        value += fixMul(high - low, 4 * kHueSector - hue) / kSectorDegrees;
    return clampByte(fixToInt(value * 255));
}

template <class Fractions> SRgb fromHls(const SHlsColor& hls) {
    if (hls.saturation <= 0) return grayOf(clampComponent(hls.lightness));
    const int lightness = Fractions::fromComponent(clampComponent(hls.lightness));
    const int saturation = Fractions::fromComponent(clampComponent(hls.saturation));
    const int high = lightness > kFixHalf ? lightness + saturation - fixMul(lightness, saturation)
                                          : fixMul(lightness, saturation + kFixOne);
    // `low` lies as far below the lightness as `high` lies above it.
    const int low = 2 * lightness - high;
    // Widened because any stored hue is accepted, and shifting one near the limits of 32 bits
    // would overflow.
    const int64_t hue = hls.hue;
    // Red reads the same curve 120 degrees ahead and blue 120 behind. At hue 0 red reads 120 and
    // is high, while green reads 0 and blue 240, both low.
    return {hueToValue(low, high, hue + 2 * kHueSector), hueToValue(low, high, hue),
            hueToValue(low, high, hue - 2 * kHueSector)};
}

} // namespace

std::array<uint32_t, 256> makePalette332() {
    std::array<uint32_t, 256> palette{};
    // Multiplying before dividing lets the top step reach 255. Index 77 has red step 5, green step
    // 1 and blue step 1, which gives 182, 36 and 85.
    for (int i = 0; i < 256; ++i) palette[i] = makeRgb(i % 8 * 255 / 7, i / 8 % 8 * 255 / 7, i / 64 * 255 / 3);
    return palette;
}

SHsvColor rgbToHsv(SRgb rgb) {
    const SRange range = minMax3(rgb.red, rgb.green, rgb.blue);
    const int delta = range.high - range.low;
    // Past this point delta and the largest channel are both above zero, so both can divide.
    if (delta == 0) return {.hue = 0, .saturation = 0, .value = intToFix(range.high)};

    // How far each channel lies below the largest, as a fraction of delta: 0 for the largest and
    // 1.0 for the smallest.
    const int red = fixRatio(range.high - rgb.red, delta);
    const int green = fixRatio(range.high - rgb.green, delta);
    const int blue = fixRatio(range.high - rgb.blue, delta);
    const int sectors = rgb.red == range.high     ? blue - green
                        : rgb.green == range.high ? red - blue + intToFix(2)
                                                  : green - red + intToFix(4);
    // Dividing first keeps this within 32 bits, and drops the remainder: a delta of 1 under a
    // maximum of 3 gives 21845 * 255 = 5570475.
    return {
        .hue = sectorsToHue(sectors), .saturation = intToFix(delta) / range.high * 255, .value = intToFix(range.high)};
}

SRgb hsvToRgb(const SHsvColor& hsv) {
    const int value = clampComponent(hsv.value);
    const int saturation = clampComponent(hsv.saturation);
    if (saturation == 0) return grayOf(value);

    const int hue = wrapHue(hsv.hue);
    // The position within the sector, from 0 to just under 1.0: 90 degrees is halfway through
    // sector 1.
    const int fraction = hue % kHueSector / kSectorDegrees;
    const auto dimmedBy = [value](int amount) {
        return componentToByte(static_cast<int>((int64_t{value} * (kFullComponent - amount) >> kFixShift) / 255));
    };
    const uint8_t top = componentToByte(value);
    const uint8_t bottom = dimmedBy(saturation);
    const uint8_t falling = dimmedBy(fixMul(saturation, fraction));
    const uint8_t rising = dimmedBy(fixMul(saturation, kFixOne - fraction));
    // One row per sector, as red, green, blue. At 90 degrees and full saturation, row 1 gives red
    // about half the value, green all of it and blue none.
    const SRgb sectors[] = {{top, rising, bottom},  {falling, top, bottom}, {bottom, top, rising},
                            {bottom, falling, top}, {rising, bottom, top},  {top, bottom, falling}};
    return sectors[hue / kHueSector];
}

SHsvColor pixelToHsv(uint32_t pixel) {
    return rgbToHsv(pixelToRgb(pixel));
}

uint32_t hsvToPixel(const SHsvColor& hsv, uint32_t alphaFrom) {
    return rgbToPixel(hsvToRgb(hsv), alphaFrom);
}

SHlsColor rgbToHls(SRgb rgb) {
    return toHls<SExactFractions>(rgb);
}

SRgb hlsToRgb(const SHlsColor& hls) {
    return fromHls<SExactFractions>(hls);
}

SHlsColor pixelToHls(uint32_t pixel) {
    return rgbToHls(pixelToRgb(pixel));
}

uint32_t hlsToPixel(const SHlsColor& hls, uint32_t alphaFrom) {
    return rgbToPixel(hlsToRgb(hls), alphaFrom);
}

SHlsColor rgbToHlsInt(SRgb rgb) {
    return toHls<SReciprocalFractions>(rgb);
}

SRgb hlsIntToRgb(const SHlsColor& hls) {
    return fromHls<SReciprocalFractions>(hls);
}

SRgb cmykToRgb(const SCmykColor& cmyk) {
    // The share of light that black lets through. Black 51 leaves 0.8, so a cyan of 55 gives a red
    // of about 200 * 0.8 = 160.
    const int light = fixRatio(kFullComponent - clampComponent(cmyk.black), kFullComponent);
    const auto throughInk = [light](int ink) {
        // The added half would lift full light to 255.5, so the sum is clamped again.
        return componentToByte(clampComponent(fixMul(kFullComponent - clampComponent(ink), light) + kFixHalf));
    };
    return {throughInk(cmyk.cyan), throughInk(cmyk.magenta), throughInk(cmyk.yellow)};
}

} // namespace pictarelle
