/*
 * Turns a model's items into cells and paints them. m_grid is the shared geometry:
 * updateScrollRange() computes it from the inner rectangle, the display style and the item count,
 * and painting, hit testing and scrolling read it. So a change of style, size or set must pass
 * through updateScrollRange(), which ensureVisible() calls before it scrolls to an item. Positions
 * in the grid start at the inner rectangle's corner, not the widget's.
 */
#include "ui/sets/list/tool_list_view.h"

#include "ui/controls/frame.h"
#include "ui/controls/look/drawing.h"
#include "ui/controls/look/theme.h"
#include "ui/controls/state_actions.h"
#include "ui/platform/qt_bridge.h"

#include <QActionGroup>
#include <QCollator>
#include <QMenu>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>

namespace pictarelle {
namespace {

constexpr int kBorder = 2;
constexpr QSize kMinInnerSize{160, 39};

struct SDisplayStyle {
    eToolListViewStyle style;
    int itemSize;
    const char* caption;
    const char* hint;
};

constexpr SDisplayStyle kDisplayStyles[] = {
    {eToolListViewStyle::Icon, 20, "图示(小)", "图示(小)|将%1以小图示显示"},
    {eToolListViewStyle::Icon, 32, "图示(标准)", "图示(标准)|图示(标准)|将%1以标准图示显示"},
    {eToolListViewStyle::Icon, 40, "图示(大)", "图示(大)|图示(大)|将%1以大图示显示"},
    {eToolListViewStyle::List, 20, "列表(小)", "列表(小)|列表(小)|将%1以小图示及文字显示"},
    {eToolListViewStyle::List, 32, "列表(标准)", "列表(标准)|列表(标准)|将%1以标准图示及文字显示"},
    {eToolListViewStyle::List, 40, "列表(大)", "列表(大)|列表(大)|将%1以大图示及文字显示"},
    {eToolListViewStyle::Text, 20, "文字", "文字|文字|将%1以文字显示"},
};

// Both directions are strict comparisons, so equal names answer false either way, as sorting
// needs; descending is not just the negation of ascending.
TNameOrder localeOrder(Qt::SortOrder order) {
    return [order, collator = QCollator()](const std::string& a, const std::string& b) {
        const int comparison = collator.compare(toQString(a), toQString(b));
        return order == Qt::AscendingOrder ? comparison < 0 : comparison > 0;
    };
}

} // namespace

// The picture callback reaches a pure virtual method, so the cache must not draw before the
// subclass is constructed. The subscription comes last among the members, since onSetChanged()
// uses the cache, the grid and the scroll bar.
CToolListView::CToolListView(IFrame& frame, std::unique_ptr<CSetModel> model, const SListViewOptions& options)
    : m_frame(frame), m_model(std::move(model)), m_options(options),
      m_thumbnails([this](QPainter& painter, const QRect& rect, int index) { drawItemImage(painter, rect, index); }),
      m_scrollBar(new QScrollBar(Qt::Vertical, this)),
      m_subscription(m_model->subscribe([this](const SChange& change) { onSetChanged(change); })) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setMinimumSize(kMinInnerSize + QSize(scrollBarWidth() + 2 * kBorder, 2 * kBorder));
    resize(minimumSize());
    // A hidden widget gets its resize event only when it is shown, so the grid is computed here to
    // be valid until then.
    updateScrollRange();

    m_scrollBar->setCursor(Qt::ArrowCursor);
    connect(m_scrollBar, &QScrollBar::valueChanged, this, [this](int row) {
        setFocus();
        scrollToRow(row);
    });
    m_scrollTimer.setSingleShot(true);
    connect(&m_scrollTimer, &QTimer::timeout, this, &CToolListView::autoScroll);
    connect(&frame.notifier(), &CFrameSignals::keysHeldChanged, this,
            [this] { updateCursor(m_frame.currentShiftState()); });
}

CToolListView::~CToolListView() {
    // The view that the drag is over may be this one.
    m_drag.reset();
}

void CToolListView::setViewStyle(eToolListViewStyle style, int itemSize) {
    m_options.style.viewStyle = style;
    m_options.style.itemSize = itemSize;
    ensureVisible(m_model->curIndex());
}

void CToolListView::addStyleActions(CStateActions& actions, QMenu& menu) {
    auto* group = new QActionGroup(&actions);
    for (const SDisplayStyle& each : kDisplayStyles) {
        const bool isIcon = each.style == eToolListViewStyle::Icon;
        if (m_options.styleChoice != eStyleChoice::All && !(isIcon && m_options.styleChoice == eStyleChoice::Icons))
            continue;
        // The functions may keep a reference to the entry because the table is static. An action
        // is checked only if style and size both match, as 20 occurs with all three styles.
        QAction* action =
            actions.add({.caption = each.caption,
                         .hint = QString(each.hint).arg(m_model->kind().itemName),
                         .execute = [this, &each] { setViewStyle(each.style, each.itemSize); },
                         .checked =
                             [this, &each] {
                                 return viewStyle().viewStyle == each.style && viewStyle().itemSize == each.itemSize;
                             }});
        actions.fill(menu, {group->addAction(action)});
    }
}

void CToolListView::addOwnActions(CStateActions& actions, QMenu& menu) {
    if (!m_options.sortsByName) return;
    const auto addSort = [&](const QString& caption, const QString& hint, Qt::SortOrder order) {
        return actions.add({caption, QString("%1|将%2用名称顺序排列").arg(hint, m_model->kind().itemName),
                            [this, order] { m_model->sortByName(localeOrder(order)); },
                            [this] { return m_model->count() > 1; }});
    };
    QAction* actItemSortAsc = addSort("以名称排列(升序)", "以名称排列(升序)", Qt::AscendingOrder);
    QAction* actItemSortDesc = addSort("以名称顺序排列(降序)", "以名称排列(降序)", Qt::DescendingOrder);
    actions.fill(menu, {nullptr, actItemSortAsc, actItemSortDesc});
}

QRect CToolListView::innerRect() const {
    return rect().adjusted(kBorder, kBorder, -kBorder - scrollBarWidth(), -kBorder);
}

QRect CToolListView::cellRect(int index) const {
    return toQt(m_grid.cellOfIndex(index)).translated(innerRect().topLeft());
}

int CToolListView::itemAtPoint(QPoint point) const {
    return innerRect().contains(point) ? m_grid.indexAt(fromQt(point - innerRect().topLeft())) : -1;
}

// Shifting the point by half a cell turns the cell under it into the nearest gap. With icons of 32
// in 5 columns, first index 0 and a point at (50, 40) in the grid, 66 / 32 gives column 2 and 40 /
// 32 row 1, so the gap is 5 + 2 = 7. A point right of the last column gets the gap after that row,
// and clamp() catches points beyond the items.
int CToolListView::gapAtPoint(QPoint point) const {
    const bool isIcon = viewStyle().viewStyle == eToolListViewStyle::Icon;
    const int half = viewStyle().itemSize / 2;
    point += (isIcon ? QPoint(half, 0) : QPoint(0, half)) - innerRect().topLeft();
    const int column = std::min(point.x() / m_grid.pitch.width, m_grid.columns);
    return std::clamp(m_grid.firstIndex() + point.y() / m_grid.pitch.height * m_grid.columns + column, 0, m_grid.count);
}

QString CToolListView::shownName(int index) const {
    const std::string name = m_model->itemName(index);
    return name.empty() ? kUndefinedName : toQString(name);
}

QString CToolListView::itemHint(int index) const {
    return shownName(index);
}

void CToolListView::onSetChanged(const SChange& change) {
    m_thumbnails.forget(change.index);
    ensureVisible(m_model->curIndex());
}

// The outline along the bottom of the last row may be cut off without that row counting as partial.
bool CToolListView::hasPartialRow() const {
    // Two rows of 20 take 40 pixels, so an inner height of 39 shows both as whole and 38 does not.
    return innerRect().height() + 1 < m_grid.size().height;
}

void CToolListView::updateScrollRange() {
    const QSize inner = innerRect().size();
    const int size = viewStyle().itemSize;
    m_grid.pitch = {viewStyle().viewStyle == eToolListViewStyle::Icon ? size : inner.width(), size};
    m_grid.columns = m_grid.columnsIn(inner.width());
    // The added size - 1 makes a partly visible row count: 39 pixels at size 20 become 58, which
    // holds two rows.
    m_grid.rows = m_grid.rowsIn(inner.height() + size - 1);
    m_grid.count = m_model->count();
    m_grid.spareRow = m_grid.count > 0 && (m_grid.isLastRowFull() || hasPartialRow());
    scrollToRow(m_grid.topRow);
}

void CToolListView::scrollToRow(int row) {
    m_grid.scrollToRow(row);
    updateScrollBar(*m_scrollBar, m_grid);
    update();
}

void CToolListView::ensureVisible(int index) {
    updateScrollRange();
    // A partial last row is not counted, so that the item comes fully into view: of 3 rows with
    // the last cut off, 2 are passed. The repaint was requested by updateScrollRange() and runs
    // later, with the new position.
    m_grid.scrollToIndex(index, m_grid.rows - (hasPartialRow() ? 1 : 0));
    updateScrollBar(*m_scrollBar, m_grid);
}

void CToolListView::resizeEvent(QResizeEvent* event) {
    const QRect inner = innerRect();
    m_scrollBar->setGeometry(inner.right() + 1, inner.top(), scrollBarWidth(), inner.height());
    updateScrollRange();
    // The first resize event has no valid old size; later ones do not jump back to the current
    // item.
    if (!event->oldSize().isValid()) ensureVisible(m_model->curIndex());
}

void CToolListView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawBorder(painter);
    // Keeps cut-off cells and the insert mark, which reaches above its cell, off the border.
    painter.setClipRect(innerRect());
    painter.fillRect(innerRect(), theme::kFace);
    const int end = std::min(m_grid.endIndex(), m_model->count());
    for (int index = m_grid.firstIndex(); index < end; ++index) drawItem(painter, index);
    // Comes after the cells, which would paint over it. The gap may equal the count; cellRect() is
    // then asked for the place after the last item.
    if (const std::optional<int> gap = markedGap())
        drawInsertMark(painter, viewStyle(), cellRect(*gap), *gap > 0 ? cellRect(*gap - 1) : QRect());
}

void CToolListView::drawBorder(QPainter& painter) const {
    // The outer ring ends up in shadow at the top and left and white at the right and bottom;
    // inside it runs a full ring of ink. Together they fill kBorder.
    frameRect(painter, rect(), Qt::white);
    frameRect(painter, rect().adjusted(0, 0, -1, -1), theme::kShadow);
    frameRect(painter, rect().adjusted(1, 1, -1, -1), theme::kInk);
}

void CToolListView::drawItem(QPainter& painter, int index) {
    const SListCell cell{cellRect(index), shownName(index), index == m_model->curIndex(), hasFocus()};
    const QRect picture = drawCellGround(painter, viewStyle(), cell);
    if (!picture.isEmpty()) m_thumbnails.draw(painter, picture, index);
    drawCurrentFrame(painter, viewStyle(), cell);
}

} // namespace pictarelle
