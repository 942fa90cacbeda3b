// The grid of raised square cells, with a scroll bar, in which the pen, gradation and tone windows show their sets.
#pragma once

#include "engine/workspace/sets/item_grid.h"
#include "ui/sets/cell_input.h"
#include "ui/sets/thumbnail_cache.h"

#include <QWidget>

class QScrollBar;

namespace pictarelle {

inline constexpr QColor kLightEdge{0xCC, 0xCC, 0xCC};
inline constexpr QColor kDarkEdge{0x44, 0x44, 0x44};

// On the rectangle's outermost pixels: light at the top and left, dark at the bottom and right.
void drawRaisedEdge(QPainter& painter, const QRect& rect);

class ICellItems {
public:
    virtual int itemCount() const = 0;
    // -1 for none.
    virtual int currentIndex() const = 0;
    // Over chequers. The picture is kept until it is reported out of date, and may reach one pixel beyond the
    // rectangle, onto the cell's edge.
    virtual void drawItemPicture(QPainter& painter, const QRect& rect, int index) const = 0;
    // The tooltip; empty for none.
    virtual QString hintForItem(int index) const = 0;

protected:
    ~ICellItems() = default;
};

// It sizes itself to its cells and its scroll bar.
class CCellGrid : public QWidget {
    Q_OBJECT

public:
    CCellGrid(const ICellItems& items, QWidget& parent);

    const SItemGrid& grid() const { return m_grid; }
    // Of an item's picture; a cell has an edge of one pixel around it.
    QSize cellSize() const;
    // Of the cells with their outer frame, without the scroll bar.
    QSize listSize() const;
    QRect cellRect(int index) const;
    void applyLayout(QSize cellSize, int columns, int rows);

    // Counts the items again, and draws anew the picture of that one or, for -1, of all.
    void refresh(int onlyIndex = -1);
    void scrollToIndex(int index);
    // A row for each notch. A greyed grid leaves the event to others.
    void scrollByWheel(QWheelEvent& event);

    // A greyed grid is shaded, and reports nothing but greyedDoubleClicked.
    void setGreyed(bool greyed);
    void setHintsEnabled(bool enabled);

signals:
    void itemPressed(int index, Qt::MouseButton button);
    // It stands in the place of the second press.
    void itemDoubleClicked(int index, Qt::MouseButton button);
    void greyedDoubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override { scrollByWheel(*event); }

private:
    int indexAt(QPoint point) const;
    void drawCell(QPainter& painter, int index);
    void recomputeScroll();

    const ICellItems& m_items;
    SItemGrid m_grid;
    CThumbnailCache m_thumbnails;
    QScrollBar* m_scrBar;
    CWheelNotches m_wheel;
    bool m_greyed = false;
    bool m_hintsEnabled = true;
};

} // namespace pictarelle
