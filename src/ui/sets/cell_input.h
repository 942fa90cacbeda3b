// What the grids of all sets share: the meaning of the keys held during a click, its cursor, and the scroll bar.
#pragma once

#include <QCursor>

class QScrollBar;

namespace pictarelle {

class IFrame;
struct SItemGrid;

enum class eCellAction { None, Overwrite, Insert, Append, Delete, Pick };

// For a click on an item. The frame knows whether the Insert key is held.
eCellAction paletteModifierAction(Qt::KeyboardModifiers modifiers, const IFrame& frame);
QCursor paletteCursor(eCellAction action);

int scrollBarWidth();
// The bar's value is the top row. It is disabled when there is nothing to scroll, and emits no signal meanwhile.
void updateScrollBar(QScrollBar& bar, const SItemGrid& grid);

} // namespace pictarelle
