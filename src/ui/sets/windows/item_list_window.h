// The base of the pen-method and pen-shape set windows: a cell grid that the window is sized to, in three cell sizes,
// and the actions for items and files. The window can lie inside another one.
#pragma once

#include "ui/sets/windows/cell_grid.h"
#include "ui/sets/windows/set_window.h"

#include <array>

namespace pictarelle {

// The numbers are stored in the settings.
enum class eUnitSize { Large, Medium, Small };

// clang-format off
enum class eItemAction {
    ActItemSave, ActItemAppend, ActItemDuplicate, ActItemDelete,
    ActFileSaveAs, ActFileSaveOvwt, ActFileLoad, ActFileEdit, ActFileAppend,
    ActViewChild, ActViewUnitL, ActViewUnitM, ActViewUnitS,
};
// clang-format on

// Indices are the grid's. Unless the three operations for them are overridden, they are also the model's.
class TItemListWin : public TSetWindow, public ICellItems {
    Q_OBJECT

public:
    CCellGrid& cells() const { return *m_cells; }
    // For the window's own menus and its host's: stateActions().fill(menu, {action(...), nullptr, ...}).
    QAction* action(eItemAction id) const { return m_itemActions[static_cast<size_t>(id)]; }

    int itemCount() const override { return model().count(); }
    int currentIndex() const override { return model().curIndex(); }
    QString hintForItem(int /*index*/) const override { return {}; }
    // Makes the item the current one, also if it is already, and scrolls to it. Override it to act on the choice.
    virtual bool selectIndex(int index);

    eUnitSize unitSize() const { return m_unitSize; }
    // The grid keeps its rows and, unless they are given, its columns; the window follows.
    void setUnitSize(eUnitSize size, std::optional<int> columns = {});
    // One pixel more than a cell's picture.
    QSize getItemExtent() const;
    // False unless both are positive.
    bool setGrid(int columns, int rows);
    // As many whole cells as fit into that client size beside the scroll bar.
    void fitGridToRect(QSize size);

    // A subclass's setChildMode calls moveInto(host, eHosting::Embedded) or floatAgain().
    bool isChildMode() const { return hosting() == eHosting::Embedded; }

signals:
    // The grid has another size, to which a host fits itself.
    void gridResized();

protected:
    // A double click on the greyed grid counts as one on the caption.
    TItemListWin(IFrame& frame, eToolWindow id, std::unique_ptr<CSetModel> model, const QString& caption);

    virtual bool setCurrentIndex(int index) { return model().selectItem(index); }
    // The work of the actions for the three cell sizes.
    virtual void doViewUnit(eUnitSize size) { setUnitSize(size); }

    // These edit the list. When they answer true, the set is marked as changed.
    virtual bool doItemSave() = 0;
    virtual bool doItemAppend() = 0;
    virtual bool doItemDuplicate() = 0;
    virtual bool doItemDelete() = 0;
    // These run the whole flow of files(). After a load the current item is selected again.
    virtual bool doFileLoad();
    virtual bool doFileAppend();
    virtual void doFileEdit() = 0;
    // The base asks for items to save, and for a file to overwrite.
    virtual bool isActionEnabled(eItemAction id) const;

    void onSetChanged(int onlyIndex) override;
    QSize snapClientSize(QSize size) const override;
    void resizeEvent(QResizeEvent* event) override;

private:
    static constexpr size_t kActionCount = static_cast<size_t>(eItemAction::ActViewUnitS) + 1;

    void makeActions();
    void execute(eItemAction id);
    bool isActionChecked(eItemAction id) const;
    QSize gridFor(QSize size) const;
    void applyLayout(int columns, int rows);
    void fitWindow();
    void followSize(QSize size);

    CCellGrid* m_cells;
    eUnitSize m_unitSize = eUnitSize::Medium;
    std::array<QAction*, kActionCount> m_itemActions{};
};

} // namespace pictarelle
