// The arithmetic of a set's items laid out in rows of equal cells, of which a few rows are in view.
#pragma once

#include "engine/core/geometry.h"

#include <optional>

namespace pictarelle {

// Points and rectangles are in pixels from the top-left corner of the first cell in view.
struct SItemGrid {
    SSize pitch{1, 1};
    int columns = 1;
    int rows = 1;
    int count = 0;
    // An empty row follows the items, for clicking or dropping into.
    bool spareRow = false;
    int topRow = 0;

    // Of the cells in view.
    SSize size() const { return {columns * pitch.width, rows * pitch.height}; }
    // As many whole cells as fit, but at least one.
    int columnsIn(int width) const;
    int rowsIn(int height) const;

    bool isLastRowFull() const { return count % columns == 0; }
    int totalRows() const;
    int maxTopRow() const;
    // Takes the nearest row that can be the top one. Both answer whether the top row changed.
    bool scrollToRow(int row);
    // Scrolls as little as brings the index into the first `wholeRows` rows in view.
    bool scrollToIndex(int index, int wholeRows);

    // The indices of the cells in view, whether they hold an item or not.
    int firstIndex() const { return topRow * columns; }
    int endIndex() const { return (topRow + rows) * columns; }
    // The index of the cell, item or not; nothing outside the cells in view.
    std::optional<int> cellAt(SPoint point) const;
    // -1 where there is no item.
    int indexAt(SPoint point) const;
    SRect cellOfIndex(int index) const;
};

} // namespace pictarelle
