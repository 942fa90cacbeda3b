// The marching ants: the edge pixels of a mask, collected once and drawn again and again with a moving dash pattern.
#pragma once

#include "engine/core/geometry.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace pictarelle {

class CMaskData;

// How the canvas appears in a window.
struct SAntsView {
    std::function<SPoint(SPoint)> canvasToWindow;
    SRect clip; // An edge pixel whose start lies outside is left out.
    float zoom = 1;
    float sin = 0, cos = 1;
};

// Sets one window pixel to kOpaqueBlack or kOpaqueWhite. The point may lie a few pixels outside the clip.
using TAntsPlot = std::function<void(SPoint point, uint32_t color)>;

class CAntPoints {
public:
    // In canvas coordinates. A right or bottom point is the first one past the selected pixels.
    struct SOutline {
        std::vector<SPoint> left, right, top, bottom;
    };

    // Traces the pixels that are not zero in an area of the canvas. False when there are none, or memory is short.
    bool build(const CMaskData& mask, SEdges area);
    // Also drops the offset.
    void clear();
    bool hasPoints() const { return !m_outline.left.empty(); }
    const SOutline& outline() const { return m_outline; }

    bool draw(const SAntsView& view, const TAntsPlot& plot) const;
    void stepPattern();
    // The pattern runs along the window's diagonals: every pixel of one phase has the same colour in a step. So a
    // window that keeps the pixels that draw() gave it can step the pattern without drawing them again.
    static constexpr int kPhases = 8;
    static int phaseOf(SPoint pixel) { return (pixel.x + pixel.y) & (kPhases - 1); }
    uint32_t phaseColor(int phase) const;
    // Changes whenever the outline does.
    uint64_t revision() const { return m_revision; }

    SPoint offset; // Added to every point in window pixels.

private:
    SOutline m_outline;
    uint64_t m_revision = 0;
    uint8_t m_pattern = 0xCC; // A bit for each of eight diagonals; a set bit is black.
};

} // namespace pictarelle
