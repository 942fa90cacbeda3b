/*
 * Paints checkerboards and blends translucent pixels onto them. The public functions differ in
 * where the pattern starts and in the row painter they pass to paintRows, which builds two pattern
 * rows once and picks one of them for each raster row.
 */
#include "engine/core/drawing/checker.h"

#include "engine/core/vectorize.h"

#include <vector>

namespace pictarelle {
namespace {

PICTARELLE_VECTORIZE void flattenRow(std::span<uint32_t> row, std::span<const uint32_t> background) {
    for (size_t x = 0; x < row.size(); ++x) {
        const uint32_t pixel = row[x];
        uint32_t flat = background[x];
        plotNormal(flat, pixel, alphaOf(pixel));
        row[x] = alphaOf(pixel) == 255 ? pixel : flat;
    }
}

void copyRow(std::span<uint32_t> row, std::span<const uint32_t> background) {
    std::ranges::copy(background, row.begin());
}

// The division truncates, so cell 0 reaches to both sides of the origin.
bool isOddCell(int position, int origin, int side) {
    // With side 8 and origin 0, positions -7 to 7 are even, while 8 and -8 are odd. A negative odd
    // cell leaves -1, hence the test against 0 and not 1.
    return (int64_t{position} - origin) / side % 2 != 0;
}

// Calls paint(row of the raster, the same row of the checkerboard) for each row of the rectangle.
template <class Paint> bool paintRows(TMTC& raster, SRect rect, SPoint origin, const SChecker& checker, Paint paint) {
    // An empty cell must be refused before isOddCell divides by its sides.
    if (checker.cell.isEmpty() || !raster.clipRect(rect)) return false;
    std::vector<uint32_t> evenRow(rect.width, checker.evenColor);
    std::vector<uint32_t> oddRow(rect.width, checker.oddColor);
    // The rows stay complementary: cells 2 wide give E E O O in one and O O E E in the other.
    for (int x = 0; x < rect.width; ++x)
        if (isOddCell(rect.left + x, origin.x, checker.cell.width)) std::swap(evenRow[x], oddRow[x]);
    for (int y = rect.top; y < rect.bottom(); ++y)
        paint(raster.row(y, rect.left, rect.width), isOddCell(y, origin.y, checker.cell.height) ? oddRow : evenRow);
    return true;
}

} // namespace

bool fillChecker(TMTC& raster, SRect rect, const SChecker& checker) {
    // Clipping comes first because the origin is the corner of what is left.
    return raster.clipRect(rect) && paintRows(raster, rect, rect.topLeft(), checker, copyRow);
}

bool fillCheckerAligned(TMTC& raster, SRect rect, const SChecker& checker) {
    return paintRows(raster, rect, {}, checker, copyRow);
}

bool flattenOnChecker(TMTC& raster, SEdges area, SPoint origin, const SChecker& checker) {
    return raster.clipEdges(area) && paintRows(raster, edgesToRect(area), origin, checker, flattenRow);
}

bool flattenOnColor(TMTC& raster, SEdges area, uint32_t color) {
    // One cell spans the raster and both colours are equal, so no pattern shows.
    return flattenOnChecker(raster, area, {}, {.cell = raster.size(), .evenColor = color, .oddColor = color});
}

} // namespace pictarelle
