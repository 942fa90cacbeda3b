/*
 * Builds the actions of a list window and keeps three things in step: the grid's columns and rows,
 * the size of the window around it, and the current item. Presses in the grid and menu entries end
 * in selectIndex, execute or setUnitSize; changes of the set come back through onSetChanged and
 * redraw the grid. Sizes travel both ways: setGrid lays out the cells and fits the window to them,
 * while a resize by the user or a dock site fits the grid to the window. A layout reads
 * m_unitSize, so that must be set first.
 */
#include "ui/sets/windows/item_list_window.h"

#include "ui/platform/qt_bridge.h"

#include <QActionGroup>

namespace pictarelle {
namespace {

constexpr int kDefaultColumns = 4, kDefaultRows = 2;

// In the order of eUnitSize.
constexpr QSize kUnitSizes[] = {{48, 48}, {32, 32}, {24, 24}};

struct SActionTexts {
    const char* caption;
    const char* hint;
};

// In the order of eItemAction.
constexpr SActionTexts kActionTexts[] = {
    {"储存(&V)", "储存目前的$item"},
    {"添加(&A)", "添加并储存目前的$item"},
    {"复制(&C)", "复制$item"},
    {"删除(&D)", "删除$item"},
    {"$itemfile被另存为(&A)...", "将$itemfileに另存为"},
    {"$itemfile被覆盖保存(&S)", "用现在的设置覆盖$itemfile来保存"},
    {"打开$itemfile(&O)...", "打开$itemfile"},
    {"编辑$itemfile(&E)...", "排列显示并编辑$itemfile"},
    {"$itemfile被追加(&Z)...", "将读取的$itemfile加入至$itemfile"},
    {"子窗口化(&C)", "将设定窗口变为子窗口"},
    {"大尺寸(&L)", "显示大的图示"},
    {"标准尺寸(&M)", "显示标准尺寸的图示"},
    {"小尺寸(&S)", "显示小的图示"},
};

// Relies on the three size actions being the last ones and in the order of eUnitSize: ActViewUnitM
// is 11 and ActViewUnitL 10, which gives 1, Medium. An action added behind them would be taken for
// a size.
std::optional<eUnitSize> unitSizeOf(eItemAction id) {
    if (id < eItemAction::ActViewUnitL) return std::nullopt;
    return static_cast<eUnitSize>(static_cast<int>(id) - static_cast<int>(eItemAction::ActViewUnitL));
}

} // namespace

TItemListWin::TItemListWin(IFrame& frame, eToolWindow id, std::unique_ptr<CSetModel> model, const QString& caption)
    : TSetWindow(frame, id, std::move(model)), m_cells(new CCellGrid(*this, *this)) {
    setCaption(caption);
    makeActions();
    applyLayout(kDefaultColumns, kDefaultRows);
    fitWindow();

    // The mouse button is dropped, so a press with any of them selects. A press on the current
    // item does nothing, although selectIndex itself would accept it.
    const auto pick = [this](int index) {
        if (index != currentIndex()) selectIndex(index);
    };
    connect(m_cells, &CCellGrid::itemPressed, this, pick);
    connect(m_cells, &CCellGrid::itemDoubleClicked, this, pick);
    connect(m_cells, &CCellGrid::greyedDoubleClicked, this, &TToolWindow::captionDoubleClicked);
    // Embedded and floating windows are sized by different calls, and the check mark of
    // ActViewChild depends on the hosting, so both are brought up to date.
    connect(this, &TToolWindow::hostingChanged, this, [this] {
        fitWindow();
        stateActions().update();
    });
}

void TItemListWin::makeActions() {
    const auto worded = [&kind = model().kind()](QString text) {
        // The longer placeholder goes first. $item is also the start of $itemfile, and the other
        // order would leave the item's word followed by "file".
        return text.replace("$itemfile", kind.setName).replace("$item", kind.itemName);
    };
    auto* sizes = new QActionGroup(this);
    for (size_t i = 0; i < kActionCount; ++i) {
        const auto id = static_cast<eItemAction>(i);
        SStateAction description{worded(kActionTexts[i].caption), worded(kActionTexts[i].hint),
                                 [this, id] { execute(id); }, [this, id] { return isActionEnabled(id); }};
        // Only the last four actions carry a check mark. Of these the three sizes share the
        // exclusive group, and ActViewChild toggles by itself.
        if (id >= eItemAction::ActViewChild) description.checked = [this, id] { return isActionChecked(id); };
        m_itemActions[i] = stateActions().add(std::move(description));
        if (unitSizeOf(id)) sizes->addAction(m_itemActions[i]);
    }
}

void TItemListWin::execute(eItemAction id) {
    bool edited = false;
    switch (id) {
    case eItemAction::ActItemSave: edited = doItemSave(); break;
    case eItemAction::ActItemAppend: edited = doItemAppend(); break;
    case eItemAction::ActItemDuplicate: edited = doItemDuplicate(); break;
    case eItemAction::ActItemDelete: edited = doItemDelete(); break;
    case eItemAction::ActFileSaveAs: files().saveSetAs(); break;
    case eItemAction::ActFileSaveOvwt: files().overwriteSet(); break;
    case eItemAction::ActFileLoad:
        // Goes through the virtual selectIndex, so a subclass also acts on the item that is
        // current after the load, even if its index is the same as before.
        if (doFileLoad()) selectIndex(currentIndex());
        break;
    case eItemAction::ActFileEdit: doFileEdit(); break;
    case eItemAction::ActFileAppend: doFileAppend(); break;
    case eItemAction::ActViewChild: setChildMode(!isChildMode()); break;
    case eItemAction::ActViewUnitL:
    case eItemAction::ActViewUnitM:
    case eItemAction::ActViewUnitS: doViewUnit(*unitSizeOf(id)); break;
    }
    // Reached with true only after one of the four item operations reports success; the file and
    // view actions leave the mark to others.
    if (edited) model().markChanged();
}

bool TItemListWin::isActionEnabled(eItemAction id) const {
    if (id == eItemAction::ActFileSaveAs) return model().hasItemsToSave();
    return id != eItemAction::ActFileSaveOvwt || files().canOverwrite();
}

bool TItemListWin::isActionChecked(eItemAction id) const {
    // For actions without a size the optional is empty and equals no unit size, so the answer is
    // false.
    return id == eItemAction::ActViewChild ? isChildMode() : unitSizeOf(id) == m_unitSize;
}

bool TItemListWin::doFileLoad() {
    return files().openSet(eSetLoad::Replace) == eFileOutcome::Done;
}

bool TItemListWin::doFileAppend() {
    return files().openSet(eSetLoad::Append) == eFileOutcome::Done;
}

bool TItemListWin::selectIndex(int index) {
    // A refused index leaves both the scroll position and the actions as they were.
    if (!setCurrentIndex(index)) return false;
    m_cells->scrollToIndex(index);
    stateActions().update();
    return true;
}

// Translates the model's index into the grid's. With 10 cells for 8 items in the model, item 3 is
// redrawn as cell 5; a negative index stays -1, for all.
void TItemListWin::onSetChanged(int onlyIndex) {
    // Items that the grid shows beyond the model's come first.
    m_cells->refresh(onlyIndex < 0 ? -1 : onlyIndex + itemCount() - model().count());
}

void TItemListWin::setUnitSize(eUnitSize size, std::optional<int> columns) {
    if (size == m_unitSize) return;
    m_unitSize = size;
    // A column count below 1 is raised to 1, because setGrid would refuse it after m_unitSize had
    // already changed.
    setGrid(std::max(columns.value_or(m_cells->grid().columns), 1), m_cells->grid().rows);
}

QSize TItemListWin::getItemExtent() const {
    return m_cells->cellSize() + QSize(1, 1);
}

bool TItemListWin::setGrid(int columns, int rows) {
    if (columns <= 0 || rows <= 0) return false;
    const QSize before = m_cells->size();
    applyLayout(columns, rows);
    fitWindow();
    // Compared after fitWindow, which may alter the grid once more in a dock site, so a host hears
    // only of a lasting difference.
    if (m_cells->size() != before) emit gridResized();
    return true;
}

void TItemListWin::fitGridToRect(QSize size) {
    const QSize grid = gridFor(size);
    setGrid(grid.width(), grid.height());
}

// The columns and rows.
QSize TItemListWin::gridFor(QSize size) const {
    // The scroll bar and one more pixel are taken off before the cells are counted; snapClientSize
    // adds the same amounts back.
    const SItemGrid& grid = m_cells->grid();
    return {grid.columnsIn(size.width() - scrollBarWidth() - 1), grid.rowsIn(size.height() - 1)};
}

QSize TItemListWin::snapClientSize(QSize size) const {
    const QSize grid = gridFor(size);
    const SSize pitch = m_cells->grid().pitch;
    return {grid.width() * pitch.width + scrollBarWidth() + 1, grid.height() * pitch.height + 1};
}

void TItemListWin::applyLayout(int columns, int rows) {
    m_cells->applyLayout(kUnitSizes[static_cast<size_t>(m_unitSize)], columns, rows);
}

void TItemListWin::fitWindow() {
    // Copied before anything is resized: the calls below can raise resize events, and these lay
    // the grid out anew for sizes in between.
    const QSize wanted = m_cells->size();
    setMinimumSize(snapClientSize({1, 1}));
    if (isChildMode())
        resize(wanted);
    else
        setClientSize(wanted);
    // A dock site may have more room than was asked for, and sizes on the way here have changed the grid.
    followSize(isDocked() ? size().expandedTo(wanted) : wanted);
}

void TItemListWin::followSize(QSize size) {
    const QSize grid = gridFor(size);
    applyLayout(grid.width(), grid.height());
}

void TItemListWin::resizeEvent(QResizeEvent*) {
    // An embedded window takes its size from the grid, so a resize must not change the grid in
    // return.
    if (!isChildMode()) followSize(size());
}

} // namespace pictarelle
