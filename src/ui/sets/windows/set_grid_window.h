// The base of the gradation and tone windows: a cell grid and, below a splitter, an option panel that can be hidden.
#pragma once

#include "ui/sets/windows/cell_grid.h"
#include "ui/sets/windows/set_window.h"

#include <optional>

namespace pictarelle {

class COptionPanel;
struct SSetGridLayout;

// A subclass's constructor calls setPanel, adds its menus, and loads the start set.
class TSetGridWindow : public TSetWindow, public ICellItems {
public:
    CCellGrid& cells() const { return *m_cells; }
    COptionPanel& panel() const { return *m_panel; }

    int itemCount() const override { return model().count(); }
    int currentIndex() const override { return model().curIndex(); }
    QString hintForItem(int index) const override;

    void showPanel(bool shown);
    // The side of an item's picture. The columns are fitted to the window's width again.
    void setUnitSize(int side);

    void placeDefault() override;
    void restoreWindowState() override;
    void storeWindowState() override;

protected:
    // By default the window stands `gap` to the left of the pen window and above that window's bottom edge. Its
    // caption is the word for an item.
    TSetGridWindow(IFrame& frame, eToolWindow id, std::unique_ptr<CSetModel> model, SSetGridLayout& stored, QSize gap);

    void setPanel(std::unique_ptr<COptionPanel> panel);
    // Ends the menu with the entry that shows the panel, a separator and the three cell sizes.
    void addViewActions(QMenu& menu, const QString& showPanelHint);

    // The user has chosen an item other than the current one, in the grid or in the list of names.
    virtual void selectItem(int index) { model().selectItem(index); }
    // A double click with the left button.
    virtual void editItem(int index) = 0;

    // Both warn when they fail; the second asks first.
    bool duplicateCurrent();
    bool deleteCurrent();

    // Refreshes the cells and the panel, and scrolls to a current item that is new.
    void onSetChanged(int onlyIndex) override;
    QSize snapClientSize(QSize size) const override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int pitch() const { return m_cells->grid().pitch.height; }
    int columnsFor(int clientWidth) const;
    int rowsThatFitDock() const;
    void applyGrid(int columns, int rows);
    void layoutWindow();
    void cutGridToScreen();
    bool isGridCut() const;
    QSize fullClientSize() const;
    void gridFromClient();
    void placeChildren();
    void dragSplitter(int y);
    void onDockNotify();
    void showNamePopup(QPoint point);

    SSetGridLayout& m_stored;
    QSize m_gap;
    CCellGrid* m_cells;
    COptionPanel* m_panel = nullptr;
    QWidget* m_splitter;
    bool m_panelShown = true;
    int m_panelHeight;
    // The rows that the user last chose; a dock site may give the window more while the panel is hidden.
    int m_chosenRows;
    // What layoutWindow last asked for. Any other size is the user's or the dock site's.
    QSize m_wantedSize;
    bool m_inLayout = false;
    // The window system reports sizes late, and meanwhile they must not eat into the panel.
    bool m_splitterDragged = false;
    int m_shownCurrent = -1;
    // A grid that the screen cut down, with the columns and rows that were asked for, and the cell size.
    struct SCutGrid {
        QSize cell, asked, shown;
    };
    std::optional<SCutGrid> m_cutGrid;
};

} // namespace pictarelle
