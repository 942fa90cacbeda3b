/*
 * Computes the fixed-point curves for airbrush falloff and for dodge and burn. Falloff tables are
 * built together on first use and then shared, while a lightness table belongs to its object and
 * must be built before it has any effect.
 */
#include "engine/paint/plot/plot_tables.h"

#include "engine/core/fixed.h"

#include <cmath>

namespace pictarelle {
namespace {

constexpr int kLastEntry = kCurveEntries - 1;
// Where the falloff of airMap 0 leaves full level.
constexpr int kPlateauEnd = 1844;

// kFullLevel * part / whole, with halves rounded up.
int32_t shareOfFull(int part, int whole) {
    // The product needs 64 bits: kFullLevel * 2047 is far beyond 32.
    return static_cast<int32_t>((int64_t{kFullLevel} * part + whole / 2) / whole);
}

// Every shape falls from kFullLevel at index 0 to 0 at the last entry, where x is exactly 1, so
// the roots never see a negative number. Shape 3, like any unlisted one, is the straight line.
int32_t falloffLevel(int shape, int index) {
    const double x = static_cast<double>(index) / kLastEntry;
    switch (shape) {
    case 0: return kFullLevel - shareOfFull(std::max(index - kPlateauEnd, 0), kLastEntry - kPlateauEnd);
    case 1: return truncToInt(std::sqrt(1 - x * x) * kFullLevel);
    case 2: return truncToInt((2 * x * x * x - 3 * x * x + 1) * kFullLevel);
    case 4: return truncToInt((1 - std::sqrt(1 - (1 - x) * (1 - x))) * kFullLevel);
    default: return shareOfFull(kLastEntry - index, kLastEntry);
    }
}

} // namespace

TFalloffTable buildAirFalloffTable(int shape) {
    TFalloffTable table{};
    for (int index = 0; index < kCurveEntries; ++index) table[index] = falloffLevel(shape, index);
    return table;
}

const TFalloffTable& airFalloff(int shape) {
    static const auto tables = [] {
        std::array<TFalloffTable, kAirMapCount> all{};
        for (int each = 0; each < kAirMapCount; ++each) all[each] = buildAirFalloffTable(each);
        return all;
    }();
    // `at` throws for a shape outside 0..4.
    return tables.at(shape);
}

void CLightnessTable::buildLightnessTable(double exponent) {
    m_entries.resize(kCurveEntries);
    for (int index = 0; index < kCurveEntries; ++index)
        m_entries[index] = roundToInt(std::pow(static_cast<double>(index) / kLastEntry, exponent) * kFixOne);
}

int32_t CLightnessTable::lightnessLookup(int32_t lightness) const {
    if (m_entries.empty()) return lightness;
    constexpr int kDroppedBits = 13;
    // Dropping 13 of the 16 fraction bits leaves eighths of a level, 0..2040, which are then
    // stretched over the 2048 entries: lightness 128 gives 1024 and entry 1027, and 255 gives the
    // last entry, 2047.
    const int eighths = std::clamp(lightness, 0, kFullLevel) >> kDroppedBits;
    return m_entries[eighths * kLastEntry / (kFullLevel >> kDroppedBits)] * 255;
}

double lightnessExponent(double strength, bool lighten) {
    // Strength 100 gives 1.2 to darken and 1 / 1.2 to lighten; strength 0 gives 1, a straight
    // line.
    const double exponent = 1 + 0.002 * strength;
    return lighten ? 1 / exponent : exponent;
}

} // namespace pictarelle
