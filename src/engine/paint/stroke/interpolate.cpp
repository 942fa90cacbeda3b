/*
 * Keeps a stroke's last three points, newest first; begin() makes the next push() fill all three
 * alike.
 */
#include "engine/paint/stroke/interpolate.h"

namespace pictarelle {

void CInterpolate::begin() {
    m_history = {};
    m_empty = true;
}

void CInterpolate::push(const SStrokePoint& point) {
    if (std::exchange(m_empty, false)) {
        m_history.fill({point.x, point.y, 0});
        return;
    }
    m_history = {point, m_history[0], m_history[1]};
    // The mean stays in the history, so it also enters the next push's mean.
    if (m_mode == eSmoothing::Smoothed) m_history[1] = meanPoint(m_history[0], m_history[2]);
}

} // namespace pictarelle
