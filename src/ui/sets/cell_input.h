// What the grids of all sets share: the meaning of the keys held during a click, its cursor, and the scroll bar.
#pragma once

#include <QCursor>

class QScrollBar;
class QWheelEvent;

namespace pictarelle {

class IFrame;
struct SItemGrid;

enum class eCellAction { None, Overwrite, Insert, Append, Delete, Pick };

// For a click on an item. The frame knows whether the Insert key is held.
eCellAction paletteModifierAction(Qt::KeyboardModifiers modifiers, const IFrame& frame);
QCursor paletteCursor(eCellAction action);

// Turns wheel events into whole notches, also when a touchpad sends them in small pieces.
class CWheelNotches {
public:
    // Positive towards the end of a list.
    int take(const QWheelEvent& event);

private:
    int m_remainder = 0;
};

int scrollBarWidth();
// The bar's value is the top row. It is disabled when there is nothing to scroll, and emits no signal meanwhile.
void updateScrollBar(QScrollBar& bar, const SItemGrid& grid);

} // namespace pictarelle
