// The mouse and the keyboard in a set list view, and the dragging of its items.
#include "engine/workspace/workspace.h"
#include "engine/workspace/workspace_prompts.h"
#include "ui/controls/frame.h"
#include "ui/controls/hints.h"
#include "ui/sets/list/tool_list_view.h"
#include "ui/sets/rename_dialog.h"

#include <QApplication>
#include <QMouseEvent>

namespace pictarelle {
namespace {

constexpr int kMaxNameLength = 100;
// Milliseconds between the steps of scrolling during a drag: at the view's edge, and one row away from it.
constexpr int kFastestScroll = 20, kSlowestScroll = 500;

} // namespace

// A click on the current item and a selection that the model refuses end the same way: the current
// item is scrolled into view, and the pick is still announced. No range check is made here. Left
// on item 0 passes -1 and End on an empty list passes -1 too, so it is left to selectItem to
// refuse them.
void CToolListView::pickItem(int index) {
    if (index == m_model->curIndex() || !m_model->selectItem(index)) ensureVisible(m_model->curIndex());
    emit itemPicked();
}

void CToolListView::mousePressEvent(QMouseEvent* event) {
    setFocus();
    m_pointer = event->pos();
    if (event->button() != Qt::LeftButton || !innerRect().contains(m_pointer)) return;
    // A drag can start only from a recorded press, so a press outside the inner rectangle or with
    // another button cannot lead to one. It is recorded before the branches below because
    // mouseDownOffItem may take it back.
    m_pressPoint = m_pointer;
    const int index = itemAtPoint(m_pointer);
    if (index >= 0)
        mouseDownOnItem(index, event->modifiers());
    else
        mouseDownOffItem();
    updateCursor(event->modifiers());
}

// Both keys together are tested before Ctrl alone, which would otherwise turn a copy into a
// deletion. Where editing is off, the modifiers are ignored and a press just picks.
void CToolListView::mouseDownOnItem(int index, Qt::KeyboardModifiers modifiers) {
    const bool control = modifiers.testFlag(Qt::ControlModifier), shift = modifiers.testFlag(Qt::ShiftModifier);
    if (!m_editable || (!control && !shift))
        pickItem(index);
    else if (control && shift)
        m_model->insertCopyOfCurrent(index);
    else if (control)
        m_model->deleteItem(index);
    else
        m_model->overwriteWithCurrent(index);
}

void CToolListView::mouseDownOffItem() {
    // The order matters: duplicateCurrent is reached, and changes the set, only when the view is
    // editable and the current item movable. The warning is thus for a duplication that was tried
    // and failed.
    if (!m_editable || !m_model->isMovable(m_model->curIndex()) || m_model->duplicateCurrent()) return;
    // Forgotten before the warning is shown, so that mouse moves after it cannot start a drag from
    // this press.
    m_pressPoint.reset();
    m_model->workspace().prompts().showWarning(kOperationFailed);
}

// Qt sends this event in place of the second press. Whatever does not rename is therefore handled
// as a press, so that quick clicks with Ctrl or Shift each have their effect.
void CToolListView::mouseDoubleClickEvent(QMouseEvent* event) {
    const bool renames = m_editable && m_options.canRename && event->button() == Qt::LeftButton &&
                         !(event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier));
    // The first press of the pair has already gone through pickItem, which is why the current item
    // is renamed.
    if (renames && itemAtPoint(event->pos()) >= 0)
        renameCurrent();
    else
        mousePressEvent(event);
}

void CToolListView::renameCurrent() {
    const int index = m_model->curIndex();
    if (!m_model->isMovable(index)) return;
    if (auto name = askRename(m_frame, *this, m_model->itemName(index), {.maxLength = kMaxNameLength}))
        m_model->setItemName(index, std::move(*name));
}

void CToolListView::mouseMoveEvent(QMouseEvent* event) {
    if (!m_editable) return;
    m_pointer = event->pos();
    // Comes first so that the move that starts a drag also gives the drag its first position and
    // cursor.
    dragIfMoved(*event);
    if (m_drag)
        setCursor(m_drag->moveTo(mapToGlobal(event->pos())) ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
    else
        updateCursor(event->modifiers());
    updateHint();
}

void CToolListView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // The drag is taken out of m_drag before it finishes, and updateCursor below does nothing
    // while m_drag is set.
    if (const std::unique_ptr<CItemDrag> drag = endDrag()) drag->finish(mapToGlobal(event->pos()));
    updateCursor(event->modifiers());
}

void CToolListView::wheelEvent(QWheelEvent* event) {
    scrollToRow(m_grid.topRow + m_wheel.take(*event) * QApplication::wheelScrollLines());
}

void CToolListView::keyPressEvent(QKeyEvent* event) {
    const int current = m_model->curIndex(), columns = m_grid.columns;
    switch (event->key()) {
    // The page keys move the view and leave the current item alone; the other movement keys change
    // the current item. With 5 columns and item 7 current, Up asks for item 2 and Down for item
    // 12.
    case Qt::Key_PageUp: return scrollToRow(m_grid.topRow - m_grid.rows);
    case Qt::Key_PageDown: return scrollToRow(m_grid.topRow + m_grid.rows);
    case Qt::Key_Home: return pickItem(0);
    case Qt::Key_End: return pickItem(m_model->count() - 1);
    case Qt::Key_Left: return pickItem(current - 1);
    case Qt::Key_Right: return pickItem(current + 1);
    case Qt::Key_Up: return pickItem(current - columns);
    case Qt::Key_Down: return pickItem(current + columns);
    case Qt::Key_Escape:
        // Without a drag, Escape falls through to ignore(), which lets the parent widget have it.
        if (!m_drag) break;
        endDrag();
        return updateCursor(event->modifiers());
    }
    event->ignore();
}

void CToolListView::updateCursor(Qt::KeyboardModifiers modifiers) {
    // During a drag the cursor tells whether the drop would be taken, and mouseMoveEvent sets it.
    if (m_drag) return;
    eCellAction action = eCellAction::None;
    if (m_editable && innerRect().contains(m_pointer)) {
        // A press beside the items duplicates the current one, so an empty list offers no append.
        const bool appends = m_model->count() > 0 && itemAtPoint(m_pointer) < 0;
        action = appends ? eCellAction::Append : paletteModifierAction(modifiers, m_frame);
    }
    setCursor(paletteCursor(action == eCellAction::Pick ? eCellAction::None : action));
}

void CToolListView::updateHint() {
    const int index = m_drag ? -1 : itemAtPoint(m_pointer);
    setHint(*this, index < 0 ? QString() : toolTipOnly(itemHint(index)));
}

void CToolListView::dragIfMoved(const QMouseEvent& event) {
    if (m_drag || !m_pressPoint || !event.buttons().testFlag(Qt::LeftButton) || m_model->curIndex() < 0) return;
    const QPoint way = event.pos() - *m_pressPoint;
    // The longer of the two axes counts, not their sum. With a start distance of 10, a way of (6,
    // 9) is still a click and (3, 10) is a drag.
    if (std::max(std::abs(way.x()), std::abs(way.y())) < QApplication::startDragDistance()) return;
    m_drag = std::make_unique<CItemDrag>(*this);
    emit draggingChanged();
}

std::unique_ptr<CItemDrag> CToolListView::endDrag() {
    // Reset even when no drag was running, so that the next drag needs a new press.
    m_pressPoint.reset();
    std::unique_ptr<CItemDrag> drag = std::move(m_drag);
    // By now m_drag is empty, so whoever handles the signal finds the drag over.
    if (drag) emit draggingChanged();
    return drag;
}

bool CToolListView::takesDrop(const CToolListView& source, QPoint point) const {
    return m_editable && innerRect().contains(point) && !m_model->isPinned(itemAtPoint(point)) &&
           source.model().canCopyCurrentTo(*m_model, gapAtPoint(point));
}

bool CToolListView::dragOver(CToolListView& source, QPoint point) {
    m_pointer = point;
    m_dragSource = &source;
    // A running timer is left alone; restarting it at each mouse move would put off the next step
    // for as long as the mouse moves.
    if (!m_scrollTimer.isActive()) m_scrollTimer.start(kSlowestScroll);
    update();
    return takesDrop(source, point);
}

void CToolListView::dragLeft() {
    m_dragSource = nullptr;
    m_scrollTimer.stop();
    update();
}

void CToolListView::drop(CToolListView& source, QPoint point) {
    setFocus();
    if (&source == this)
        m_model->moveCurrentTo(gapAtPoint(point));
    else
        source.model().copyCurrentTo(*m_model, gapAtPoint(point));
}

std::optional<int> CToolListView::markedGap() const {
    if (!m_dragSource || !takesDrop(*m_dragSource, m_pointer)) return std::nullopt;
    const int gap = gapAtPoint(m_pointer), current = m_model->curIndex();
    // Both gaps beside the current item leave it where it is: item 3 dropped in gap 3 or 4 stays
    // item 3. For an item from another view they are real places.
    if (m_dragSource == this && (gap == current || gap == current + 1)) return std::nullopt;
    return gap;
}

void CToolListView::autoScroll() {
    const int row = m_grid.pitch.height;
    const int fromTop = m_pointer.y() - innerRect().top(), fromBottom = innerRect().height() - fromTop;
    if (fromTop >= row && fromBottom >= row) return;
    scrollToRow(m_grid.topRow + (fromTop < row ? -1 : 1));
    // Above or below the view the distance counts as 0, the fastest. With rows 49 high, distance 0
    // gives 20 ms, 24 gives 260 and 48 gives 500.
    const int distance = std::max(fromTop < row ? fromTop : fromBottom, 0);
    m_scrollTimer.start(kFastestScroll + distance * (kSlowestScroll - kFastestScroll) / (row - 1));
}

} // namespace pictarelle
