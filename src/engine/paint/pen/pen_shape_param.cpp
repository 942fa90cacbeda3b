/*
 * Holds the tables of built-in tips and falloff profiles and looks them up by index. A method
 * number goes through kShapeOfMethod to a shape index first, and a bad number at either step ends
 * as an empty result.
 */
#include "engine/paint/pen/pen_shape_param.h"

#include "engine/core/fixed.h"

#include <array>

namespace pictarelle {
namespace {

constexpr SPenShapeParam roundShape(eProfileCurve curve, int hardness, int radiusPixels, int minimum) {
    return {.control = {.curve = curve, .hardness = hardness},
            .size = {.radius = radiusPixels * 100, .minimum = minimum}};
}

constexpr std::array<SPenShapeParam, kDefaultShapeCount> kDefaultShapes{
    roundShape(eProfileCurve::Linear, 1000, 1, 750),   roundShape(eProfileCurve::Linear, 1000, 16, 333),
    roundShape(eProfileCurve::Linear, 1000, 12, 1000), roundShape(eProfileCurve::Linear, 0, 12, 1000),
    roundShape(eProfileCurve::Linear, 0, 30, 600),     roundShape(eProfileCurve::Linear, 0, 15, 600),
    roundShape(eProfileCurve::Dome, 0, 25, 600),
};

// Indexed by method. Method 1 takes shape 4, the linear tip of radius 30, while methods 5 and 6
// share shape 5, and 7 and 8 share shape 6.
constexpr std::array<int, 9> kShapeOfMethod{0, 4, 1, 2, 3, 5, 5, 6, 6};

constexpr std::array<SProfileCtrl, 5> kProfilePresets{{
    {eProfileCurve::Linear, 900},
    {eProfileCurve::Dome},
    {eProfileCurve::SmoothStep},
    {eProfileCurve::Linear},
    {eProfileCurve::Spike},
}};

template <class T, size_t N> std::optional<T> entryOf(const std::array<T, N>& table, int index) {
    // The cast turns a negative index into a huge one, so a single comparison rejects both ends.
    if (static_cast<size_t>(index) >= N) return std::nullopt;
    return table[index];
}

} // namespace

float SPenSize::setPenRadius(float pixels) {
    const float old = getPenRadius();
    // This cuts off where initPenSize rounds: 2.678 pixels become 267 here and 268 there.
    radius = truncToInt(pixels * 100);
    return old;
}

SPenSize initPenSize(float radius) {
    return {.radius = roundToInt(radius * 100.0)};
}

SProfileCtrl profilePreset(int airMap) {
    return entryOf(kProfilePresets, airMap).value_or(SProfileCtrl{});
}

std::optional<SPenShapeParam> getDefaultShapeParams(int index) {
    return entryOf(kDefaultShapes, index);
}

std::optional<SPenShapeParam> getMethodShapeParams(int method) {
    // The -1 stands for an unknown method and fails the range check of the second lookup.
    return getDefaultShapeParams(entryOf(kShapeOfMethod, method).value_or(-1));
}

} // namespace pictarelle
