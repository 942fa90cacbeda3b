// The program's own random numbers, whose sequence is part of every recording, and the dissolve plot that draws them.
#pragma once

#include "engine/core/pixel.h"

#include <cstdint>

namespace pictarelle {

struct SRandom {
    int32_t seed = 0;
    int32_t low = 0, high = 0;
    int32_t count = 0; // Numbers drawn so far.
    uint32_t state = 0;
    bool operator==(const SRandom&) const = default;
    void fields(auto& io) { io(seed, low, high, count, state); }
};

constexpr SRandom randomInit(int32_t seed, int32_t low, int32_t high) {
    return {.seed = seed, .low = low, .high = high, .count = 0, .state = static_cast<uint32_t>(seed)};
}

constexpr uint32_t lcgNext(uint32_t state) {
    constexpr uint32_t kMultiplier = 134775813;
    return state * kMultiplier + 1;
}

constexpr uint32_t mulHigh32(uint32_t a, uint32_t b) {
    return static_cast<uint32_t>((uint64_t{a} * b) >> 32);
}

// A value in [low, high).
constexpr int32_t randomNext(SRandom& random) {
    random.count = static_cast<int32_t>(static_cast<uint32_t>(random.count) + 1);
    random.state = lcgNext(random.state);
    const auto low = static_cast<uint32_t>(random.low);
    return static_cast<int32_t>(low + mulHigh32(static_cast<uint32_t>(random.high) - low, random.state));
}

// The state of one dissolving draw. It works on a copy of its owner's generator, so each draw repeats the pattern.
struct SSpray {
    SRandom random;
    uint8_t density = 0;

    // Whether the next pixel is plotted. Draws one number whatever the answer.
    constexpr bool hits(uint32_t color) {
        return mul255(density, alphaOf(color)) > static_cast<uint32_t>(randomNext(random));
    }
};

// Makes a plot that hands only the pixels that the spray hits on to `plot`. The spray must outlive it.
template <class Plot> constexpr auto plotSpray(SSpray& spray, Plot plot) {
    return [&spray, plot](uint32_t& pixel, uint32_t color, int parameter) {
        if (spray.hits(color)) plot(pixel, color, parameter);
    };
}

} // namespace pictarelle
