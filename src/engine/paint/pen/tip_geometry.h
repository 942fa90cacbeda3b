// The geometry of round and elliptic tips, in pixels from the tip's centre. It is single precision on purpose: the
// levels of a tip, and with them recorded strokes, depend on its rounding.
#pragma once

#include "engine/core/geometry.h"

#include <optional>

namespace pictarelle {

inline float fixToSingle(int value) {
    return static_cast<float>(fixToFloat(value));
}

// A value that is not negative, held to at most 1, as 16.16.
inline int toUnitFix(float value) {
    return floatToFix(std::min(value, 1.0f));
}

// The share, 0..1, that a disk covers of the pixel centred at `offset`, whose length is `distance`.
float diskRimCoverage(SPointF offset, float distance, float radius);

inline float diskCoverage(SPointF offset, float distance, float radius) {
    constexpr float kPixelReach = 0.75f; // No part of a pixel is this far from its centre.
    if (std::abs(radius - distance) < kPixelReach) return diskRimCoverage(offset, distance, radius);
    return distance < radius ? 1 : 0;
}

// The axes of a turned and flattened tip.
class CTipFrame {
public:
    CTipFrame() = default;
    CTipFrame(int aspectPct, int degrees);

    float sine() const { return m_sine; }
    float cosine() const { return m_cosine; }
    float aspectPct() const { return m_aspectPct; }

    // Where a 16.16 offset would lie on the tip if that were round and upright.
    SPointF toTip(SPoint offset) const {
        const int along = fixMul(offset.x, m_fixCosine) - fixMul(offset.y, m_fixSine);
        const int across = fixMul(offset.x, m_fixSine) + fixMul(offset.y, m_fixCosine);
        return {fixToSingle(along), fixToSingle(across) * m_stretch};
    }

private:
    float m_aspectPct = 100;
    float m_stretch = 1;
    float m_sine = 0;
    float m_cosine = 1;
    int m_fixSine = 0;
    int m_fixCosine = kFixOne;
};

struct SChord {
    float from;
    float to;
};

// The outline a * x^2 + b * x * y + c * y^2 = d.
class CTipEllipse {
public:
    CTipEllipse(float radius, const CTipFrame& frame);

    // The same outline with x and y exchanged.
    CTipEllipse transposed() const;
    float halfWidth() const { return transposed().halfHeight(); }
    float halfHeight() const;
    // Nothing when the line at that height misses the ellipse.
    std::optional<SChord> chordAt(float y) const;

private:
    float m_a;
    float m_b;
    float m_c;
    float m_d;
};

} // namespace pictarelle
