// The looks of a set list view, and the drawing of its cells.
#pragma once

#include <QMargins>
#include <QRect>
#include <QString>

class QPainter;

namespace pictarelle {

enum class eToolListViewStyle {
    Icon, // A grid of pictures.
    List, // A row for each item, with its picture and its name.
    Text, // A row for each item, with its name.
};

struct SToolListViewStyle {
    eToolListViewStyle viewStyle = eToolListViewStyle::Icon;
    // The height of a cell, and in the icon style its width.
    int itemSize = 32;
    // From the cell to the picture's frame, and from there to the picture.
    int frameInset = 2;
    int pictureInset = 1;
};

struct SListCell {
    QRect rect;
    QString name;
    bool isCurrent = false;
    bool hasFocus = false;
};

// A cell is drawn in three steps: this, which answers where the picture goes (empty for none), then the picture, then
// drawCurrentFrame.
QRect drawCellGround(QPainter& painter, const SToolListViewStyle& style, const SListCell& cell);
void drawCurrentFrame(QPainter& painter, const SToolListViewStyle& style, const SListCell& cell);

// Marks the gap before a cell. The cell before that gap may lie on the row above, and is empty when there is none.
void drawInsertMark(QPainter& painter, const SToolListViewStyle& style, const QRect& cell, const QRect& cellBefore);

} // namespace pictarelle
