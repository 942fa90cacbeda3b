// A layer with everything that the stroke engines need around it, which draws whole strokes as a picture would.
#pragma once

#include "engine/core/blocks/layer_blocks.h"
#include "engine/core/blocks/mask_blocks.h"
#include "engine/paint/gradation/gradation.h"
#include "engine/paint/paint_target.h"
#include "engine/paint/pen/pen_render.h"
#include "engine/paint/plot/plot_chain.h"
#include "engine/paint/stroke/stroke.h"
#include "engine/paint/stroke/stroke_mngr.h"
#include "engine/paint/tone/tone_mngr.h"

#include <vector>

namespace pictarelle {

class CPaintRig {
public:
    explicit CPaintRig(const TMTC& pixels);
    CPaintRig(const CPaintRig&) = delete;
    CPaintRig& operator=(const CPaintRig&) = delete;

    // Takes a built-in pen method with its shape.
    void useMethod(int index);
    void useShape(const CPenShapeObj& newShape);
    // Takes a pen type with its defaults.
    void usePenType(ePenType type, eEngineLevel level = eEngineLevel::DabStepper);

    void useMask(const TChannel& values, SPoint offset = {});
    void useTone(const TChannel& tile);
    // One colour everywhere; its alpha is the gradation's opacity.
    void useGradation(uint32_t pixel);

    // Returns the whole stroke's rectangle. The paint is left in `image`, and the layer as it was.
    SRect draw(const std::vector<SStrokePoint>& points);
    // Whether every segment of the last stroke changed pixels only inside the rectangle that it reported.
    bool keptToSegmentRects() const { return m_keptToSegmentRects; }

    TMTC image;
    TChannel coverage;
    CBlockVMTC layer;
    TStroke stroke{2};
    CPenRender render;
    CStrokeMngr strokes;
    SPaintTarget target;

private:
    SRect drawTo(const SStrokePoint& point, const CPlotChain& chain);

    CPenShapeObj m_shape;
    CBlockVCH m_mask;
    CToneMngr m_tones;
    CColorSlotGroup m_stops;
    CGradation m_gradation;
    bool m_keptToSegmentRects = true;
};

// Whether the two rasters are the same everywhere but in the rectangle.
template <class Raster> bool sameOutside(const SRect& rect, Raster first, const Raster& second) {
    first.copyRectFrom(second, rect.topLeft(), rect);
    return first == second;
}

} // namespace pictarelle
