// Decides which points of the mouse, the stylus or a shape reach the picture's stroke.
#pragma once

#include "engine/paint/stroke/stroke_point.h"

namespace pictarelle {

class TPaper;

// Points are the canvas's.
class CStrokeInput {
public:
    explicit CStrokeInput(TPaper& paper) : m_paper(paper) {}

    // Begins a stroke on the current layer, or continues it.
    void strokePoint(SPointF point, float pressure);
    // These two do nothing unless a stroke was begun here: that of a playback is not theirs to end.
    void strokeEnd(SPointF point);
    void endAtLastPoint() { strokeEnd(m_lastPoint.position()); }
    bool isOpen() const;

private:
    bool isTooNear(SPointF point) const;
    void drawOneDab();

    TPaper& m_paper;
    bool m_begun = false;
    SStrokePoint m_lastPoint;
};

} // namespace pictarelle
