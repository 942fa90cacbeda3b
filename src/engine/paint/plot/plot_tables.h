// The curves that pens look their strength up in, and the conversion between bytes and percentages.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace pictarelle {

// Tip and falloff levels are 8.16 fixed point.
inline constexpr int32_t kFullLevel = 0xFF0000;
inline constexpr int kCurveEntries = 2048;
inline constexpr int kAirMapCount = 5;

// The coverage of a level at a 16.16 opacity of at most 1.
constexpr uint8_t coverageOfLevel(int32_t level, int32_t opacity) {
    return static_cast<uint8_t>(uint64_t{static_cast<uint32_t>(level)} * static_cast<uint32_t>(opacity) >> 32);
}

// Levels from the centre of a dab to its edge.
using TFalloffTable = std::array<int32_t, kCurveEntries>;

// The shape is an airMap, 0..4.
TFalloffTable buildAirFalloffTable(int shape);
// The same table, built once.
const TFalloffTable& airFalloff(int shape);

// The power curve through which dodge and burn pass a pixel's lightness.
class CLightnessTable {
public:
    // An exponent above 1 darkens.
    void buildLightnessTable(double exponent);
    // Both values are 16.16 in 0..255. A table that was never built changes nothing.
    int32_t lightnessLookup(int32_t lightness) const;

private:
    std::vector<int32_t> m_entries;
};

// The exponent of a dodge or burn of strength 0..100.
double lightnessExponent(double strength, bool lighten);

constexpr int byteToPercent(uint8_t value) {
    return value * 100 / 255;
}

// The largest byte of that percentage, which is clamped to 0..100.
constexpr uint8_t percentToByte(int percent) {
    return static_cast<uint8_t>(std::min(((std::clamp(percent, 0, 100) + 1) * 255 - 1) / 100, 255));
}

} // namespace pictarelle
