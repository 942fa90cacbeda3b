// Fills the ellipse inscribed in a rectangle.
#pragma once

#include "engine/paint/fill/ellipse.h"
#include "engine/paint/fill/fill_mngr.h"

namespace pictarelle {

// What the softness of an ellipse's edge is worked out from. The tools use FullRect; older recordings need ClippedRect,
// which differs for an ellipse that leaves the layer.
enum class eEllipseRule { ClippedRect, FullRect };

class CEllipseFiller : public CFillMngr {
public:
    CEllipseFiller(SSize layerSize, eEllipseRule rule) : CFillMngr(layerSize), m_rule(rule) {}

    // The pixels of both corners are inside the rectangle. False when the ellipse misses the layer or a corner is not
    // drawable.
    bool setRect(SPointF first, SPointF second);

private:
    int walkSpans(const SpanVisitor& visit) const override;
    float edgeSlope(int row) const;

    eEllipseRule m_rule;
    SEllipse m_ellipse;
    std::vector<SPointF> m_crossings;
    SRect m_slopeRect;
};

} // namespace pictarelle
