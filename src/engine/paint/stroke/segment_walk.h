// The walk along one segment of a stroke, a pixel of its longer axis at a time, that the dab stepper and the stroke
// manager share.
#pragma once

#include "engine/paint/stroke/stroke_point.h"

#include <optional>

namespace pictarelle {

// The pressure, held to 0..1, raised to the exponent.
float pressureThroughCurve(float pressure, float exponent);

// The steps from one dab to the next for that distance in pixels: at least 1.
int dabIntervalSteps(double distance);

// The rectangle of the edges, widened to even coordinates.
SRect evenRect(const SEdges& edges);

class CSegmentWalk {
public:
    // Nothing for a segment of length 0. The walk starts `lead` pixels right of and below `start`.
    static std::optional<CSegmentWalk> between(const SStrokePoint& start, const SStrokePoint& end, float lead);

    bool isAlongX() const { return m_alongX; }
    bool isDone() const { return m_stepsLeft == 0; }
    const SStrokePoint& point() const { return m_point; }

    void splitSteps(int parts);
    // Returns what the step adds to the stroke's travel.
    float advance();

private:
    SStrokePoint m_point;
    SStrokePoint m_step;
    int m_stepsLeft = 0;
    float m_travelPerStep = 0; // At full pressure; splitting the steps does not lessen it.
    bool m_alongX = false;
};

} // namespace pictarelle
