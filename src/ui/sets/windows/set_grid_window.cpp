/*
 * Divides the window between a cell grid and an option panel, and settles who decides the size:
 * the grid and panel while floating, the site while docked. Changes of cell size, rows or panel
 * end in layoutWindow, which asks for a size and then places the children; resizes from outside go
 * through gridFromClient, which derives columns, rows or panel height from what was given.
 * m_wantedSize and m_inLayout keep the two directions from feeding each other. setPanel must be
 * called once, since it makes the first layout.
 */
#include "ui/sets/windows/set_grid_window.h"

#include "engine/workspace/settings/app_profile.h"
#include "engine/workspace/workspace.h"
#include "engine/workspace/workspace_prompts.h"
#include "ui/controls/hints.h"
#include "ui/controls/windows/tool_frame.h"
#include "ui/sets/windows/option_panel.h"

#include <QActionGroup>
#include <QMenu>
#include <QMouseEvent>
#include <QScopedValueRollback>

namespace pictarelle {
namespace {

constexpr int kSmallCell = 18, kMediumCell = 30, kLargeCell = 38;
constexpr int kDefaultColumns = 5, kDefaultRows = 2, kMostCells = 100;
constexpr int kDefaultPanelHeight = 150, kMinPanelWidth = 161, kSplitterHeight = 6;

// The user cannot make the window narrower than the standard grid.
int narrowestClient() {
    return scrollBarWidth() + kMinPanelWidth + 1;
}

int clampPanelHeight(int height) {
    return std::clamp(height, COptionPanel::kMinHeight, COptionPanel::kMaxHeight);
}

QSize storedPair(int first, int second, QSize otherwise, int low, int high) {
    // One missing value discards the pair, so a cell of 0 by 35 becomes 30 by 30. Otherwise each
    // is clamped by itself: 50 by 20 becomes 38 by 20.
    if (first < 1 || second < 1) return otherwise;
    return {std::clamp(first, low, high), std::clamp(second, low, high)};
}

} // namespace

TSetGridWindow::TSetGridWindow(IFrame& frame, eToolWindow id, std::unique_ptr<CSetModel> setModel,
                               SSetGridLayout& stored, QSize gap)
    : TSetWindow(frame, id, std::move(setModel)), m_stored(stored), m_gap(gap), m_cells(new CCellGrid(*this, *this)),
      m_splitter(new QWidget(this)), m_panelHeight(kDefaultPanelHeight) {
    setCaption(model().kind().itemName);
    const QSize cell = storedPair(stored.unitX, stored.unitY, {kMediumCell, kMediumCell}, kSmallCell, kLargeCell);
    const QSize grid = storedPair(stored.repX, stored.repY, {kDefaultColumns, kDefaultRows}, 1, kMostCells);
    m_cells->applyLayout(cell, grid.width(), grid.height());
    m_chosenRows = grid.height();

    m_splitter->setCursor(Qt::SizeVerCursor);
    m_splitter->installEventFilter(this);
    // Other buttons do not select here, and a press on the current item is not a new choice.
    connect(m_cells, &CCellGrid::itemPressed, this, [this](int index, Qt::MouseButton button) {
        if (button == Qt::LeftButton && index != currentIndex()) selectItem(index);
    });
    connect(m_cells, &CCellGrid::itemDoubleClicked, this, [this](int index, Qt::MouseButton button) {
        if (button == Qt::LeftButton) editItem(index);
    });
    connect(this, &TToolWindow::hostingChanged, this, &TSetGridWindow::onDockNotify);
}

void TSetGridWindow::setPanel(std::unique_ptr<COptionPanel> panel) {
    // The window becomes the owner as the panel's parent. The splitter is older than the panel and
    // overlaps its top edge, so it has to be raised above it.
    m_panel = panel.release();
    m_panel->setParent(this);
    m_splitter->raise();
    connect(m_panel, &COptionPanel::nameBarPressed, this, &TSetGridWindow::showNamePopup);
    layoutWindow();
    onSetChanged(-1);
}

void TSetGridWindow::addViewActions(QMenu& menu, const QString& showPanelHint) {
    auto* sizes = new QActionGroup(this);
    const auto addSize = [&](const QString& caption, int side) {
        return sizes->addAction(
            stateActions().add({.caption = caption,
                                .hint = {},
                                .execute = [this, side] { setUnitSize(side); },
                                .checked = [this, side] { return m_cells->cellSize().width() == side; }}));
    };
    // A stored cell may have any side from 18 to 38, such as 25, and then none of the three sizes
    // may be checked.
    sizes->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    QAction* show = stateActions().add({.caption = "显示选项面板(&P)",
                                        .hint = showPanelHint,
                                        .execute = [this] { showPanel(!m_panelShown); },
                                        .checked = [this] { return m_panelShown; }});
    stateActions().fill(menu, {show, nullptr, addSize("大尺寸(&L)", kLargeCell), addSize("标准尺寸(&M)", kMediumCell),
                               addSize("小尺寸(&S)", kSmallCell)});
}

QString TSetGridWindow::hintForItem(int index) const {
    return nameOrUntitled(model(), index);
}

bool TSetGridWindow::duplicateCurrent() {
    if (model().duplicateCurrent()) return true;
    workspace().prompts().showWarning(kOperationFailed);
    return false;
}

bool TSetGridWindow::deleteCurrent() {
    const std::string item = model().kind().itemName;
    // Declining answers false without a warning; only a deletion that was confirmed and then
    // failed gives one.
    if (!workspace().prompts().askYesNo("请问要将选取的" + item + "删除吗？")) return false;
    if (model().deleteItem(model().curIndex())) return true;
    workspace().prompts().showWarning(item + " 的删除失败了！");
    return false;
}

void TSetGridWindow::onSetChanged(int onlyIndex) {
    m_cells->refresh(onlyIndex);
    // Scrolls only when the current index differs from the one last shown, so that editing an item
    // does not undo the user's scrolling.
    if (std::exchange(m_shownCurrent, currentIndex()) != currentIndex()) m_cells->scrollToIndex(currentIndex());
    // The set can change before setPanel has been called.
    if (m_panel) m_panel->refresh();
}

void TSetGridWindow::showNamePopup(QPoint point) {
    QMenu menu(this);
    for (int index = 0; index < itemCount(); ++index) {
        QAction* entry = menu.addAction(plainCaption(nameOrUntitled(model(), index)));
        entry->setCheckable(true);
        entry->setChecked(index == currentIndex());
    }
    // The menu is centred on the point. Entries are added in the order of the items, so an entry's
    // position is the item's index; a menu closed without a choice gives null, which is found at
    // -1.
    const QAction* chosen = menu.exec(point - QPoint(menu.sizeHint().width() / 2, 0));
    const int index = static_cast<int>(menu.actions().indexOf(chosen));
    if (index >= 0 && index != currentIndex()) selectItem(index);
}

void TSetGridWindow::placeDefault() {
    m_panelShown = true;
    m_panelHeight = kDefaultPanelHeight;
    // The frame's size is used next, so the layout has to come first. With the pen window at left
    // 800, top 100 and height 300, and a frame of 200 by 250 with a gap of 10 by 20, the corner is
    // at 590, 130.
    layoutWindow();
    const QRect pen = boundsOfWindow(eToolWindow::Pen);
    const QSize reach = frameSize() + m_gap;
    moveFrame({pen.left() - reach.width(), pen.top() + pen.height() - reach.height()});
}

void TSetGridWindow::restoreWindowState() {
    TSetWindow::restoreWindowState();
    // A negative height means none was stored, and the present one stays.
    if (m_stored.panelH >= 0) m_panelHeight = clampPanelHeight(m_stored.panelH);
    m_panelShown = m_stored.panelVis;
    layoutWindow();
    // Each coordinate is taken by itself; a negative one keeps the place that the window has after
    // the layout.
    const SWindowPlace& place = workspace().profile().place(id());
    const QPoint corner = floatingFrame().pos();
    // The default size may have pushed the window away from its stored place.
    moveFrame({place.x >= 0 ? place.x : corner.x(), place.y >= 0 ? place.y : corner.y()});
}

void TSetGridWindow::storeWindowState() {
    TSetWindow::storeWindowState();
    m_stored.panelVis = m_panelShown;
    m_stored.unitX = m_cells->cellSize().width();
    m_stored.unitY = m_cells->cellSize().height();
    // While the screen holds the grid down, the larger grid that was asked for is stored, so it
    // can return on a larger screen.
    const QSize grid = isGridCut() ? m_cutGrid->asked : QSize(m_cells->grid().columns, m_cells->grid().rows);
    m_stored.repX = grid.width();
    m_stored.repY = grid.height();
    // In a dock site the height left for the panel is the site's doing, so the stored height of
    // the floating window is kept.
    if (!isDocked()) m_stored.panelH = m_panelHeight;
}

void TSetGridWindow::showPanel(bool shown) {
    // Set first, because rowsThatFitDock reserves room for the panel only if it is shown.
    m_panelShown = shown;
    const SItemGrid& grid = m_cells->grid();
    // While the panel was hidden the dock site may have stretched the grid. The rows go back to
    // those chosen, or fewer, to make room.
    if (isDocked() && shown) applyGrid(grid.columns, std::min({grid.rows, m_chosenRows, rowsThatFitDock()}));
    layoutWindow();
}

void TSetGridWindow::setUnitSize(int side) {
    const SItemGrid& grid = m_cells->grid();
    // Laid out twice: columnsFor and rowsThatFitDock count with the grid's pitch, which has to be
    // that of the new cells before they are asked.
    m_cells->applyLayout({side, side}, grid.columns, grid.rows);
    applyGrid(columnsFor(width()), isDocked() ? std::min(grid.rows, rowsThatFitDock()) : grid.rows);
    layoutWindow();
}

void TSetGridWindow::dragSplitter(int y) {
    const SItemGrid& grid = m_cells->grid();
    // Half a pitch is added so that the row count changes when the pointer is midway between two
    // row edges, not only when it reaches the next one.
    const int rows = std::min(grid.rowsIn(y + pitch() / 2), isDocked() ? rowsThatFitDock() : kMostCells);
    if (rows == grid.rows) return;
    m_chosenRows = rows;
    applyGrid(grid.columns, rows);
    layoutWindow();
}

void TSetGridWindow::onDockNotify() {
    // Only a least width is asked for here, along with the full height; the rows follow from the
    // resize that the site allows.
    if (isDocked()) return setClientSize(fullClientSize().expandedTo({narrowestClient(), 0}));
    // Rows that a dock site added beyond the user's choice are given up when the window floats
    // again.
    applyGrid(m_cells->grid().columns, std::min(m_cells->grid().rows, m_chosenRows));
    layoutWindow();
}

int TSetGridWindow::columnsFor(int clientWidth) const {
    return std::min(m_cells->grid().columnsIn(clientWidth - scrollBarWidth() - 2), kMostCells);
}

int TSetGridWindow::rowsThatFitDock() const {
    // Reserves the panel's least height, not its present one, so the panel shrinks before rows are
    // lost.
    const int listHeight = height() - (m_panelShown ? COptionPanel::kMinHeight : 0);
    return std::min(m_cells->grid().rowsIn(listHeight - 1), kMostCells);
}

void TSetGridWindow::applyGrid(int columns, int rows) {
    m_cells->applyLayout(m_cells->cellSize(), columns, rows);
    // Fewer columns or rows can push the current item out of view.
    m_cells->scrollToIndex(currentIndex());
}

QSize TSetGridWindow::fullClientSize() const {
    const QSize grid = m_cells->size() + QSize(1, 0);
    return m_panelShown ? QSize(std::max(grid.width(), kMinPanelWidth), grid.height() + m_panelHeight) : grid;
}

// A floating window is sized to its grid and panel. A docked one makes do with its site, as far as it can.
void TSetGridWindow::layoutWindow() {
    // Must precede the sizes below, which are computed from the grid as it is after the cut.
    if (!isDocked()) cutGridToScreen();
    {
        // The two calls below can deliver resize events at once. Without the flag, resizeEvent
        // would derive a grid from a size that is only half set.
        const QScopedValueRollback busy(m_inLayout, true);
        m_wantedSize = fullClientSize();
        // A floating window with a small grid may be narrower than narrowestClient, so its minimum
        // gives way to the wanted width; a docked one always uses narrowestClient.
        setMinimumSize(std::min(isDocked() ? kIntMax : m_wantedSize.width(), narrowestClient()),
                       m_panelShown ? m_cells->height() + COptionPanel::kMinHeight : pitch() + 1);
        setClientSize(isDocked() ? minimumSize() : m_wantedSize);
    }
    // The site may have granted more than the minimum, so the grid and the panel are fitted to the
    // size actually received.
    if (isDocked()) gridFromClient();
    placeChildren();
}

// A grid too large for the screen shows fewer cells and scrolls. The settings keep the grid that was asked for until
// the user changes it.
void TSetGridWindow::cutGridToScreen() {
    const QSize room = largestClientSize();
    const SItemGrid& grid = m_cells->grid();
    const int columns = std::min(columnsFor(room.width()), grid.columns);
    const int rows = std::min(grid.rowsIn(room.height() - (m_panelShown ? m_panelHeight : 0) - 1), grid.rows);
    if (columns == grid.columns && rows == grid.rows) return;
    // Read before applyGrid, which would end the match in isGridCut. A second cut thus keeps the
    // first request: 60 rows cut to 20 and later to 16 are still remembered as 60.
    const QSize asked = isGridCut() ? m_cutGrid->asked : QSize(grid.columns, grid.rows);
    applyGrid(columns, rows);
    m_cutGrid = {.cell = m_cells->cellSize(), .asked = asked, .shown = {columns, rows}};
}

bool TSetGridWindow::isGridCut() const {
    const SItemGrid& grid = m_cells->grid();
    // The record counts only while cell size and grid are just as the cut left them. Any later
    // change makes it void without having to clear it.
    return m_cutGrid && m_cutGrid->cell == m_cells->cellSize() && m_cutGrid->shown == QSize(grid.columns, grid.rows);
}

QSize TSetGridWindow::snapClientSize(QSize size) const {
    const SItemGrid& grid = m_cells->grid();
    const int columns = columnsFor(std::max(size.width(), narrowestClient()));
    const int snappedWidth = std::max(columns * grid.pitch.width + scrollBarWidth() + 2, narrowestClient());
    // With the panel shown the height moves freely within the panel's limits: over cells 100 high,
    // a height of 400 leaves 300, which is clamped to 252 and gives 352.
    if (m_panelShown) return {snappedWidth, m_cells->height() + clampPanelHeight(size.height() - m_cells->height())};
    return {snappedWidth, std::min(grid.rowsIn(size.height() - 1 + pitch() / 2), kMostCells) * pitch() + 1};
}

void TSetGridWindow::resizeEvent(QResizeEvent*) {
    if (m_inLayout) return;
    // A floating window that has the wanted size needs no new grid. During a splitter drag, sizes
    // reported late are ignored as well, or they would change the panel's height.
    if (isDocked() || (size() != m_wantedSize && !m_splitterDragged)) gridFromClient();
    placeChildren();
}

// With the panel shown, only the splitter changes the rows.
void TSetGridWindow::gridFromClient() {
    const SItemGrid& grid = m_cells->grid();
    const int columns = columnsFor(width()), rows = m_panelShown ? grid.rows : rowsThatFitDock();
    if (columns != grid.columns || rows != grid.rows) applyGrid(columns, rows);
    if (m_panelShown) m_panelHeight = clampPanelHeight(height() - m_cells->height());
    // Only a floating window without its panel gets its rows from the user's resizing; rows given
    // by a dock site are not a choice.
    if (!m_panelShown && !isDocked()) m_chosenRows = rows;
    // The size is accepted as the wanted one, so the next event with the same size is not taken
    // for another resize.
    m_wantedSize = size();
}

void TSetGridWindow::placeChildren() {
    if (!m_panel) return;
    const QSize list = m_cells->listSize();
    const int panelWidth = fullClientSize().width();
    m_panel->setGeometry((width() - panelWidth) / 2, list.height(), panelWidth, m_panelHeight);
    m_panel->setListWidth(list.width());
    m_panel->setVisible(m_panelShown);
    // The strip of 6 pixels lies across the border, 3 above it and 3 below.
    m_splitter->setGeometry(0, list.height() - kSplitterHeight / 2, width(), kSplitterHeight);
    m_splitter->setVisible(m_panelShown);
    m_cells->setHintsEnabled(m_panelShown);
}

void TSetGridWindow::wheelEvent(QWheelEvent* event) {
    // Qt hands a wheel event that a child ignores to its parent, so the cells can scroll with the
    // pointer outside the grid.
    m_cells->scrollByWheel(*event);
}

bool TSetGridWindow::eventFilter(QObject* watched, QEvent* event) {
    const auto* mouse = watched == m_splitter ? dynamic_cast<const QMouseEvent*>(event) : nullptr;
    if (!mouse) return TSetWindow::eventFilter(watched, event);
    // Press, move and release all pass here. On release buttons() no longer holds the left one,
    // which ends the drag.
    m_splitterDragged = mouse->buttons().testFlag(Qt::LeftButton);
    // Measured within the frame, whose place on the screen may be known late.
    if (m_splitterDragged) dragSplitter(mapFrom(window(), mouse->scenePosition().toPoint()).y());
    return true;
}

} // namespace pictarelle
