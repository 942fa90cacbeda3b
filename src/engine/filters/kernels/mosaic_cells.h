// The cells of both mosaics: squares on a grid from the layer's origin, whose colours are found a row of cells at a
// time.
#pragma once

#include "engine/core/geometry.h"

#include <functional>
#include <optional>
#include <vector>

namespace pictarelle {

inline constexpr int kMaxMosaicCell = 1024;

class CMosaicCells {
public:
    using TColorOf = std::function<std::optional<uint32_t>(const SEdges& cell)>;

    CMosaicCells(const SEdges& workRect, int side, TColorOf colorOf)
        : m_side(side), m_firstColumn(workRect.left / side), m_colorOf(std::move(colorOf)),
          m_colors((workRect.right - 1) / side - m_firstColumn + 1) {}

    SEdges cellAt(int x, int y) const { return edgesFromPointSize({x - x % m_side, y - y % m_side}, {m_side, m_side}); }

    // For points of the work rectangle; quick while they come row by row.
    std::optional<uint32_t> colorAt(int x, int y) {
        if (y / m_side != m_row) {
            m_row = y / m_side;
            int column = m_firstColumn;
            for (std::optional<uint32_t>& color : m_colors) color = m_colorOf(cellAt(column++ * m_side, y));
        }
        return m_colors[x / m_side - m_firstColumn];
    }

private:
    int m_side;
    int m_firstColumn;
    int m_row = -1;
    TColorOf m_colorOf;
    std::vector<std::optional<uint32_t>> m_colors;
};

} // namespace pictarelle
