// Fills a closed polygon by the even-odd rule, sampling each row at its centre.
#pragma once

#include "engine/paint/fill/fill_mngr.h"

#include <span>

namespace pictarelle {

class CPolygonFiller : public CFillMngr {
public:
    using CFillMngr::CFillMngr;

    // Points that are not drawable are left out. False with fewer than three others, or when they miss the layer.
    bool setPoints(std::span<const SPointF> points);

private:
    int walkSpans(const SpanVisitor& visit) const override;

    std::vector<SPointF> m_vertices;
};

} // namespace pictarelle
