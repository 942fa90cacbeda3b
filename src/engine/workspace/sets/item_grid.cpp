/*
 * Converts between item indices, rows and pixels for a grid that scrolls by whole rows. Both
 * scroll methods store topRow through the clamp in scrollToRow().
 */
#include "engine/workspace/sets/item_grid.h"

#include <algorithm>
#include <utility>

namespace pictarelle {

int SItemGrid::columnsIn(int width) const {
    return std::max(width / pitch.width, 1);
}

int SItemGrid::rowsIn(int height) const {
    return std::max(height / pitch.height, 1);
}

// Rounds up: 10 items in 4 columns give (10 + 3) / 4 = 3 rows, or 4 with the spare row.
int SItemGrid::totalRows() const {
    return (count + columns - 1) / columns + (spareRow ? 1 : 0);
}

int SItemGrid::maxTopRow() const {
    return std::max(totalRows() - rows, 0);
}

bool SItemGrid::scrollToRow(int row) {
    row = std::clamp(row, 0, maxTopRow());
    return std::exchange(topRow, row) != row;
}

bool SItemGrid::scrollToIndex(int index, int wholeRows) {
    // An invalid index still clamps topRow again, in case count has shrunk.
    if (index < 0 || index >= count) return scrollToRow(topRow);
    const int row = index / columns;
    // With topRow 0, row 5 and wholeRows 3 the range is 3 to 5, so the top row becomes 3.
    return scrollToRow(std::clamp(topRow, row + 1 - std::max(wholeRows, 1), row));
}

std::optional<int> SItemGrid::cellAt(SPoint point) const {
    if (!rectContains(rectFromSize(size()), point)) return std::nullopt;
    return firstIndex() + point.y / pitch.height * columns + point.x / pitch.width;
}

int SItemGrid::indexAt(SPoint point) const {
    const std::optional<int> cell = cellAt(point);
    return cell && *cell < count ? *cell : -1;
}

SRect SItemGrid::cellOfIndex(int index) const {
    return {index % columns * pitch.width, (index / columns - topRow) * pitch.height, pitch.width, pitch.height};
}

} // namespace pictarelle
