// Turns a layer's image by any angle, with bilinear sampling in 16.16.
#pragma once

#include <cstdint>

namespace pictarelle {

class CBlockVMTC;

// In 16.16, and wide enough for any offset.
struct SFixPoint {
    int64_t x = 0, y = 0;
};

struct SFixAngle {
    int sin = 0, cos = 0;

    static SFixAngle fromDegrees(float degrees);
};

// Every factor keeps only 8 bits of its fraction. Recordings depend on that.
constexpr SFixPoint rotatePointFix(SFixPoint point, SFixAngle angle) {
    const int64_t x = point.x >> 8, y = point.y >> 8;
    const int sin = angle.sin >> 8, cos = angle.cos >> 8;
    return {cos * x - sin * y, sin * x + cos * y};
}

struct SRotation {
    SFixAngle angle;
    SFixPoint sourceCenter;
    SFixPoint targetCenter;
};

// Writes every pixel of the target and compacts it. Outside the source lies its default colour. False without memory.
bool rotateResample(CBlockVMTC& target, const CBlockVMTC& source, const SRotation& rotation);

} // namespace pictarelle
