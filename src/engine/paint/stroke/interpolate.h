// The last points of a pen-method stroke, smoothed, from which the segment to draw is taken.
#pragma once

#include "engine/paint/stroke/stroke_point.h"

#include <array>
#include <cstdint>
#include <utility>

namespace pictarelle {

enum class eSmoothing : uint8_t { Raw, Smoothed };

class CInterpolate {
public:
    eSmoothing mode() const { return m_mode; }
    // Returns whether the mode changed.
    bool setMode(eSmoothing mode) { return std::exchange(m_mode, mode) != mode; }

    void begin();
    // The first point of a stroke loses its pressure.
    void push(const SStrokePoint& point);

    // Index 0..2, newest first.
    const SStrokePoint& getPoint(size_t index) const { return m_history.at(index); }
    const SStrokePoint& newest() const { return m_history[0]; }
    // A smoothed segment lags one point behind, so a stroke never reaches its last point.
    const SStrokePoint& segmentEnd() const { return m_history[m_mode == eSmoothing::Raw ? 0 : 1]; }
    const SStrokePoint& segmentStart() const { return m_history[m_mode == eSmoothing::Raw ? 1 : 2]; }

private:
    eSmoothing m_mode = eSmoothing::Smoothed;
    std::array<SStrokePoint, 3> m_history{};
    bool m_empty = true;
};

} // namespace pictarelle
