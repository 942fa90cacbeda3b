#include "engine/paint/stroke/stroke_param.h"

#include "engine/core/fixed.h"

namespace pictarelle {

// The products are single precision on purpose: in double, 0.7f times 1000 would be cut to 699.

bool SStrokeParam::setStrokeOpacity(float fraction) {
    const int perMille = truncToInt(fraction * 1000);
    return std::exchange(opacity, perMille) != perMille;
}

void SStrokeParam::setStrokePressureGamma(float exponent) {
    pressureGamma = truncToInt(exponent * 100);
}

void SStrokeParam::setStrokeSpacing(float fraction) {
    spacing = saturateToInt(int64_t{truncToInt(fraction * 100)} * 10);
}

} // namespace pictarelle
