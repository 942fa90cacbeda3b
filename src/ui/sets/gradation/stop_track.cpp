/*
 * Draws the editor's stops as a strip with markers below it, and turns mouse input into calls on
 * the CStopEditor that it shares with its owner. A press selects or inserts a stop and may begin a
 * drag, moves carry the stop along, and the release ends the drag or removes the stop. Zoom and
 * m_from define the visible range, through which positions and pixel columns are converted both
 * ways. Nothing here calls update(): changed() is emitted instead, and its receiver has to see to
 * the repaint.
 */
#include "ui/sets/gradation/stop_track.h"

#include "engine/core/color.h"
#include "engine/core/drawing/checker.h"
#include "engine/core/fixed.h"
#include "ui/controls/look/drawing.h"
#include "ui/controls/look/theme.h"
#include "ui/platform/message_boxes.h"
#include "ui/platform/qt_bridge.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace pictarelle {
namespace {

constexpr int kWhole = CColorSlotGroup::kFullSpan;
// From the strip's first column to its last.
constexpr int kSteps = 320;
constexpr QRect kStrip{5, 1, kSteps + 1, 31};
constexpr QRect kTrack{0, 33, 333, 20};
constexpr QRect kScrollBar{4, 54, 323, 12};
constexpr QSize kMarkerSize{11, 18};
constexpr int kMarkerReach = kMarkerSize.width() / 2;
// Wider than the strip by half a marker on each side, so the markers of the first and last stop
// fit in: tips at columns 5 to 325 need columns 0 to 330.
constexpr QRect kMarkerRow{0, kTrack.top() + 1, kStrip.width() + 2 * kMarkerReach, kMarkerSize.height()};

bool isNearTrack(QPoint point) {
    // Half a marker's height of tolerance above and below, so a slightly unsteady drag does not
    // remove the stop. Sideways there is no limit.
    const int y = point.y() - kTrack.top(), margin = kMarkerSize.height() / 2;
    return y >= -margin && y <= kMarkerSize.height() + margin;
}

} // namespace

CStopTrack::CStopTrack(CStopEditor& editor) : m_editor(editor), m_gradScroll(new QScrollBar(Qt::Horizontal, this)) {
    setFixedSize(kTrack.width(), kScrollBar.bottom() + 1);
    // Without tracking, moves would arrive only while a button is held, and the cursor could not
    // show where a click adds a stop.
    setMouseTracking(true);
    m_gradScroll->setGeometry(kScrollBar);
    m_gradScroll->setPageStep(kSteps / 2);
    m_gradScroll->setCursor(Qt::ArrowCursor);
    // Rounded up because setZoom rounds down on the way back, which would otherwise end a pixel
    // short.
    connect(m_gradScroll, &QScrollBar::valueChanged, this,
            [this](int pixels) { scrollTo((pixels * span() + kSteps - 1) / kSteps); });
    setZoom(1);
}

void CStopTrack::setZoom(int zoom) {
    m_zoom = zoom;
    // span() depends on m_zoom, so that is set first. Without a selection the view keeps its
    // start, as far as the new span allows.
    scrollTo(m_editor.hasSelection() ? m_editor.positionOf(m_editor.selection().index) : m_from);

    // The bar's pixels are coarser than the position just taken.
    const QSignalBlocker keepPosition(m_gradScroll);
    // At zoom 4 the whole gradation is 1280 pixels wide with 320 in view, which leaves 960 to
    // scroll.
    m_gradScroll->setRange(0, kSteps * (zoom - 1));
    m_gradScroll->setValue(m_from * kSteps / span());
    m_gradScroll->setEnabled(zoom > 1);
}

void CStopTrack::scrollTo(int from) {
    // Only the upper end needs a limit, as stop positions and bar values are not negative.
    m_from = std::min(from, kWhole - span());
    emit changed();
}

int CStopTrack::pixelToPosition(int x) const {
    // Subtracting a floored negative rounds up, while positionToPixel rounds down, so a column
    // converts back to itself. With a span of 1000, the column after the first gives 4, and 4
    // gives that column again. The product is 64 bits wide because a drag can take x far outside
    // the widget.
    return m_from - static_cast<int>(floorDiv(int64_t{kStrip.left() - x} * span(), kSteps));
}

int CStopTrack::positionToPixel(int position) const {
    // Flooring also puts a position just before the view to the left of the strip, not onto its
    // first column.
    return kStrip.left() + static_cast<int>(floorDiv((position - m_from) * kSteps, span()));
}

QPoint CStopTrack::markerPoint(int position) const {
    return {positionToPixel(position), kMarkerRow.center().y()};
}

int CStopTrack::hitTest(QPoint point) const {
    // The marker row reaches past both ends of the strip, so the position is clamped before the
    // search.
    const int nearest = m_editor.stops().nearestSlot(std::clamp(pixelToPosition(point.x()), 0, kWhole));
    const int distance = std::abs(point.x() - positionToPixel(m_editor.positionOf(nearest)));
    return kMarkerRow.contains(point) && distance <= kMarkerReach ? nearest : -1;
}

void CStopTrack::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton && !m_dragging && kTrack.contains(event->pos()))
        emit menuRequested(event->globalPosition().toPoint());
    else if (event->button() == Qt::LeftButton && kMarkerRow.contains(event->pos()))
        selectOrInsert(event->pos());
}

void CStopTrack::selectOrInsert(QPoint point) {
    if (const int hit = hitTest(point); hit >= 0) {
        // Whichever stop of a pair was hit, the side of the roof's tip that was clicked decides
        // which half is selected.
        m_editor.select(hit, positionToPixel(m_editor.positionOf(hit)) < point.x() ? eSide::Right : eSide::Left);
    } else if (!m_editor.insertStop(pixelToPosition(point.x()))) {
        m_editor.clearSelection();
        warningBox("已经无法再加入色了！", window());
    }
    // A stop just inserted can be dragged in the same press. The end stops cannot, and neither can
    // anything after a failed insertion, which leaves no selection.
    m_dragging = m_editor.canMove();
    emit changed();
}

void CStopTrack::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt delivers the second of two quick presses as a double click, so for other buttons it is
    // handled as a press.
    if (event->button() != Qt::LeftButton) return mousePressEvent(event);
    // The first press has already selected or added the stop.
    if (m_editor.hasSelection() && kMarkerRow.contains(event->pos())) emit stopDoubleClicked();
}

void CStopTrack::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->pos();
    if (!event->buttons().testFlag(Qt::LeftButton))
        setCursor(kMarkerRow.contains(point) && hitTest(point) < 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    else if (m_dragging)
        dragTo(point);
}

void CStopTrack::dragTo(QPoint point) {
    // A key may have chosen a command in the middle of the drag.
    if (!m_editor.canMove()) return;
    m_draggedOff = !isNearTrack(point);
    const int position = m_editor.limitPosition(pixelToPosition(point.x()));
    // Off the track or out of the zoomed view the stop keeps its last position, and it follows
    // again once the pointer returns.
    if (!m_draggedOff && isInView(position)) m_editor.moveTo(position);
    emit changed();
}

void CStopTrack::mouseReleaseEvent(QMouseEvent* event) {
    // The flag is cleared in the same step as it is tested, so a release without a drag changes
    // nothing.
    if (event->button() != Qt::LeftButton || !std::exchange(m_dragging, false)) return;
    m_draggedOff = false;
    if (!isNearTrack(event->pos())) m_editor.removeStop();
    emit changed();
}

void CStopTrack::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawPreview(painter);
    drawTrack(painter);
}

void CStopTrack::drawPreview(QPainter& painter) const {
    constexpr int kSquare = 8;
    constexpr SChecker kChequers{{kSquare, kSquare}, 0xFFD0D0D0, 0xFFFFFFFF};
    const QRect framed = kStrip.adjusted(-1, -1, 1, 1);

    // The chequers move with the scrolling.
    TMTC ground(framed.width() + 2 * kSquare, framed.height());
    fillChecker(ground, ground.getBounds(), kChequers);
    drawRaster(painter, framed.topLeft(), ground, {QPoint(m_gradScroll->value() % (2 * kSquare), 0), framed.size()});

    for (int x = kStrip.left(); x <= kStrip.right(); ++x) {
        const uint32_t pixel = colorToPixel(m_editor.stops().colorAt(pixelToPosition(x)));
        // Painted over the chequers, which therefore show through where the opacity is low.
        painter.fillRect(x, kStrip.top(), 1, kStrip.height(), QColor::fromRgba(pixel));
    }
    frameRect(painter, framed, Qt::black);
}

void CStopTrack::drawTrack(QPainter& painter) const {
    painter.setRenderHint(QPainter::Antialiasing);
    const SGradEditSel& selection = m_editor.selection();
    for (int index = 0; index <= m_editor.lastIndex(); ++index) {
        const SGradEditSel stops{index, m_editor.partnerOf(index) == index + 1};
        // Without a selection both bounds are -1, so every marker is drawn here. The selected one
        // comes last, to lie on top of its neighbours.
        if (index < selection.index || index > selection.lastStop()) drawMarker(painter, stops, false);
        // Skips the right stop of a pair, which its left stop's marker already includes.
        index = stops.lastStop();
    }
    if (m_editor.hasSelection() && !m_draggedOff) drawMarker(painter, selection, true);
}

// A little house in the stop's colour, whose roof points at the strip and is filled when it is selected. The stops of
// a pair have a half of it each.
void CStopTrack::drawMarker(QPainter& painter, const SGradEditSel& stops, bool selected) const {
    constexpr qreal kRoofHeight = 7;
    const int position = m_editor.positionOf(stops.index);
    if (!isInView(position)) return;
    // The half pixel puts the one-pixel outlines on pixel centres, which keeps them sharp with
    // antialiasing.
    const QPointF tip(positionToPixel(position) + 0.5, kMarkerRow.top() + 0.5);
    const QPointF eaves = tip + QPointF(0, kRoofHeight), foot = tip + QPointF(0, kMarkerSize.height() - 1);

    const auto drawPart = [&](int index, QPointF left, QPointF right) {
        painter.setPen(theme::kInk);
        painter.setBrush(selected && index == stops.stop() ? theme::kAccent : QColor(Qt::white));
        painter.drawPolygon(QPolygonF({tip, eaves + right, eaves + left}));
        painter.setBrush(toQColor(m_editor.colorOf(index)));
        painter.drawRect(QRectF(eaves + left, foot + right));
    };
    const QPointF reach(kMarkerReach, 0);
    // A single stop spans the full width. In a pair this half ends at the tip, where the other
    // begins.
    drawPart(stops.index, -reach, stops.joined ? QPointF() : reach);
    if (stops.joined) drawPart(stops.index + 1, {}, reach);
}

} // namespace pictarelle
