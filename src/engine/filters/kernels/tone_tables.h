// What the tone filters of the newer and the older family share: tables of levels, and the curves that fill them.
#pragma once

#include "engine/core/fixed.h"
#include "engine/core/pixel.h"

#include <array>
#include <cmath>

namespace pictarelle {

inline constexpr int kLevelCount = 256;
// The widest change of saturation or lightness, in per cent.
inline constexpr int kMaxColorShift = 100;

using TLevelTable = std::array<uint8_t, kLevelCount>;
// From a level to a level in 16.16.
using TFixLevelTable = std::array<int, kLevelCount>;

// From level(i), which is held to 0..255.
template <class Level> TLevelTable makeLevelTable(Level level) {
    TLevelTable table;
    for (int i = 0; i < kLevelCount; ++i) table[i] = clampByte(level(i));
    return table;
}

struct SChannelTables {
    TLevelTable red, green, blue;

    static SChannelTables alike(const TLevelTable& table) { return {table, table, table}; }
    // The result has no alpha.
    uint32_t map(uint32_t pixel) const {
        return makeRgb(red[redOf(pixel)], green[greenOf(pixel)], blue[blueOf(pixel)]);
    }
};

// The entry for a 16.16 level.
inline int lookUpFixLevel(const TFixLevelTable& table, int level) {
    return table[clampByte(fixToInt(level))];
}

// The exponent by which a strength of -100 to 100 bends a curve from 0 to 1: above 1 for a positive strength.
inline double curveExponent(double strength) {
    const double base = 1 - 0.007 * std::abs(strength);
    return strength >= 0 ? 1 / base : base;
}

// Two curves that meet where the level 128 - lightness becomes 128. The newer filter keeps exponents and fractions in
// single precision and the older in double, and each one's recordings rely on that.
template <class Real> TFixLevelTable buildCurveLightTable(int lightness) {
    const auto upperExponent = static_cast<Real>(curveExponent(-std::abs(lightness)));
    const auto lowerExponent = static_cast<Real>(1 / double{upperExponent});
    const auto curve = [](int step, int steps, double exponent) {
        return std::pow(double{static_cast<Real>(step) / static_cast<Real>(steps)}, exponent);
    };
    const int middle = 128 - lightness;
    TFixLevelTable table;
    for (int i = 0; i < kLevelCount; ++i) {
        const double level = i <= middle ? curve(i, middle, lowerExponent) * 128
                                         : curve(i - middle, 255 - middle, upperExponent) * 127 + 128;
        table[i] = truncToInt(level * kFixOne);
    }
    return table;
}

} // namespace pictarelle
