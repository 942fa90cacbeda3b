// The tool window with the current palette. A click picks a colour; with Shift or Ctrl it overwrites, inserts or
// deletes one; on an empty cell it appends the drawing colour.
#pragma once

#include "engine/workspace/sets/item_grid.h"
#include "ui/sets/cell_input.h"
#include "ui/sets/windows/set_window.h"

class QScrollBar;

namespace pictarelle {

class CPaletteSetModel;
class TPalOptDlg;
struct SPaletteLayout;

// The columns and rows in view are part of the palette's layout, and follow the window's size.
class TPalWindow : public TSetWindow {
public:
    explicit TPalWindow(IFrame& frame);

    const SItemGrid& grid() const { return m_grid; }
    // The cell that is outlined because it holds the drawing colour, or -1.
    int markedIndex() const { return m_mark; }

    void placeDefault() override;
    bool querySave() override;

protected:
    void onSetChanged(int onlyIndex) override;
    QSize snapClientSize(QSize size) const override;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent*) override { followSize(); }
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    CPaletteSetModel& colors() const;
    uint32_t drawingColor() const;
    QSize gridShape() const { return {m_grid.columns, m_grid.rows}; }

    void makeMenus();
    void newPalette();
    void openPalette();
    void changeLayout();
    std::optional<SPaletteLayout> runOptionsDialog(TPalOptDlg& dialog);
    void noteResizedGrid();
    void showFromStart();

    eCellAction actionAt(QPoint point, Qt::KeyboardModifiers modifiers) const;
    void updateCursor(Qt::KeyboardModifiers modifiers);
    void markColor();
    void setColorAt(int index);
    void insertColorAt(int index);
    void deleteColorAt(int index);
    void pickColorAt(int index);

    void updateScrollAndSize();
    void rememberFloatingLayout();
    void followSize();
    void layoutGrid();
    void setGridShape(QSize shape);
    SItemGrid gridFor(QSize clientSize) const;
    void onHostingChanged();
    void scrollTo(int row);

    SItemGrid m_grid;
    QScrollBar* m_scrBar;
    CWheelNotches m_wheel;
    int m_mark = -1;
    QPoint m_pointer{-1, -1};
    // The columns and rows when the palette was last written, or read at start.
    QSize m_savedGrid;
    // The columns and rows, and the client size, that the window last asked for outside a dock site.
    QSize m_floatingGrid;
    QSize m_floatingSize;
    CSubscription m_colorSubscription;
};

} // namespace pictarelle
