// Filled shapes with anti-aliased edges, painted into a layer's pixels or written into a coverage channel. A filler is
// given its shape first, so that the picture can learn its bounds before anything is drawn.
#pragma once

#include "engine/core/geometry.h"

#include <functional>

namespace pictarelle {

class CPlotChain;
class TChannel;
class TMTC;
class TStroke;
struct SPaintTarget;

// What a shape covers of one row.
struct SFillSpan {
    int row = 0;
    float left = 0;
    float right = 0;
    // Below 1 where the shape begins or ends within the row.
    float rowCoverage = 1;
    // How far each edge moves from row to row. One that moves more than a pixel fades in over several.
    float leftSlope = 0;
    float rightSlope = 0;
};

// The base of the three fillers. Coordinates are pixels of the layer's image. A fill answers how many rows it went
// through, which is positive unless it drew nothing.
class CFillMngr {
public:
    explicit CFillMngr(SSize layerSize) : m_layerSize(layerSize) {}
    virtual ~CFillMngr() = default;

    // No fill changes anything outside it. Empty without a shape that meets the layer.
    const SRect& getBounds() const { return m_bounds; }

    // Into the target's working image, with the stroke's colour and opacity and the chain that setupStrokePlot() gives.
    int fill(TStroke& stroke, const SPaintTarget& target) const;
    int fill(TMTC& image, const CPlotChain& chain, uint32_t color, float opacity) const;
    // Never lowers a byte, and knows nothing of masks and tones.
    int fill(TChannel& channel, uint8_t value, float opacity) const;

protected:
    using SpanVisitor = std::function<void(const SFillSpan&)>;

    SSize layerSize() const { return m_layerSize; }
    // Clips the shape's box to the layer and takes the bounds from it; false when nothing is left.
    bool setBox(SEdgesF& box);
    void clearShape() { m_bounds = {}; }

private:
    // Called only with a shape.
    virtual int walkSpans(const SpanVisitor& visit) const = 0;
    template <class Level, class Write> int writeRows(float opacity, Level innerLevel, Write write) const;

    SSize m_layerSize;
    SRect m_bounds;
};

class CRectFiller : public CFillMngr {
public:
    using CFillMngr::CFillMngr;

    // The pixels of both corners are inside. False when the rectangle misses the layer or a corner is not drawable.
    bool setRect(SPointF first, SPointF second);

private:
    int walkSpans(const SpanVisitor& visit) const override;

    SEdgesF m_box;
};

} // namespace pictarelle
