#include "engine/core/drawing/checker.h"

#include "engine/core/vectorize.h"

namespace pictarelle {
namespace {

PICTARELLE_VECTORIZE void flattenRun(std::span<uint32_t> run, uint32_t background) {
    for (uint32_t& pixel : run) {
        uint32_t flat = background;
        plotNormal(flat, pixel, alphaOf(pixel));
        pixel = alphaOf(pixel) == 255 ? pixel : flat;
    }
}

void fillRun(std::span<uint32_t> run, uint32_t color) {
    std::ranges::fill(run, color);
}

// Cells are numbered by a division that truncates, so cell 0 reaches to both sides of the origin.
int64_t pixelsLeftInCell(int64_t offset, int side) {
    const int64_t cell = offset / side;
    return (cell < 0 ? cell * side + 1 : (cell + 1) * side) - offset;
}

// Calls paint(run, colour) for each run of pixels in one row and one cell.
template <class Paint>
bool forEachCellRun(TMTC& raster, SRect rect, SPoint origin, const SChecker& checker, Paint paint) {
    if (checker.cell.isEmpty() || !raster.clipRect(rect)) return false;
    for (int y = rect.top; y < rect.bottom(); ++y) {
        const int64_t cellRow = (int64_t{y} - origin.y) / checker.cell.height;
        for (int x = rect.left; x < rect.right();) {
            const int64_t offset = int64_t{x} - origin.x;
            const int length = std::min(saturateToInt(pixelsLeftInCell(offset, checker.cell.width)), rect.right() - x);
            const bool odd = (cellRow + offset / checker.cell.width) % 2 != 0;
            paint(raster.row(y, x, length), odd ? checker.oddColor : checker.evenColor);
            x += length;
        }
    }
    return true;
}

} // namespace

bool fillChecker(TMTC& raster, SRect rect, const SChecker& checker) {
    return raster.clipRect(rect) && forEachCellRun(raster, rect, rect.topLeft(), checker, fillRun);
}

bool fillCheckerAligned(TMTC& raster, SRect rect, const SChecker& checker) {
    return forEachCellRun(raster, rect, {}, checker, fillRun);
}

bool flattenOnChecker(TMTC& raster, SEdges area, SPoint origin, const SChecker& checker) {
    return raster.clipEdges(area) && forEachCellRun(raster, edgesToRect(area), origin, checker, flattenRun);
}

bool flattenOnColor(TMTC& raster, SEdges area, uint32_t color) {
    return raster.clipEdges(area) &&
           raster.forEachRow(edgesToRect(area), [color](std::span<uint32_t> run) { flattenRun(run, color); });
}

} // namespace pictarelle
