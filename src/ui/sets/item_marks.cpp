/*
 * Places and paints the small corner marks with plain filled and framed rectangles.
 */
#include "ui/sets/item_marks.h"

#include "ui/controls/look/drawing.h"

#include <QPainter>

namespace pictarelle {

QRect markRect(const QRect& picture, int inset, int side) {
    // Built from left() + width(), since QRect::right() is one less.
    return {picture.left() + picture.width() - inset, picture.top() + picture.height() - inset, side, side};
}

void drawTwoColorsMark(QPainter& painter, const QRect& rect, int shift) {
    // With a side of 12 and a shift of 4, two 8-pixel squares overlap and together span the whole
    // mark.
    const QRect back = rect.adjusted(0, 0, -shift, -shift), front = back.translated(shift, shift);
    painter.fillRect(back, Qt::black);
    frameRect(painter, back, Qt::white);
    painter.fillRect(front, Qt::white);
    frameRect(painter, front, Qt::black);
}

void drawRingMark(QPainter& painter, const QRect& rect, const QColor& outline) {
    frameRect(painter, rect, outline);
    frameRect(painter, rect.adjusted(1, 1, -1, -1), Qt::white);
}

} // namespace pictarelle
