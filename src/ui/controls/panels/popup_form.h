// The picker that opens beside a button: a grid of pictures. A click chooses one; leaving the picker closes it.
#pragma once

#include <QDialog>
#include <QPixmap>

#include <optional>
#include <vector>

namespace pictarelle {

struct SPopupItem {
    // Shown for the current item. Without it the cell is empty.
    QPixmap selected;
    // Shown for the others. Without it they show the selected picture, darkened.
    QPixmap normal;
};

// Run it modally. The result is Accepted only when a cell was chosen. A key closes it as leaving it does, and goes on
// to the opener, as though the picker had not opened.
class TPopupForm : public QDialog {
    Q_OBJECT

public:
    // The items fill the rows in turn, and the first gives the size of a cell. The first cell lies at the origin, a
    // point of the screen.
    TPopupForm(QWidget* opener, QPoint origin, std::vector<SPopupItem> items, int columns);

    // Shifts the grid from the origin by whole cells: (1 - columns, 0) makes it open to the left.
    void placeAtCell(QPoint cellOffset);
    void moveBy(QPoint offset) { move(pos() + offset); }
    // Lets the pointer stray that far to one side without closing the picker.
    void widenTolerance(QPoint offset) { m_tolerance |= m_tolerance.translated(offset); }

    bool setCurrent(int index);
    std::optional<int> getCurrent() const { return m_current; }
    bool chosen() const { return m_chosen; }

    std::optional<int> cellAt(QPoint point) const;
    QRect cellRect(int index) const;

    void done(int result) override;
    void setVisible(bool visible) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void drawCell(QPainter& painter, int index) const;

    std::vector<SPopupItem> m_items;
    int m_columns;
    QSize m_cellSize;
    QPoint m_origin;
    QRect m_tolerance;
    std::optional<int> m_current, m_hovered;
    bool m_chosen = false;
};

} // namespace pictarelle
