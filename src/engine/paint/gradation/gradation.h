// Spreads colour stops over the plane between a start and an end point: along a line, around the start, or outwards
// from it.
#pragma once

#include "engine/paint/gradation/grad_obj.h"

namespace pictarelle {

// Both in 16.16 pixels.
struct SGradPoints {
    SPoint start;
    SPoint end;
};

class CGradation {
public:
    // Linear from (0, 0) to (100, 0), without stops: every value is transparent until setStops().
    CGradation();
    CGradation(const CColorSlotGroup& stops, SPoint start, SPoint end);

    // Not owned, and read live: a change of the stops shows in the next value.
    void setStops(const CColorSlotGroup* stops) { m_stops = stops; }
    const CColorSlotGroup* stops() const { return m_stops; }

    // Refuses a shape, map or repeat type beyond its enumerators, and a count below 1. The own-settings flag is
    // dropped.
    bool setMode(const SGradRepeat& mode);
    const SGradRepeat& mode() const { return m_mode; }

    // In 16.16 pixels. The order of setMode() and setPoints() matters, and recordings rely on it: a radial gradation
    // is an ellipse if it is radial already when the points are set, and a circle otherwise.
    void setPoints(SPoint start, SPoint end);
    const SGradPoints& getPoints() const { return m_points; }
    bool pointsSetAsRadial() const { return m_pointsSetAsRadial; }

    // Red in the low byte, the opacity in the top byte.
    uint32_t valueAt(int x, int y) const;
    // The same values from (x, y) rightwards, but as pixels with the opacity for alpha.
    void readRow(int x, int y, std::span<uint32_t> pixels) const;
    // False when the rectangle misses the raster.
    bool fillRect(TMTC& target, SRect rect) const;

private:
    int positionAt(int x, int y) const;
    float gradShapeLinear(SPointF offset) const;
    float gradShapeAngular(SPointF offset) const;
    float gradShapeRadial(SPointF offset) const;
    const std::vector<uint32_t>& pixelTable() const;

    const CColorSlotGroup* m_stops = nullptr;
    SGradRepeat m_mode;
    float m_repeatLength = 1;
    SGradPoints m_points{};
    bool m_pointsSetAsRadial = false;
    SPointF m_start{};
    SPointF m_delta{};
    SPointF m_radii{};
    float m_lengthSquared = 0;
    float m_baseAngle = 0;

    // The pixel of every position, and the stops that it was made from.
    mutable std::vector<uint32_t> m_table;
    mutable CColorSlotGroup m_tableStops;
};

} // namespace pictarelle
