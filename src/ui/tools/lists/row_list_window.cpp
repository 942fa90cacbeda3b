/*
 * Supplies what the layer and selection windows have in common: menus filled by action name, a
 * column of header, list and status line, and the routing of Escape and the wheel to the list. A
 * derived window has to call setParts() before any of this reaches the list, as there is none
 * until then.
 */
#include "ui/tools/lists/row_list_window.h"

#include "engine/workspace/settings/app_profile.h"
#include "engine/workspace/workspace.h"
#include "ui/controls/frame.h"
#include "ui/controls/windows/tool_frame.h"
#include "ui/tools/lists/row_list.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QVBoxLayout>

namespace pictarelle {

TRowListWindow::TRowListWindow(eToolWindow id, IFrame& frame)
    : TToolWindow(id, frame.mainWidget(), frame.workspace().profile().place(id)), m_frame(frame),
      m_status(new QLabel(this)) {
    constexpr int kStatusHeight = 19, kStatusIndent = 3;
    setSizeable(true);
    m_status->setTextFormat(Qt::PlainText);
    m_status->setIndent(kStatusIndent);
    m_status->setFixedHeight(kStatusHeight);
    // The width of the text is ignored, so a long message cannot widen the window.
    m_status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void TRowListWindow::fillMenu(QMenu& menu, std::initializer_list<std::string_view> actions) const {
    for (const std::string_view name : actions) {
        if (name == kSeparator)
            menu.addSeparator();
        else
            menu.addAction(&m_frame.action(name));
    }
}

void TRowListWindow::setParts(QWidget* header, CRowList& list, int leastListWidth) {
    constexpr int kLeastListHeight = 140; // The caption and the menus take their room from it.
    m_list = &list;
    auto* column = new QVBoxLayout(this);
    // Keeps the layout from imposing a least size of its own in place of the one set below.
    column->setSizeConstraint(QLayout::SetNoConstraint);
    column->setContentsMargins({});
    column->setSpacing(0);
    if (header) column->addWidget(header);
    column->addWidget(m_list, 1);
    column->addWidget(m_status);

    const int chrome = frameSize().height() - floatingFrame().clientRect().height();
    // With a header of 60, a chrome of 50 and the status line of 19, the least height is 60 + 140
    // - 50 + 19 = 169.
    setMinimumSize(leastListWidth + list.scrollBar().sizeHint().width(),
                   (header ? header->height() : 0) + kLeastListHeight - chrome + m_status->height());
}

bool TRowListWindow::cancelDrag() {
    return m_list->endDrag();
}

bool TRowListWindow::handleKey(const QKeyEvent& event, const QWidget&) {
    // The key counts as handled only if it ended a drag.
    return event.key() == Qt::Key_Escape && cancelDrag();
}

void TRowListWindow::wheelEvent(QWheelEvent* event) {
    m_list->scrollByWheel(*event);
}

} // namespace pictarelle
