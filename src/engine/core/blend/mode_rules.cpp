/*
 * Tabulates the soft light curve once for all 256 levels, so that blending only looks it up.
 */
#include "engine/core/blend/mode_rules.h"

namespace pictarelle {
namespace {

int softLightCurve(int level) {
    const int x = intToFix(level) / 255;
    // Both formulas give 1/2 at x = 1/4, so the curve has no jump there.
    const int curve = x > kFixOne / 4 ? fixSqrt(x) : fixMul(fixMul(16 * x - intToFix(12), x) + intToFix(4), x);
    return fixToInt(curve * 255);
}

} // namespace

const std::array<int, 256> kSoftLightCurve = [] {
    std::array<int, 256> curve{};
    for (int level = 0; level < 256; ++level) curve[level] = softLightCurve(level);
    return curve;
}();

} // namespace pictarelle
