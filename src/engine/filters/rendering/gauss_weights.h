// The weights of the Gaussian blurs, of layers and of the clouds' noise.
#pragma once

#include <optional>
#include <vector>

namespace pictarelle {

// A bell as long as the axis that is blurred, with its top at `center`; the weights add up to 1.
struct SGaussWeights {
    std::vector<float> weights;
    int center = 0;
    // Taps run from -reach to reach: one further than the weights of at least a hundredth.
    int reach = 0;
};

// For a positive sigma. Nothing when the bell is so flat that no weight comes to a hundredth.
std::optional<SGaussWeights> makeGaussWeights(int length, double sigma);

} // namespace pictarelle
