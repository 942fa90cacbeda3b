/*
 * Samples a bell at each whole offset from the middle of the axis, scales it by its sum and
 * measures how far its taps run.
 */
#include "engine/filters/rendering/gauss_weights.h"

#include <cmath>

namespace pictarelle {

std::optional<SGaussWeights> makeGaussWeights(int length, double sigma) {
    constexpr double kLeastWeight = 0.01;
    SGaussWeights bell{.weights = std::vector<float>(length), .center = length / 2};
    long double sum = 0;
    for (int i = 0; i < length; ++i) {
        const double offset = i - bell.center;
        bell.weights[i] = static_cast<float>(std::exp(-offset * offset / (2 * sigma * sigma)));
        sum += bell.weights[i];
    }
    for (int i = 0; i < length; ++i) {
        bell.weights[i] = static_cast<float>(bell.weights[i] / sum);
        // Later weights overwrite the reach, so the rightmost that passes decides: at 3 right of
        // the centre it gives 4.
        if (bell.weights[i] >= kLeastWeight) bell.reach = std::abs(i - bell.center) + 1;
    }
    if (bell.reach == 0) return std::nullopt;
    return bell;
}

} // namespace pictarelle
