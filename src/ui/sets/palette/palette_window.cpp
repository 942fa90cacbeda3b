/*
 * Runs the tool window of the current palette, where mouse presses pick or edit colours in the
 * model. Size and layout drive each other: updateScrollAndSize fits a floating window to the
 * palette's layout, while followSize writes the columns and rows that fit the window back into
 * that layout. Both rely on layoutGrid, which derives m_grid from the layout and the number of
 * colours. The edits keep m_mark, the outlined cell, in step by hand, and markColor looks it up
 * afresh when the drawing colour or the palette is replaced.
 */
#include "ui/sets/palette/palette_window.h"

#include "engine/workspace/painting/color_mngr.h"
#include "engine/workspace/sets/palette_set_model.h"
#include "engine/workspace/workspace.h"
#include "ui/controls/frame.h"
#include "ui/controls/look/drawing.h"
#include "ui/controls/windows/tool_frame.h"
#include "ui/platform/qt_bridge.h"
#include "ui/platform/screen.h"
#include "ui/sets/list/file_editor.h"
#include "ui/sets/palette/palette_list_view.h"
#include "ui/sets/palette/palette_options_dialog.h"
#include "ui/sets/windows/cell_grid.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

namespace pictarelle {
namespace {

constexpr SPaletteLayout kFirstLayout{.cellWidth = 10, .cellHeight = 15, .columns = 16, .rows = 6};

SItemGrid gridOf(const SPaletteLayout& layout, int count) {
    SItemGrid grid{{layout.cellWidth, layout.cellHeight}, layout.columns, layout.rows, count};
    // A click on an empty cell is what appends a colour. When the last row is full, as with 32
    // colours in 16 columns, a spare row provides such cells.
    grid.spareRow = grid.isLastRowFull();
    return grid;
}

// With the last grid lines, and with the scroll bar when there is one.
QSize clientSizeOf(const SItemGrid& grid) {
    // The first layout, 16 cells of 10 by 6 of 15, takes 160 by 90 pixels and so a client area of
    // 161 by 91 without the bar. gridFor takes the same extra pixel off again.
    return toQt(grid.size()) + QSize(grid.maxTopRow() > 0 ? scrollBarWidth() + 1 : 1, 1);
}

} // namespace

TPalWindow::TPalWindow(IFrame& frame)
    : TSetWindow(frame, eToolWindow::Palette,
                 std::make_unique<CPaletteSetModel>(frame.workspace(), eSetScope::Program)),
      m_scrBar(new QScrollBar(Qt::Vertical, this)),
      m_colorSubscription(
          workspace().changes().subscribe({eChange::Foreground}, [this](const SChange&) { markColor(); })) {
    setCaption("颜色 调色盘", "调色盘");
    setMouseTracking(true);
    makeMenus();
    m_scrBar->setCursor(Qt::ArrowCursor);
    connect(m_scrBar, &QScrollBar::valueChanged, this, &TPalWindow::scrollTo);
    connect(this, &TToolWindow::hostingChanged, this, &TPalWindow::onHostingChanged);
    connect(&frame.notifier(), &CFrameSignals::keysHeldChanged, this, [this, &frame] {
        // Pressing Shift or Ctrl sends no mouse move, so the cursor is worked out again from the
        // last pointer position. That position means something only while the mouse is over the
        // window.
        if (underMouse()) updateCursor(frame.currentShiftState());
    });

    // Set before the start set is loaded, so that the palette has a usable layout even if loading
    // brings none.
    colors().palette().setLayout(kFirstLayout);
    files().afterSave = [this] { m_savedGrid = gridShape(); };
    files().loadStartSet();
    updateScrollAndSize();
    // Taken after updateScrollAndSize, which is what first derives m_grid from the loaded layout.
    m_savedGrid = gridShape();
    markColor();
}

CPaletteSetModel& TPalWindow::colors() const {
    return static_cast<CPaletteSetModel&>(model());
}

uint32_t TPalWindow::drawingColor() const {
    // Bits outside the colour mask are dropped, since the value is both stored in the palette and
    // compared with its colours.
    return workspace().colors().foreground() & kRgbMask;
}

void TPalWindow::placeDefault() {
    constexpr int kScreenMargin = 3, kGap = 2;
    // QRect::right() is the last pixel inside, hence the 1. On an area from 0 to 1919, a frame 200
    // wide lands at 1920 - 200 - 3 = 1717. The height depends on where the pen window is.
    moveFrame({screen()->availableGeometry().right() + 1 - frameSize().width() - kScreenMargin,
               boundsOfWindow(eToolWindow::Pen).top() - frameSize().height() - kGap});
}

void TPalWindow::makeMenus() {
    CStateActions& all = stateActions();
    QAction* actPalNew = all.add({"新建调色盘(&N)...", "新建图样", [this] { newPalette(); }});
    QAction* actPalLoad = all.add({"打开调色盘(&O)...", "打开储存的图样", [this] { openPalette(); }});
    QAction* actPalSave = all.add({"储存调色盘(&S)...", "储存目前的图样", [this] { files().saveSetAs(); },
                                   [this] { return model().hasItemsToSave(); }});
    QAction* actPalEdit =
        all.add({"编辑调色盘(&E)...", "编辑排列的图样", [this] { editSetFiles<CPaletteListView>(frame(), *this); }});
    QAction* actPalOptDlg = all.add({"显示选项(&O)...", "更改图样的显示设定", [this] { changeLayout(); }});
    all.fill(addMenu("调色盘(&P)"), {actPalNew, nullptr, actPalLoad, actPalSave, nullptr, actPalEdit});
    all.fill(addMenu("显示(&V)"), {actPalOptDlg});
}

// Sizing the window is no edit until somebody asks whether there is anything to save.
void TPalWindow::noteResizedGrid() {
    // In a dock site the size is not the user's choice for this palette, so a different grid there
    // is no change.
    if (!isDocked() && gridShape() != m_savedGrid) model().markChanged();
}

bool TPalWindow::querySave() {
    // Must come before the base class asks, or a grid changed by sizing would not count as
    // unsaved.
    noteResizedGrid();
    return TSetWindow::querySave();
}

void TPalWindow::newPalette() {
    if (!querySave()) return;
    TPalOptDlg dialog(&frame().mainWidget(), colors().palette().layout());
    dialog.setWindowTitle("新增调色盘");
    dialog.okButton().setText("制作(&M)");
    const std::optional<SPaletteLayout> chosen = runOptionsDialog(dialog);
    if (!chosen) return;
    colors().palette() = CPalette({}, *chosen);
    // The new palette belongs to no file, and counts as changed from the start.
    model().setFileState({.path = {}, .changed = true});
    showFromStart();
}

void TPalWindow::openPalette() {
    noteResizedGrid();
    if (files().openSet(eSetLoad::Replace) == eFileOutcome::Done) showFromStart();
}

// Used after the whole palette was replaced: the old top row and mark are positions in the former
// one, and the new layout may have made the window too large for its place.
void TPalWindow::showFromStart() {
    scrollTo(0);
    markColor();
    clampWindowToScreen(floatingFrame());
}

void TPalWindow::changeLayout() {
    TPalOptDlg dialog(&frame().mainWidget(), colors().palette().layout());
    const std::optional<SPaletteLayout> chosen = runOptionsDialog(dialog);
    // Confirming the dialog with the same numbers does not mark the palette as changed.
    if (!chosen || *chosen == colors().palette().layout()) return;
    colors().palette().setLayout(*chosen);
    model().markChanged();
    clampWindowToScreen(floatingFrame());
}

std::optional<SPaletteLayout> TPalWindow::runOptionsDialog(TPalOptDlg& dialog) {
    // Docked, the columns and rows follow the site's size, so there is no point in entering them.
    dialog.setGridEditable(!isDocked());
    return frame().showModalForm(dialog) ? std::optional(dialog.values()) : std::nullopt;
}

eCellAction TPalWindow::actionAt(QPoint point, Qt::KeyboardModifiers modifiers) const {
    const std::optional<int> cell = m_grid.cellAt(fromQt(point));
    if (!cell) return eCellAction::None;
    // Past the last colour the modifiers do not matter. With 20 colours, cell 19 goes by the keys
    // held and cell 20 appends.
    return *cell < m_grid.count ? paletteModifierAction(modifiers, frame()) : eCellAction::Append;
}

void TPalWindow::updateCursor(Qt::KeyboardModifiers modifiers) {
    setCursor(paletteCursor(actionAt(m_pointer, modifiers)));
}

void TPalWindow::mouseMoveEvent(QMouseEvent* event) {
    m_pointer = event->pos();
    updateCursor(event->modifiers());
}

void TPalWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const int index = m_grid.indexAt(fromQt(event->pos()));
    switch (actionAt(event->pos(), event->modifiers())) {
    case eCellAction::Overwrite: setColorAt(index); break;
    case eCellAction::Insert: insertColorAt(index); break;
    // The new colour goes directly behind the last one, whichever empty cell was clicked: with 20
    // colours, a click on cell 25 fills cell 20.
    case eCellAction::Append: insertColorAt(model().count()); break;
    case eCellAction::Delete: deleteColorAt(index); break;
    case eCellAction::Pick: pickColorAt(index); break;
    case eCellAction::None: break;
    }
    // The edit may have put something else under a mouse that has not moved, so the cursor is
    // worked out again.
    mouseMoveEvent(event);
}

void TPalWindow::wheelEvent(QWheelEvent* event) {
    scrollTo(m_grid.topRow + m_wheel.take(*event));
}

void TPalWindow::markColor() {
    const int index = colors().palette().findColor(drawingColor());
    // Stores the new index and compares the former one with it, so that nothing is repainted when
    // the mark stays.
    if (std::exchange(m_mark, index) != index) update();
}

void TPalWindow::setColorAt(int index) {
    colors().palette().setColor(index, drawingColor());
    // Set before the change is announced, so that the mark is already right for whoever reacts to
    // it.
    m_mark = index;
    model().markChanged();
}

void TPalWindow::insertColorAt(int index) {
    if (colors().insertColor(index, drawingColor())) m_mark = index;
}

void TPalWindow::deleteColorAt(int index) {
    if (!model().deleteItem(index)) return;
    // Colours behind the deleted one move up by one. With the mark at 5, deleting 2 moves it to 4,
    // deleting 5 clears it to -1 and deleting 7 leaves it.
    if (index <= m_mark) m_mark = index == m_mark ? -1 : m_mark - 1;
}

void TPalWindow::pickColorAt(int index) {
    workspace().colors().setForeground(colors().palette().colorAt(index));
    // Nobody is told of a colour that was the drawing colour already.
    markColor();
}

void TPalWindow::onSetChanged(int /*onlyIndex*/) {
    updateScrollAndSize();
}

// A floating window is sized to the palette's layout. In a dock site the layout gives way.
void TPalWindow::updateScrollAndSize() {
    layoutGrid();
    // Has to precede setClientSize: the resize event leads to followSize, which compares the
    // window's size with the remembered one.
    if (!isDocked()) rememberFloatingLayout();
    setMinimumSize(toQt(m_grid.pitch) + QSize(1, 1));
    if (!isDocked()) setClientSize(m_floatingSize);
    // Called directly as well, since setting a size that the window already has brings no resize
    // event, and a docked window is not resized here.
    followSize();
}

void TPalWindow::rememberFloatingLayout() {
    m_floatingGrid = gridShape();
    m_floatingSize = clientSizeOf(m_grid);
}

// One width can hold the grid with a scroll bar or a wider one without. A window that has the size it asked for keeps
// the grid that it asked with, whatever sizes the window system reported on the way.
void TPalWindow::followSize() {
    const SItemGrid fitted = gridFor(size());
    setGridShape(!isDocked() && size() == m_floatingSize ? m_floatingGrid : QSize(fitted.columns, fitted.rows));
}

// Changes the layout without marking the palette as changed; noteResizedGrid makes up for that
// when saving comes into question. The cell size stays as it is.
void TPalWindow::setGridShape(QSize shape) {
    colors().palette().setLayout({m_grid.pitch.width, m_grid.pitch.height, shape.width(), shape.height()});
    layoutGrid();
}

void TPalWindow::layoutGrid() {
    // gridOf does not carry the top row over, so it is kept here and restored through scrollTo,
    // which also refreshes the bar and the picture.
    const int topRow = m_grid.topRow;
    m_grid = gridOf(colors().palette().layout(), model().count());
    m_scrBar->setVisible(m_grid.maxTopRow() > 0);
    m_scrBar->setGeometry(width() - scrollBarWidth(), 0, scrollBarWidth(), height());
    scrollTo(topRow);
}

void TPalWindow::scrollTo(int row) {
    m_grid.scrollToRow(row);
    updateScrollBar(*m_scrBar, m_grid);
    update();
}

SItemGrid TPalWindow::gridFor(QSize clientSize) const {
    const auto fitting = [&](int width) {
        return gridOf(clampPaletteLayout({m_grid.pitch.width, m_grid.pitch.height, m_grid.columnsIn(width - 1),
                                          m_grid.rowsIn(clientSize.height() - 1)}),
                      m_grid.count);
    };
    const SItemGrid withoutBar = fitting(clientSize.width());
    // The bar takes width away, so the columns are counted again if it is needed. With a client
    // 161 wide and a bar of 16, the first try has 160 pixels for cells and the second 144.
    return withoutBar.maxTopRow() > 0 ? fitting(clientSize.width() - scrollBarWidth()) : withoutBar;
}

QSize TPalWindow::snapClientSize(QSize size) const {
    return clientSizeOf(gridFor(size));
}

void TPalWindow::onHostingChanged() {
    if (isDocked()) {
        rememberFloatingLayout();
        setClientSize(m_floatingSize);
    } else {
        // The grid still has the docked shape. It must be replaced first, because
        // updateScrollAndSize remembers the present shape as the floating one.
        setGridShape(m_floatingGrid);
        updateScrollAndSize();
    }
}

void TPalWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The rows in view can reach beyond the last colour; those cells are left unpainted.
    const int end = std::min(m_grid.endIndex(), m_grid.count);
    for (int index = m_grid.firstIndex(); index < end; ++index) {
        // Neighbours share their grid lines.
        const QRect lines = toQt(m_grid.cellOfIndex(index)).adjusted(0, 0, 1, 1);
        // For a cell of 10 by 15 the lines cover 11 by 16 pixels and the swatch the 9 by 14 inside
        // them.
        const QRect swatch = lines.adjusted(1, 1, -1, -1);
        painter.fillRect(lines, kDarkEdge);
        painter.fillRect(swatch, toQColor(colors().palette().colorAt(index)));
        if (index == m_mark) frameRect(painter, swatch, Qt::red);
    }
}

} // namespace pictarelle
