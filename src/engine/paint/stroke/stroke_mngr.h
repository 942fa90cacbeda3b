// The pen-method engine's stroke: turns points with pressure into dabs of the renderer and keeps the rectangles that
// they dirtied. Points and rectangles are in canvas coordinates.
#pragma once

#include "engine/core/geometry.h"
#include "engine/paint/stroke/interpolate.h"
#include "engine/paint/stroke/stroke_param.h"

#include <cstdint>
#include <optional>

namespace pictarelle {

class CPenRender;
class CPlotChain;
class TStroke;
struct SPaintTarget;

// One stroke is beginStroke and firstPoint, then pushPoint and drawSegment for each further point, then clearChannel
// and finishStroke. The manager keeps no pointer to what it is handed.
class CStrokeMngr {
public:
    eSmoothing getSmoothing() const { return m_interp.mode(); }
    bool setSmoothing(eSmoothing mode) { return m_interp.setMode(mode); }
    const SStrokeParam& getParams() const { return m_params; }
    void setParams(const SStrokeParam& params) { m_params = params; }

    // The parameters take the stroke's opacity, and the renderer its colours.
    void applyStrokeState(const TStroke& stroke, CPenRender& render);

    void beginStroke();
    // Draws nothing. The renderer takes the target's pen shape, but keeps its own size, profile and alias threshold.
    void firstPoint(const SStrokePoint& point, TStroke& stroke, CPenRender& render, const SPaintTarget& target);
    void pushPoint(const SStrokePoint& point);
    const SStrokePoint& getLastPoint() const { return m_interp.newest(); }
    // Returns the number of dabs that fell.
    int drawSegment(TStroke& stroke, CPenRender& render, const SPaintTarget& target, const CPlotChain& chain);

    // Both are widened to even coordinates.
    SRect getSegmentRect() const;
    SRect getStrokeRect() const;

    // Clears the target's coverage in a rectangle of the working image, or all of it. Unless forced, only a pencil
    // does.
    static void clearChannel(const CPenRender& render, const SPaintTarget& target, const std::optional<SRect>& rect,
                             bool force = false);
    static void finishStroke(CPenRender& render);

private:
    struct SJob;

    void renderDab(const SJob& job, SPointF at, float size, float pressure) const;
    void addDirtyRect(SPoint center, SSize halfSize, bool restart);

    SStrokeParam m_params;
    CInterpolate m_interp;
    SEdges m_segRect{};
    SEdges m_strokeRect{};
    int64_t m_stepCount = 0;
    bool m_hasDab = false;
    bool m_pointIgnored = false;
};

} // namespace pictarelle
