/*
 * Breaks the line between two stroke points into steps of at most one pixel along its longer axis.
 * between sets the step and the count, splitSteps can refine both before the walk begins, and
 * advance moves the point until the count reaches 0.
 */
#include "engine/paint/stroke/segment_walk.h"

namespace pictarelle {

float pressureThroughCurve(float pressure, float exponent) {
    return clampFloat(static_cast<float>(std::pow(double{clampFloat(pressure, 0, 1)}, double{exponent})), 0, 1);
}

int dabIntervalSteps(double distance) {
    return std::max(ceilToInt(distance), 1);
}

SRect evenRect(const SEdges& edges) {
    return edgesToRect(alignEdges(edges, 2));
}

std::optional<CSegmentWalk> CSegmentWalk::between(const SStrokePoint& start, const SStrokePoint& end, float lead) {
    const SStrokePoint whole{end.x - start.x, end.y - start.y, end.pressure - start.pressure};
    const float length = std::max(std::abs(whole.x), std::abs(whole.y));
    if (length == 0) return std::nullopt;

    CSegmentWalk walk;
    walk.m_point = {start.x + lead, start.y + lead, start.pressure};
    walk.m_step = length < 1 ? whole : whole.dividedBy(length);
    // A fraction rounds up, so the walk can pass the end: a length of 2.5 gives three steps of 1.
    // Below length 1 the whole segment is one step.
    walk.m_stepsLeft = ceilToInt(length);
    walk.m_travelPerStep = 4 * hypotFloat(whole.x, whole.y) / length;
    walk.m_alongX = std::abs(whole.x) >= std::abs(whole.y);
    return walk;
}

void CSegmentWalk::splitSteps(int parts) {
    m_stepsLeft *= parts;
    m_step = m_step.dividedBy(static_cast<float>(parts));
}

float CSegmentWalk::advance() {
    m_point = {m_point.x + m_step.x, m_point.y + m_step.y, clampFloat(m_point.pressure + m_step.pressure, 0, 1)};
    --m_stepsLeft;
    return m_travelPerStep * m_point.pressure;
}

} // namespace pictarelle
