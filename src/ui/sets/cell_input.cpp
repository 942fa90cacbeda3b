/*
 * Turns held keys into a cell action and the action into a cursor, gathers wheel movement into
 * notches, and copies a grid's scroll state to its bar.
 */
#include "ui/sets/cell_input.h"

#include "engine/workspace/sets/item_grid.h"
#include "ui/controls/frame.h"
#include "ui/controls/look/cursors.h"

#include <QApplication>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

namespace pictarelle {

eCellAction paletteModifierAction(Qt::KeyboardModifiers modifiers, const IFrame& frame) {
    const bool control = modifiers.testFlag(Qt::ControlModifier);
    // Shift decides first: with Control it inserts, and the Insert key counts only without it.
    if (modifiers.testFlag(Qt::ShiftModifier)) return control ? eCellAction::Insert : eCellAction::Overwrite;
    if (frame.isKeyDown(Qt::Key_Insert)) return eCellAction::Insert;
    return control ? eCellAction::Delete : eCellAction::Pick;
}

QCursor paletteCursor(eCellAction action) {
    switch (action) {
    case eCellAction::Overwrite: return programCursor(eCursor::Put);
    case eCellAction::Insert:
    case eCellAction::Append: return programCursor(eCursor::PutPlus);
    case eCellAction::Delete: return programCursor(eCursor::X);
    case eCellAction::Pick: return programCursor(eCursor::Spuit);
    case eCellAction::None: break;
    }
    return Qt::ArrowCursor;
}

int CWheelNotches::take(const QWheelEvent& event) {
    // Qt's sign is turned round and the rest is kept: at 120 units a notch, three deltas of -50
    // give 0, 0 and 1, and leave 30.
    m_remainder -= event.angleDelta().y();
    const int notches = m_remainder / QWheelEvent::DefaultDeltasPerStep;
    m_remainder %= QWheelEvent::DefaultDeltasPerStep;
    return notches;
}

int scrollBarWidth() {
    return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

void updateScrollBar(QScrollBar& bar, const SItemGrid& grid) {
    const QSignalBlocker quiet(bar);
    // The range must precede the value, which setValue() clamps to it.
    bar.setRange(0, grid.maxTopRow());
    bar.setPageStep(grid.rows);
    bar.setValue(grid.topRow);
    bar.setEnabled(grid.maxTopRow() > 0);
}

} // namespace pictarelle
