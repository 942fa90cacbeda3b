/*
 * Stamps a repeating pattern of the tile's colours over the source's pixels. Squares take their
 * colour straight from the pixel's position. Triangles come from two soft-edged masks, one
 * pointing up and one down, which are drawn once and then stamped row by row from whichever strips
 * reach the row. Both shapes end in the same pixel stamp, which alone decides how locked alpha is
 * treated.
 */
#include "engine/filters/rendering/tiles.h"

#include "engine/core/blend/plots.h"
#include "engine/core/drawing/polygon.h"
#include "engine/filters/kernels/rows.h"

#include <algorithm>

namespace pictarelle {
namespace {

constexpr int kMaxTileWidth = 2048;

// Under locked alpha the opacity counts twice, as the coverage and as the colour's alpha; recordings rely on that.
void stampPixel(uint32_t& pixel, uint32_t color, uint8_t shape, bool lockAlpha) {
    // The smaller one limits the other: a colour with alpha 128 covers by 128 inside a shape, but
    // by 64 where the mask holds 64.
    const int coverage = std::min(shape, alphaOf(color));
    if (lockAlpha)
        plotColorKeepAlpha(pixel, color, coverage);
    else
        plotColorOver(pixel, color, coverage);
}

void stampSquares(const SFltContext& context, const SFltTile& tile) {
    const SPoint origin = context.filterRect.topLeft();
    plotPoints(context, eFilterPlot::Replace, [&](int x, int y) {
        // Squares on a rising diagonal share a number. With a width of 10, the pixel 25 right of
        // and 13 below the origin has number 2 + 1 = 3, the second of two colours.
        const int number = (x - origin.x) / tile.width + (y - origin.y) / tile.width;
        uint32_t pixel = context.source.at(x, y);
        stampPixel(pixel, tile.colors[number % tile.colorCount], 255, context.lockAlpha);
        return pixel;
    });
}

// Strips of triangles that point up and down in turn. They overlap by their soft edges, so the order of the stamps
// matters: strip by strip, from the left.
class CTriangleStrips {
public:
    CTriangleStrips(const SFltContext& context, const SFltTile& tile) : m_context(context), m_tile(tile) {
        const auto width = static_cast<float>(tile.width);
        const auto height = static_cast<float>(std::numbers::sqrt3 * tile.width / 2);
        // Must be set before the masks, whose size depends on it. Neighbouring triangles start
        // half a tile apart: a width of 100 gives cells of 50 by 86.
        m_cell = {tile.width / 2, std::max(1, truncToInt(height))};
        m_shapes[0] = makeTriangleMask({{{width / 2, 0}, {0, height}, {width, height}}});
        m_shapes[1] = makeTriangleMask({{{0, 0}, {width / 2, height}, {width, 0}}});
    }

    void stampRow(const SFilterRow& row) const {
        // The stamps blend into what is already there, so the row has to start as the source.
        std::ranges::copy(row.source, row.colors.begin());
        const SEdges& whole = m_context.filterRect;
        const int lastStrip = (whole.bottom - 1) / m_cell.height;
        const int y = row.y - whole.top + kMargin;
        // A mask is two rows taller than its strip, so earlier strips can reach this row too. With
        // cells 1 high, row 5 meets strips 3, 4 and 5.
        for (int strip = std::max(y / m_cell.height - 2 * kMargin, 0); strip <= std::min(y / m_cell.height, lastStrip);
             ++strip)
            if (y - strip * m_cell.height < m_shapes[0].height()) stampStrip(row, strip, y - strip * m_cell.height);
    }

private:
    static constexpr int kMargin = 1; // Around a triangle in its mask.

    TChannel makeTriangleMask(const std::array<SPointF, 3>& corners) const {
        TChannel mask = requireMemory(TChannel(2 * (m_cell.width + kMargin), m_cell.height + 2 * kMargin));
        std::array<SPoint, 3> points;
        std::ranges::transform(corners, points.begin(), [](SPointF corner) {
            return floatPointToInt(corner) + SPoint{kMargin, kMargin};
        });
        fillPolygonAA(mask, points);
        return mask;
    }

    void stampStrip(const SFilterRow& row, int strip, int shapeRow) const {
        // In the row's own coordinates.
        int left = m_context.filterRect.left - row.left - (1 + strip % 2) * m_cell.width - kMargin;
        // Odd strips start one cell further left, at -101 instead of -51 for cells of 50, so a
        // downward triangle lies below each upward one. Columns count from the filter rectangle,
        // which keeps shapes and colours independent of where the row begins.
        for (int column = 0; left < row.width(); ++column, left += m_cell.width) {
            const std::span<const uint8_t> shape = m_shapes[column % 2].row(shapeRow);
            const uint32_t color = m_tile.colors[column % m_tile.colorCount];
            for (int x = std::max(left, 0); x < std::min(left + static_cast<int>(shape.size()), row.width()); ++x)
                stampPixel(row.colors[x], color, shape[x - left], m_context.lockAlpha);
        }
    }

    // Both are only referred to, so they must outlive the strips.
    const SFltContext& m_context;
    const SFltTile& m_tile;
    SSize m_cell;
    std::array<TChannel, 2> m_shapes;
};

} // namespace

bool tileLayer(const SFltContext& context, const SFltTile& tile) {
    if (tile.width == 0) return true;
    if (!inRange(tile.colorCount, 1, static_cast<int>(tile.colors.size())) || !inRange(tile.width, 1, kMaxTileWidth))
        return false;
    if (tile.shape == eTileShape::Square) {
        stampSquares(context, tile);
        return true;
    }
    // A width of 1 would make cells 0 wide, and the walk along a strip would never advance.
    if (tile.shape != eTileShape::Triangle || tile.width < 2) return false;
    const CTriangleStrips strips(context, tile);
    plotRows(context, eFilterPlot::Replace, [&](const SFilterRow& row) { strips.stampRow(row); });
    return true;
}

} // namespace pictarelle
