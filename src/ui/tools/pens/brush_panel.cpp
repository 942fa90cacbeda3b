#include "ui/tools/pens/brush_panel.h"

#include "engine/workspace/painting/current_pen.h"
#include "ui/controls/look/theme.h"
#include "ui/platform/screen.h"
#include "ui/sets/windows/item_list_window.h"
#include "ui/tools/pen_size_bar.h"
#include "ui/tools/shown_pen.h"

#include <QMenu>
#include <QPainter>

namespace pictarelle {
namespace {

constexpr QPoint kListCorner{8, 2};
constexpr int kListMargins = 10;
// The elements' places leave this much room at the top for the separator. Without the list they move up by it.
constexpr int kSeparatorRoom = 7;
constexpr QRect kSeparator{8, 1, QWIDGETSIZE_MAX, 5};

} // namespace

void drawBoxText(QPainter& painter, const QRect& box, const QString& text, Qt::Alignment alignment) {
    painter.drawText(box, static_cast<int>(alignment | Qt::AlignVCenter) | Qt::TextSingleLine | Qt::TextDontClip,
                     painter.fontMetrics().elidedText(text, Qt::ElideRight, box.width()));
}

void drawBarLabel(QPainter& painter, const CImageBar& bar, int width, const QString& text) {
    drawBoxText(painter, {bar.rect().left() - width, bar.rect().top(), width, bar.rect().height()}, text);
}

void drawBarValue(QPainter& painter, const CImageBar& bar, int width, const QString& text) {
    drawBoxText(painter, {bar.rect().right() + 1, bar.rect().top(), width, bar.rect().height()}, text, Qt::AlignRight);
}

TBrushPanel::TBrushPanel(IFrame& frame, eToolWindow id, QSize ownSize) : TPenPanel(frame, id), m_ownSize(ownSize) {
    addSeparator();
    fitExtent();
}

void TBrushPanel::setSetWindow(TItemListWin& list) {
    m_list = &list;
    connect(&list, &TToolWindow::hostingChanged, this, &TBrushPanel::followList);
    connect(&list, &TToolWindow::shownChanged, this, &TBrushPanel::followList);
    connect(&list, &TItemListWin::gridResized, this, &TBrushPanel::fitList);
    followList();
}

TItemListWin* TBrushPanel::listInside() const {
    return m_list && m_list->isChildMode() && m_list->isShown() ? m_list : nullptr;
}

void TBrushPanel::followList() {
    for (QMenu* menu : menus()) menu->clear();
    fillMenus(listInside());
    for (QMenu* menu : menus()) menu->menuAction()->setVisible(!menu->isEmpty());
    fitList();
}

// The list keeps its rows, and has as many columns as there is room for.
void TBrushPanel::fitList() {
    if (TItemListWin* list = listInside()) {
        list->move(kListCorner);
        list->fitGridToRect({std::max(width(), m_ownSize.width()) - kListMargins, list->cells().height()});
    }
    fitExtent();
}

void TBrushPanel::fitExtent() {
    const TItemListWin* list = listInside();
    const int extent = list ? list->cells().height() + 1 : -kSeparatorRoom;
    setOrigin({0, extent});
    const QSize wanted = m_ownSize + QSize(0, extent + kSeparatorRoom);
    if (wanted == minimumSize()) return;
    setClientSize(wanted);
    clampWindowToScreen(*window());
}

void TBrushPanel::addSeparator() {
    const auto draw = [this](QPainter& painter) {
        if (const TItemListWin* list = listInside())
            painter.fillRect(kSeparator.left(), kSeparator.center().y(), list->width(), 1, theme::kShadow);
    };
    const auto press = [this](const SPanelPress& where) {
        m_separatorGrip = origin().y() + where.point.y();
        startDrag([this](QPoint point) { dragSeparator(origin().y() + point.y()); });
    };
    addElement({.rect = kSeparator,
                .draw = draw,
                .enabled = [this] { return listInside() != nullptr; },
                .press = press,
                .cursor = Qt::SizeVerCursor});
}

// A row comes or goes when the pointer is a little more than half a row away.
void TBrushPanel::dragSeparator(int y) {
    constexpr int kReluctance = 4;
    TItemListWin* list = listInside();
    if (!list) return;
    const int rowHeight = list->getItemExtent().height();
    const int distance = y - m_separatorGrip, lead = rowHeight / 2 - kReluctance;
    const int rows = (distance + (distance >= 0 ? lead : -lead)) / rowHeight;
    const SItemGrid& grid = list->cells().grid();
    if (rows != 0 && list->setGrid(grid.columns, grid.rows + rows)) m_separatorGrip += rows * rowHeight;
}

const CPenShapeObj& TBrushPanel::shownShape() const {
    return *shownPen(frame()).penShape;
}

SPanelBar TBrushPanel::sizeBar(QPoint position) {
    // A size that was stepped to lies between two positions, and stays until the bar moves.
    const auto set = [this](int value) {
        CImageBar bar(eBarKind::Long);
        setBarFromPenShape(bar, pen().shape());
        if (bar.setValue(value)) setSizeFromBarPos(pen(), value);
    };
    return {.kind = eBarKind::Long,
            .position = position,
            .load = [this](CImageBar& bar) { setBarFromPenShape(bar, shownShape()); },
            .set = set,
            .step = [this](int direction) { stepSize(direction); }};
}

// By one percent of an image; else by a tenth of a pixel, and from a radius of 20 on by a whole one.
void TBrushPanel::stepSize(int direction) {
    constexpr int kWholeStepsFromX100 = 2000;
    const int size = pen().getSizeValue();
    pen().setSizeValue(size + direction * (pen().shape().isImageTip() ? 1 : size < kWholeStepsFromX100 ? 10 : 100));
}

} // namespace pictarelle
