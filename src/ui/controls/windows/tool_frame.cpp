/*
 * Draws a frameless window's caption, close box and border, and turns mouse input on them into
 * moving, sizing and signals. Geometry comes from chrome(), captionRect() and closeBoxRect(),
 * which painting, layout and hit tests share. A press fills m_drag, mouse moves read it, and a
 * release or hiding the frame empties it. The frame neither docks nor closes itself on the user's
 * wish: it emits a signal and leaves the answer to whoever is connected.
 */
#include "ui/controls/windows/tool_frame.h"

#include "ui/controls/look/artwork.h"
#include "ui/controls/look/drawing.h"
#include "ui/controls/look/theme.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>

namespace pictarelle {
namespace {

constexpr int kBorder = 3, kCaptionHeight = 16, kMenuHeight = 20;
constexpr int kCornerReach = 14;

// The corners are compared first, because the single-edge tests below would also match them. Left
// with Top gives the diagonal cursor, Left alone the horizontal one, and no edge the arrow.
Qt::CursorShape cursorFor(Qt::Edges edges) {
    if (edges == (Qt::LeftEdge | Qt::TopEdge) || edges == (Qt::RightEdge | Qt::BottomEdge)) return Qt::SizeFDiagCursor;
    if (edges == (Qt::RightEdge | Qt::TopEdge) || edges == (Qt::LeftEdge | Qt::BottomEdge)) return Qt::SizeBDiagCursor;
    if (edges & (Qt::LeftEdge | Qt::RightEdge)) return Qt::SizeHorCursor;
    return edges ? Qt::SizeVerCursor : Qt::ArrowCursor;
}

} // namespace

TToolFrame::TToolFrame(QWidget& mainWindow)
    : QWidget(&mainWindow, Qt::Tool | Qt::FramelessWindowHint), m_menuBar(new QMenuBar(this)) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_AlwaysShowToolTips);
    // Without tracking, move events would come only with a button held, and the cursor could not
    // change over the border.
    setMouseTracking(true);
    m_menuBar->setNativeMenuBar(false);
    m_menuBar->setCursor(Qt::ArrowCursor);
    m_menuBar->setStyleSheet("QMenuBar::item { padding: 2px 5px; }");
    m_menuBar->hide();
}

// Null only forgets the client; the caller must give the widget another parent itself. A new
// client needs show(), because setParent() hides a widget.
void TToolFrame::setClient(QWidget* client) {
    m_client = client;
    if (!client) return;
    client->setParent(this);
    client->show();
    // Or it would show the cursor of the border that the pointer has just crossed.
    if (!client->testAttribute(Qt::WA_SetCursor)) client->setCursor(Qt::ArrowCursor);
    arrange();
}

void TToolFrame::setMenus(const QList<QMenu*>& menus, bool keepRow) {
    m_menuBar->clear();
    for (QMenu* menu : menus) m_menuBar->addMenu(menu);
    // Set before growToFit(), which reads the row's height through chrome().
    m_hasMenuRow = keepRow || !menus.isEmpty();
    m_menuBar->setVisible(m_hasMenuRow);
    growToFit();
}

void TToolFrame::setSizeable(bool sizeable) {
    m_sizeable = sizeable;
    // Drops a sizing cursor left from the last mouse move, which may no longer apply.
    unsetCursor();
}

// Each dimension grows by itself: a client of 200 x 50 with a minimum of 120 x 80 becomes 200 x
// 80. The explicit arrange() is needed because a resize to the same size sends no resize event,
// although the menu row may have changed.
void TToolFrame::growToFit() {
    if (m_client) setClientSize(clientRect().size().expandedTo(m_client->minimumSize()));
    arrange();
}

int TToolFrame::menuHeight() const {
    return m_hasMenuRow ? kMenuHeight : 0;
}

// The top margin is 3 + 16 = 19 pixels, or 39 with a menu row. A client of 100 x 100 thus needs a
// frame of 106 x 122, or 106 x 142 with menus.
QMargins TToolFrame::chrome() const {
    return {kBorder, kBorder + kCaptionHeight + menuHeight(), kBorder, kBorder};
}

QRect TToolFrame::captionRect() const {
    return {kBorder, kBorder, width() - 2 * kBorder, kCaptionHeight};
}

QRect TToolFrame::closeBoxRect() const {
    return captionRect().adjusted(captionRect().width() - kCaptionHeight, 0, 0, 0);
}

void TToolFrame::arrange() {
    // QRect::bottom() is the last row inside the rectangle, here 18, so the menu bar starts one
    // below it, at 19.
    m_menuBar->setGeometry(kBorder, captionRect().bottom() + 1, captionRect().width(), kMenuHeight);
    if (m_client) m_client->setGeometry(clientRect());
}

void TToolFrame::setDropTarget(bool isTarget) {
    m_isDropTarget = isTarget;
    update();
}

void TToolFrame::showOnTop() {
    show();
    raise();
}

bool TToolFrame::event(QEvent* event) {
    if (event->type() == QEvent::WindowTitleChange) update(captionRect());
    // A hint travels no further than the window it comes from, and the status bar is the main window's.
    if (event->type() == QEvent::StatusTip) return QApplication::sendEvent(parentWidget(), event);
    return QWidget::event(event);
}

void TToolFrame::paintEvent(QPaintEvent*) {
    constexpr int kTextIndent = 3;
    QPainter painter(this);
    painter.fillRect(rect(), m_isDropTarget ? theme::kAccent : theme::kStrip);
    painter.fillRect(rect().adjusted(kBorder, kBorder + kCaptionHeight, -kBorder, -kBorder), theme::kFace);
    frameRect(painter, rect(), theme::kShadow);

    const QRect text = captionRect().adjusted(kTextIndent, -1, -kCaptionHeight, -1);
    painter.drawText(text, Qt::AlignVCenter | Qt::TextSingleLine,
                     fontMetrics().elidedText(windowTitle(), Qt::ElideRight, text.width()));
    art::kClose.draw(painter, closeBoxRect().topLeft() + QPoint(2, 1));
}

void TToolFrame::closeEvent(QCloseEvent* event) {
    // When the program closes its windows to quit, the user has not asked for this one to stay away.
    if (!event->spontaneous()) return;
    event->ignore();
    emit closeRequested();
}

void TToolFrame::hideEvent(QHideEvent*) {
    // Emptied before the signal, so that a slot finds no drag in progress. Sizing never sets
    // moved, so hiding the frame while it is sized emits nothing.
    const std::optional<SDrag> drag = std::exchange(m_drag, std::nullopt);
    if (drag && drag->moved) emit dragCancelled();
}

void TToolFrame::keyPressEvent(QKeyEvent* event) {
    event->ignore();
    // Qt stops passing an unused key upwards at a window, and this frame is one, so the key is
    // sent on by hand.
    QApplication::sendEvent(parentWidget(), event);
}

// Only the border ring answers edges. Within it, a point less than kCornerReach from a corner
// takes both edges: in a large frame (5, 1) gives Left and Top, while (100, 1) gives Top alone.
Qt::Edges TToolFrame::edgesAt(QPoint point) const {
    Qt::Edges edges;
    if (!m_sizeable || rect().adjusted(kBorder, kBorder, -kBorder, -kBorder).contains(point)) return edges;
    edges.setFlag(Qt::LeftEdge, point.x() < kCornerReach);
    edges.setFlag(Qt::RightEdge, point.x() >= width() - kCornerReach);
    edges.setFlag(Qt::TopEdge, point.y() < kCornerReach);
    edges.setFlag(Qt::BottomEdge, point.y() >= height() - kCornerReach);
    return edges;
}

// Works from the geometry at the press and the whole offset since then, so that snapping and
// limits do not add up from one mouse move to the next.
void TToolFrame::sizeBy(const SDrag& drag, QPoint offset) {
    const auto growth = [&](Qt::Edge low, Qt::Edge high, int distance) {
        // A low edge grows the client when it moves towards smaller coordinates: the left edge
        // dragged by -10 adds 10 to the width.
        return drag.edges.testFlag(low) ? -distance : drag.edges.testFlag(high) ? distance : 0;
    };
    QSize client =
        drag.startGeometry.size().shrunkBy(chrome()) +
        QSize(growth(Qt::LeftEdge, Qt::RightEdge, offset.x()), growth(Qt::TopEdge, Qt::BottomEdge, offset.y()));
    // The snap comes before the limits, so they may still change a snapped size. The client's
    // maximum is applied last.
    if (m_snap) client = m_snap(client);
    client = client.expandedTo({2 * kCaptionHeight, 1});
    if (m_client) client = client.expandedTo(m_client->minimumSize()).boundedTo(m_client->maximumSize());

    QRect bounds(drag.startGeometry.topLeft(), client.grownBy(chrome()));
    // The edge opposite the dragged one must stay put. With a start at x 100 and width 200,
    // right() is 299; a new width of 210 then puts the left side at 90.
    if (drag.edges.testFlag(Qt::LeftEdge)) bounds.moveRight(drag.startGeometry.right());
    if (drag.edges.testFlag(Qt::TopEdge)) bounds.moveBottom(drag.startGeometry.bottom());
    setGeometry(bounds);
}

void TToolFrame::mousePressEvent(QMouseEvent* event) {
    // A press on the close box starts no drag, which is how the release later recognises a click
    // on it.
    if (event->button() != Qt::LeftButton || closeBoxRect().contains(event->pos())) return;
    const Qt::Edges edges = edgesAt(event->pos());
    if (edges || event->pos().y() <= captionRect().bottom())
        m_drag = SDrag{edges, event->globalPosition().toPoint(), geometry()};
}

void TToolFrame::mouseMoveEvent(QMouseEvent* event) {
    if (!m_drag) return setCursor(cursorFor(edgesAt(event->pos())));

    // Screen coordinates, since the frame itself moves under the pointer and local ones would
    // shift with it.
    const QPoint point = event->globalPosition().toPoint(), offset = point - m_drag->pressPoint;
    if (m_drag->edges) return sizeBy(*m_drag, offset);
    // An offset of (2, 1) has length 3 and is still a click; (2, 2) starts the move. Once moved is
    // set the test is skipped, so the frame can be brought back to its start.
    if (!m_drag->moved && offset.manhattanLength() <= kBorder) return;
    m_drag->moved = true;
    move(m_drag->startGeometry.topLeft() + offset);
    emit draggedTo(point);
}

void TToolFrame::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // Emptied before droppedAt, so that a slot which hides the frame does not also cause
    // dragCancelled. A press on the caption that is released over the close box leaves a drag
    // here, and so does not close.
    const std::optional<SDrag> drag = std::exchange(m_drag, std::nullopt);
    if (drag && drag->moved)
        emit droppedAt(event->globalPosition().toPoint());
    else if (!drag && closeBoxRect().contains(event->pos()))
        emit closeRequested();
}

void TToolFrame::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && captionRect().contains(event->pos())) emit captionDoubleClicked();
}

} // namespace pictarelle
