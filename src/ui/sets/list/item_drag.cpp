/*
 * Tracks the widget under the pointer, tells a target when the drag leaves it, and asks the
 * present one whether it would take the item.
 */
#include "ui/sets/list/item_drag.h"

#include "ui/sets/list/tool_list_view.h"

namespace pictarelle {

bool CItemDrag::moveTo(QPoint point) {
    const QWidget& window = *m_source.window();
    QWidget* under = window.childAt(window.mapFromGlobal(point));
    if (under != m_target) leaveTarget();
    m_target = under;
    return target() && target()->dragOver(m_source, under->mapFromGlobal(point));
}

void CItemDrag::finish(QPoint point) {
    const bool isTaken = moveTo(point);
    QWidget* widget = m_target;
    IItemDropTarget* receiver = target();
    // Clears m_target, which is why widget and receiver are read first; dragLeft() thus reaches
    // the target before drop().
    leaveTarget();
    if (isTaken) receiver->drop(m_source, widget->mapFromGlobal(point));
}

void CItemDrag::leaveTarget() {
    if (target()) target()->dragLeft();
    m_target = nullptr;
}

} // namespace pictarelle
