// Scalar arithmetic that decides pixels: clamps, the conversions from floating point to integers, 16.16 fixed point,
// and the units that angles and lengths are converted between.
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>

namespace pictarelle {

inline constexpr int kIntMin = std::numeric_limits<int>::min();
inline constexpr int kIntMax = std::numeric_limits<int>::max();

inline constexpr int kFullTurn = 360; // degrees
inline constexpr double kCentimetersPerInch = 2.54;

// Unlike std::clamp these are defined for an inverted range: `low` is tested first.
constexpr int clampInt(int value, int low, int high) {
    return value < low ? low : value > high ? high : value;
}
constexpr float clampFloat(float value, float low, float high) {
    return value < low ? low : value > high ? high : value;
}

// Both ends are inside. NaN is in no range.
constexpr bool inRange(int value, int low, int high) {
    return low <= value && value <= high;
}
constexpr bool inRangeFloat(float value, float low, float high) {
    return low <= value && value <= high;
}

constexpr int saturateToInt(int64_t value) {
    return value < kIntMin ? kIntMin : value > kIntMax ? kIntMax : static_cast<int>(value);
}

// Rounds toward minus infinity; the divisor is positive.
constexpr int64_t floorDiv(int64_t value, int64_t divisor) {
    return value / divisor - (value % divisor < 0 ? 1 : 0);
}

// The one way from floating point to int: values beyond the range saturate and NaN gives 0.
template <std::floating_point Real> constexpr int truncToInt(Real value) {
    constexpr Real kLimit = -static_cast<Real>(kIntMin);
    if (value > -kLimit && value < kLimit) return static_cast<int>(value);
    return value > 0 ? kIntMax : value < 0 ? kIntMin : 0;
}

// To the nearest integer, ties to even.
template <std::floating_point Real> int roundToInt(Real value) {
    return truncToInt(std::rint(value));
}
template <std::floating_point Real> int floorToInt(Real value) {
    return truncToInt(std::floor(value));
}
template <std::floating_point Real> int ceilToInt(Real value) {
    return truncToInt(std::ceil(value));
}

// The squares are summed in double and the root is rounded once; std::hypot may differ in the last bit.
inline float hypotFloat(float a, float b) {
    return static_cast<float>(std::sqrt(double{a} * a + double{b} * b));
}

// A 16.16 value is an int whose low 16 bits are the fraction.
inline constexpr int kFixShift = 16;
inline constexpr int kFixOne = 1 << kFixShift;
inline constexpr int kFixHalf = kFixOne / 2;
inline constexpr int kFixFractionMask = kFixOne - 1;
inline constexpr int kFixMaxWhole = kIntMax >> kFixShift;

constexpr int intToFix(int value) {
    return value << kFixShift;
}

// Rounds toward minus infinity.
constexpr int fixToInt(int value) {
    return value >> kFixShift;
}

constexpr int fixRoundUp(int value) {
    return static_cast<int>(static_cast<uint32_t>(value) + kFixFractionMask) & ~kFixFractionMask;
}

constexpr int fixCeil(int value) {
    return fixToInt(fixRoundUp(value));
}

// A product beyond the range keeps its low 32 bits.
constexpr int fixMul(int a, int b) {
    return static_cast<int>((int64_t{a} * b) >> kFixShift);
}

// Exact; narrow it where a float is stored.
constexpr double fixToFloat(int value) {
    return static_cast<double>(value) / kFixOne;
}

// The argument is single precision on purpose: a double is narrowed before it is scaled.
inline int floatToFix(float value) {
    return roundToInt(double{value} * kFixOne);
}

// a / b as 16.16, for two integers or two 16.16 values. Division by zero saturates, and 0 / 0 is 0.
inline int fixRatio(int a, int b) {
    if (b == 0) return a > 0 ? kIntMax : a < 0 ? kIntMin : 0;
    return roundToInt(static_cast<double>(a) / b * kFixOne);
}

inline int fixSqrt(int value) {
    return roundToInt(std::sqrt(fixToFloat(value)) * kFixOne);
}

inline int fixHypot(int a, int b) {
    const double x = fixToFloat(a);
    const double y = fixToFloat(b);
    return roundToInt(std::sqrt(x * x + y * y) * kFixOne);
}

} // namespace pictarelle
