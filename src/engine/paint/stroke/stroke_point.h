// One point of a stroke, as the pen or an event gives it.
#pragma once

#include "engine/core/geometry.h"

#include <cmath>

namespace pictarelle {

struct SStrokePoint {
    float x = 0;
    float y = 0;
    float pressure = 0; // 0..1

    SPointF position() const { return {x, y}; }
    SStrokePoint movedBy(SPoint offset) const {
        return {x + static_cast<float>(offset.x), y + static_cast<float>(offset.y), pressure};
    }
    SStrokePoint dividedBy(float divisor) const { return {x / divisor, y / divisor, pressure / divisor}; }
    // Points size loops and come from files too, so the engines ignore one that 16.16 numbers cannot hold.
    bool isDrawable() const {
        constexpr float kLimit = 32768;
        return std::abs(x) < kLimit && std::abs(y) < kLimit && std::isfinite(pressure);
    }

    void fields(auto& io) { io(x, y, pressure); }
    bool operator==(const SStrokePoint&) const = default;
};

inline bool isDrawable(SPointF point) {
    return SStrokePoint{point.x, point.y}.isDrawable();
}

inline SStrokePoint meanPoint(const SStrokePoint& a, const SStrokePoint& b) {
    return {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.pressure + b.pressure) / 2};
}

} // namespace pictarelle
