// The part of a pen method that decides where dabs fall along a stroke and how they answer to pressure.
#pragma once

#include "engine/io/fields.h"

#include <cstdint>
#include <utility>

namespace pictarelle {

// Setters that return a bool tell whether the value changed.
struct SStrokeParam {
    bool sizeByPressure = false;
    bool opacityByPressure = false;
    int32_t opacity = 1000;      // Per mille.
    int32_t pressureGamma = 100; // The exponent of the pressure curve, times 100.
    int32_t spacing = 100;       // The distance between dabs, per mille of the size.
    int32_t denseBelow = 0;      // Below this size in pixels a dab falls at every step.
    int32_t substepBelow = 0;    // Below this size in pixels each step is split.

    float getStrokeOpacity() const { return static_cast<float>(opacity) / 1000; }
    bool setStrokeOpacity(float fraction);
    int getStrokeOpacityPct() const { return opacity / 10; }
    bool setStrokeOpacityPct(int percent) { return std::exchange(opacity, percent * 10) != percent * 10; }

    float getStrokePressureGamma() const { return static_cast<float>(pressureGamma) / 100; }
    void setStrokePressureGamma(float exponent);
    int getStrokeGammaRaw() const { return pressureGamma; }
    bool setStrokeGammaRaw(int value) { return std::exchange(pressureGamma, value) != value; }

    float getStrokeSpacing() const { return static_cast<float>(spacing) / 1000; }
    // Keeps whole percents only.
    void setStrokeSpacing(float fraction);
    int getStrokeSpacingPct() const { return spacing / 10; }
    bool setStrokeSpacingPct(int percent) { return std::exchange(spacing, percent * 10) != percent * 10; }

    void fields(auto& io) {
        io(sizeByPressure, opacityByPressure, SPadding{2}, opacity, pressureGamma, spacing, denseBelow, substepBelow);
    }
    bool operator==(const SStrokeParam&) const = default;
};

} // namespace pictarelle
