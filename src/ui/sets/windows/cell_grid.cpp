/*
 * Shows items as a scrolling grid of cells and reports presses and double clicks on them as
 * signals. An ICellItems is asked for the count, the current index and the hints whenever they are
 * needed, while its pictures are kept in m_thumbnails until refresh() forgets them. m_grid holds
 * the layout and the top row, and recomputeScroll() brings it, the scroll bar and the screen into
 * line after a change.
 */
#include "ui/sets/windows/cell_grid.h"

#include "ui/controls/hints.h"
#include "ui/controls/look/drawing.h"
#include "ui/controls/look/theme.h"
#include "ui/platform/qt_bridge.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace pictarelle {
namespace {

constexpr QSize kCellEdges{2, 2};
constexpr int kShade = 160;

} // namespace

void drawRaisedEdge(QPainter& painter, const QRect& rect) {
    painter.fillRect(rect.left(), rect.top(), rect.width(), 1, kLightEdge);
    painter.fillRect(rect.left(), rect.top(), 1, rect.height(), kLightEdge);
    // Painted last, the dark sides take the top right and bottom left corners.
    painter.fillRect(rect.right(), rect.top(), 1, rect.height(), kDarkEdge);
    painter.fillRect(rect.left(), rect.bottom(), rect.width(), 1, kDarkEdge);
}

CCellGrid::CCellGrid(const ICellItems& items, QWidget& parent)
    : QWidget(&parent), m_items(items), m_thumbnails([this](QPainter& painter, const QRect& cell, int index) {
          // Leaves a transparent pixel on each side, through which the raised edge under the
          // picture stays visible.
          m_items.drawItemPicture(painter, cell.adjusted(1, 1, -1, -1), index);
      }),
      m_scrBar(new QScrollBar(Qt::Vertical, this)) {
    setMouseTracking(true);
    connect(m_scrBar, &QScrollBar::valueChanged, this, [this](int row) {
        m_grid.scrollToRow(row);
        recomputeScroll();
    });
}

QSize CCellGrid::cellSize() const {
    return toQt(m_grid.pitch) - kCellEdges;
}

QSize CCellGrid::listSize() const {
    return toQt(m_grid.size()) + QSize(1, 1);
}

QRect CCellGrid::cellRect(int index) const {
    return toQt(m_grid.cellOfIndex(index)).translated(1, 1);
}

int CCellGrid::indexAt(QPoint point) const {
    return m_grid.indexAt(fromQt(point));
}

void CCellGrid::applyLayout(QSize cellSize, int columns, int rows) {
    // A 40 by 30 cell gets a pitch of 42 by 32, and cellSize() takes the 2 off again. The grid has
    // to be set before listSize() is asked, which is worked out from it.
    m_grid.pitch = fromQt(cellSize + kCellEdges);
    m_grid.columns = columns;
    m_grid.rows = rows;
    const QSize list = listSize();
    m_scrBar->setGeometry(list.width(), 0, scrollBarWidth(), list.height());
    resize(list.width() + scrollBarWidth(), list.height());
    recomputeScroll();
}

void CCellGrid::refresh(int onlyIndex) {
    m_thumbnails.forget(onlyIndex);
    recomputeScroll();
}

void CCellGrid::scrollToIndex(int index) {
    // Read afresh, as the item may have been added since the grid last counted.
    m_grid.count = m_items.itemCount();
    m_grid.scrollToIndex(index, m_grid.rows);
    recomputeScroll();
}

void CCellGrid::scrollByWheel(QWheelEvent& event) {
    event.setAccepted(!m_greyed);
    if (!m_greyed && m_grid.scrollToRow(m_grid.topRow + m_wheel.take(event))) recomputeScroll();
}

void CCellGrid::recomputeScroll() {
    m_grid.count = m_items.itemCount();
    // Not idle: it lets the grid pull the top row back when fewer items are left.
    m_grid.scrollToRow(m_grid.topRow);
    updateScrollBar(*m_scrBar, m_grid);
    // Comes after updateScrollBar(), so that greying has the last word.
    if (m_greyed) m_scrBar->setEnabled(false);
    update();
}

void CCellGrid::setGreyed(bool greyed) {
    m_greyed = greyed;
    recomputeScroll();
}

void CCellGrid::setHintsEnabled(bool enabled) {
    m_hintsEnabled = enabled;
    setHint(*this, {});
}

void CCellGrid::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect list(QPoint(), listSize());
    drawChequers(painter, list, {});
    for (int index = m_grid.firstIndex(); index < m_grid.endIndex(); ++index) drawCell(painter, index);
    frameRect(painter, list, kDarkEdge);
    if (m_greyed) painter.fillRect(list, withCoverage(theme::kFace, kShade));
}

void CCellGrid::drawCell(QPainter& painter, int index) {
    const QRect cell = cellRect(index);
    drawRaisedEdge(painter, cell);
    // Places past the last item get an edge but no picture.
    if (index >= m_items.itemCount()) return;
    m_thumbnails.draw(painter, cell, index);
    // The frame is not part of the kept picture, so a new selection needs only a repaint.
    if (index == m_items.currentIndex()) frameRect(painter, cell.adjusted(0, 0, -1, -1), Qt::red);
}

// The window was still being built when it first laid the grid out, and may have more items than it then said.
void CCellGrid::showEvent(QShowEvent*) {
    recomputeScroll();
}

void CCellGrid::mousePressEvent(QMouseEvent* event) {
    const int index = indexAt(event->pos());
    if (!m_greyed && index >= 0) emit itemPressed(index, event->button());
}

void CCellGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    const int index = indexAt(event->pos());
    // A greyed grid answers wherever it is hit, also beside the cells.
    if (m_greyed)
        emit greyedDoubleClicked();
    else if (index >= 0)
        emit itemDoubleClicked(index, event->button());
}

void CCellGrid::mouseMoveEvent(QMouseEvent* event) {
    // An index of -1 leads to an empty hint, which clears the one from the last cell.
    const int index = m_hintsEnabled ? indexAt(event->pos()) : -1;
    setHint(*this, index < 0 ? QString() : toolTipOnly(m_items.hintForItem(index)));
}

} // namespace pictarelle
