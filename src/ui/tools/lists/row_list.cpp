/*
 * Lays out rows of equal height with the highest index on top, and scrolls, paints and drags them.
 * The mouse handlers store the pointer and the drag, and painting derives the drop target, the gap
 * and the ghost from these two on every pass. A press reaches rowPress(), where a derived list may
 * call beginDrag(); moves then repaint, and the release hands the drag and its target to drop().
 * Hiding the list, a double click or refreshAll() on a visible list ends a drag without a drop.
 */
#include "ui/tools/lists/row_list.h"

#include "ui/controls/frame.h"
#include "ui/controls/look/drawing.h"
#include "ui/controls/look/theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace pictarelle {

CRowList::CRowList(IFrame& frame) : m_frame(frame), m_scrollBar(new QScrollBar(Qt::Vertical, this)) {
    constexpr int kAutoScrollMs = 100;
    // Without tracking, Qt reports moves only while a button is held, and pointerMoved() would
    // miss the rest.
    setMouseTracking(true);
    m_scrollBar->setSingleStep(kRowHeight / 3);
    m_scrollBar->setContextMenuPolicy(Qt::PreventContextMenu);
    m_scrollBar->setAutoFillBackground(true);
    connect(m_scrollBar, &QScrollBar::valueChanged, this, [this] { update(); });
    m_autoScroll.setInterval(kAutoScrollMs);
    m_autoScroll.callOnTimeout([this] { scrollTowardPointer(); });
}

int CRowList::rowCount() const {
    const TPaper* paper = m_frame.activePaper();
    return paper ? itemCount(*paper) : 0;
}

int CRowList::listWidth() const {
    // At least 1, even when the widget is narrower than its scroll bar.
    return std::max(width() - m_scrollBar->sizeHint().width(), 1);
}

QRect CRowList::rowRect(int index) const {
    // With 5 rows and the bar at 20, row 4 starts at -20 and row 0 at 120.
    return {0, (rowCount() - 1 - index) * kRowHeight - m_scrollBar->value(), listWidth(), kRowHeight};
}

std::optional<CRowList::SHit> CRowList::hitTest(QPoint point) const {
    const int y = point.y() + m_scrollBar->value();
    // The height is tested before scrolling is added, or a point above the list would hit a row
    // that is scrolled out there.
    if (point.y() < 0 || point.x() >= listWidth() || y >= rowCount() * kRowHeight) return std::nullopt;
    // The inverse of rowRect(): with 5 rows and the bar at 20, a point at y = 60 lies at 80 in the
    // content, which is row 2, 10 below its top.
    return SHit{rowCount() - 1 - y / kRowHeight, {point.x(), y % kRowHeight}};
}

std::optional<CRowList::SHit> CRowList::pointedRow() const {
    return m_pointer ? hitTest(*m_pointer) : std::nullopt;
}

std::optional<CRowList::SHit> CRowList::editableRow() const {
    return m_frame.canEditLayer() ? pointedRow() : std::nullopt;
}

bool CRowList::isDragged(int index) const {
    return m_drag && index >= m_drag->index && index < m_drag->index + m_drag->count;
}

std::optional<CRowList::SHit> CRowList::dropTarget() const {
    const std::optional<SHit> hit = pointedRow();
    // A result implies that both m_drag and m_pointer are set; painting and the release rely on
    // this when they read them.
    return m_drag && hit && !isDragged(hit->index) ? hit : std::nullopt;
}

void CRowList::refreshAll() {
    // A hidden list loses nothing: hideEvent() has ended the drag, and showEvent() sets the scroll
    // range anew.
    if (!isVisible()) return;
    endDrag();
    updateScroll();
    update();
}

void CRowList::updateScroll() {
    // Ten rows take 350, so a list 140 high scrolls by up to 210. If all rows fit, the range is
    // empty and the bar is disabled.
    m_scrollBar->setRange(0, std::max(rowCount() * kRowHeight - height(), 0));
    m_scrollBar->setPageStep(height());
    m_scrollBar->setEnabled(m_scrollBar->maximum() > 0);
}

void CRowList::scrollByWheel(QWheelEvent& event) {
    // With nothing to scroll the event stays unaccepted, and Qt offers it to the parent.
    event.setAccepted(m_scrollBar->isEnabled());
    // A full notch of 120 moves by one row of 35; a finer turn of 30 moves by 8.
    m_scrollBar->setValue(m_scrollBar->value() -
                          event.angleDelta().y() * kRowHeight / QWheelEvent::DefaultDeltasPerStep);
}

void CRowList::scrollTowardPointer() {
    constexpr int kStep = 10;
    // The timer runs only during a drag. beginDrag() requires a pointer and leaveEvent() keeps it
    // while dragging, so it is set here.
    if (m_pointer->y() < 0) m_scrollBar->setValue(m_scrollBar->value() - kStep);
    if (m_pointer->y() > height()) m_scrollBar->setValue(m_scrollBar->value() + kStep);
}

void CRowList::beginDrag(const SDrag& drag) {
    if (!m_pointer) return;
    m_drag = drag;
    m_autoScroll.start();
    update();
}

bool CRowList::endDrag() {
    // Takes the drag and clears it in one step, so a further call finds none and returns false.
    if (!std::exchange(m_drag, std::nullopt)) return false;
    m_autoScroll.stop();
    update();
    return true;
}

QColor CRowList::rowColor(eRowLook look) {
    constexpr QColor kCurrent{0xA8, 0xA8, 0xE7}, kDragged{0xC8, 0xC8, 0xE7};
    return look == eRowLook::Current ? kCurrent : look == eRowLook::Dragged ? kDragged : theme::kFace;
}

QFont CRowList::nameFont(eRowLook look) const {
    QFont name = font();
    name.setBold(look == eRowLook::Current);
    return name;
}

void CRowList::drawFitted(QPainter& painter, const QRect& area, const QString& text, Qt::Alignment side) {
    if (area.isEmpty()) return;
    painter.drawText(area, side.toInt() | Qt::AlignVCenter | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(text, Qt::ElideRight, area.width()));
}

// The target, and the rows between it and the dragged ones, make way for them.
int CRowList::gapShift(int index, const std::optional<SHit>& target) const {
    constexpr int kGap = 10;
    if (!target || m_drag->what != eDragged::Rows) return 0;
    // Higher indexes lie higher up. Dragging row 3 onto row 1 lifts rows 1 and up by 10 and opens
    // a gap below row 1; dragging 1 onto 3 lowers rows 3 and down, with the gap above row 3.
    if (target->index < m_drag->index) return index >= target->index ? -kGap : 0;
    return index <= target->index ? kGap : 0;
}

void CRowList::drawRowAt(QPainter& painter, const TPaper& paper, int index, eRowLook look, QPoint corner) const {
    const QRect row(0, 0, listWidth(), kRowHeight);
    painter.save();
    painter.translate(corner);
    painter.setClipRect(row);
    drawRow(painter, paper, index, look);
    frameRect(painter, row, theme::kShadow);
    painter.restore();
}

void CRowList::drawGhost(QPainter& painter, const TPaper& paper) const {
    constexpr qreal kOpacity = 200 / 255.0;
    constexpr int kTint = 64;
    painter.translate(*m_pointer);
    painter.setOpacity(kOpacity);
    if (m_drag->what == eDragged::Thumbnail) return drawDraggedThumbnail(painter, paper, m_drag->index);

    // It is drawn whole first, or its parts would show through one another.
    const QRect ghost(-listWidth() / 2, -kRowHeight / 2, listWidth(), kRowHeight);
    // The pixmap is sized in device pixels to stay sharp: at a ratio of 2, a row 200 wide needs
    // 400 by 70.
    QPixmap row(ghost.size() * devicePixelRatio());
    row.setDevicePixelRatio(devicePixelRatio());
    QPainter rowPainter(&row);
    drawRowAt(rowPainter, paper, m_drag->index, eRowLook::Current, {});
    rowPainter.end();
    painter.drawPixmap(ghost.topLeft(), row);
    // Back to full opacity, or the tint would be thinned a second time.
    painter.setOpacity(1);
    painter.fillRect(ghost, withCoverage(Qt::red, kTint));
}

void CRowList::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(rect(), theme::kShadow);
    const TPaper* paper = m_frame.activePaper();
    if (!paper) return;

    const std::optional<SHit> target = dropTarget();
    for (int index = 0; index < itemCount(*paper); ++index) {
        const QRect row = rowRect(index).translated(0, gapShift(index, target));
        // Tested after the shift, since a row may move into or out of the area to be painted.
        if (!row.intersects(event->rect())) continue;
        const eRowLook other = isDragged(index) ? eRowLook::Dragged : eRowLook::Normal;
        // The current row keeps its look even while it is dragged.
        drawRowAt(painter, *paper, index, index == currentItem(*paper) ? eRowLook::Current : other, row.topLeft());
    }
    // The index is checked because the picture may have fewer items than when the drag began.
    if (target && m_drag->index < itemCount(*paper)) drawGhost(painter, *paper);
}

void CRowList::resizeEvent(QResizeEvent*) {
    m_scrollBar->setGeometry(rect().adjusted(listWidth(), 0, 0, 0));
    updateScroll();
}

void CRowList::showEvent(QShowEvent*) {
    updateScroll();
}

void CRowList::hideEvent(QHideEvent*) {
    endDrag();
}

void CRowList::mousePressEvent(QMouseEvent* event) {
    m_pointer = event->pos();
    // A second button pressed during a drag does not start another one.
    if (const std::optional<SHit> hit = editableRow(); hit && !m_drag) rowPress(*m_frame.activePaper(), *hit);
}

void CRowList::mouseDoubleClickEvent(QMouseEvent* event) {
    m_pointer = event->pos();
    // With no drag left, the release that follows a double click drops nothing.
    endDrag();
    if (const std::optional<SHit> hit = editableRow()) rowDoubleClick(*m_frame.activePaper(), *hit);
}

void CRowList::mouseMoveEvent(QMouseEvent* event) {
    m_pointer = event->pos();
    if (m_drag)
        update();
    else
        pointerMoved();
}

void CRowList::mouseReleaseEvent(QMouseEvent* event) {
    m_pointer = event->pos();
    // The drag and its target are read before endDrag() clears them. It ends before drop() runs,
    // because drop() may open a menu, during which the list must not go on dragging.
    const std::optional<SDrag> ended = m_drag;
    const std::optional<SHit> target = dropTarget();
    endDrag();
    if (target && m_frame.canEditLayer()) drop(*m_frame.activePaper(), *ended, *target);
}

void CRowList::leaveEvent(QEvent*) {
    // A drag outlives the pointer's leaving the list, so that it can scroll from beyond the edge.
    if (m_drag) return;
    m_pointer.reset();
    pointerMoved();
}

} // namespace pictarelle
