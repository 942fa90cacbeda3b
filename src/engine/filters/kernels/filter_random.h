// The random numbers of the noise and diffuse filters. The sequence is part of every recording that uses them.
#pragma once

#include "engine/core/random.h"

namespace pictarelle {

class CFilterRandom {
public:
    explicit constexpr CFilterRandom(int32_t seed) : m_state(static_cast<uint32_t>(seed)) {}

    // From 0 to range - 1, and 0 for an empty range.
    constexpr int next(int range) {
        m_state = lcgNext(m_state);
        return static_cast<int>(mulHigh32(m_state, static_cast<uint32_t>(range)));
    }

    // Passes over that many numbers. A run of steps is itself one multiplication and one addition, so it is found by
    // repeated doubling.
    constexpr void skip(uint64_t count) {
        uint32_t increment = lcgNext(0);
        uint32_t multiplier = lcgNext(1) - increment;
        for (; count != 0; count >>= 1) {
            if (count & 1) m_state = m_state * multiplier + increment;
            increment *= multiplier + 1;
            multiplier *= multiplier;
        }
    }

private:
    uint32_t m_state;
};

// Moves red, green and blue by offsets from a range that is centred on 0: one offset for all, or three in that order.
constexpr uint32_t addNoise(uint32_t pixel, CFilterRandom& random, int range, bool grey) {
    const int red = random.next(range);
    const int green = grey ? red : random.next(range);
    const int blue = grey ? red : random.next(range);
    const auto moved = [range](uint8_t level, int drawn) { return clampByte(level + drawn - range / 2); };
    return makeArgb(alphaOf(pixel), moved(redOf(pixel), red), moved(greenOf(pixel), green), moved(blueOf(pixel), blue));
}

} // namespace pictarelle
