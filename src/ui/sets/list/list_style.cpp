/*
 * Paints one cell of a list view, and the mark for the gap before a cell. The ground goes under
 * the picture and the frame of a current icon over it, so the caller must keep that order. Nothing
 * is stored between calls.
 */
#include "ui/sets/list/list_style.h"

#include "ui/controls/look/drawing.h"
#include "ui/controls/look/theme.h"

#include <QPainter>

namespace pictarelle {
namespace {

constexpr QColor kCellOutline{0x6B, 0x75, 0x84};

QRect shrunk(const QRect& rect, int inset) {
    return rect.adjusted(inset, inset, -inset, -inset);
}

QColor selectionColor(const SListCell& cell) {
    return cell.hasFocus ? theme::kAccent : theme::kShadow;
}

void drawName(QPainter& painter, const QRect& area, const SListCell& cell) {
    // White goes with the accent fill only; a current row without focus is filled with the shadow
    // colour and keeps the ink.
    painter.setPen(cell.isCurrent && cell.hasFocus ? Qt::white : theme::kInk);
    painter.drawText(area, Qt::AlignVCenter | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(cell.name, Qt::ElideRight, area.width()));
}

// The half of the mark between two icons that lies along one cell's edge. `inward` is +1 at a left edge and -1 at a
// right one.
void drawHalfMark(QPainter& painter, const QRect& cell, int inward, int thickness) {
    const auto fill = [&](int top, int width, int height) {
        painter.fillRect(inward > 0 ? cell.left() : cell.right() + 1 - width, top, width, height, theme::kInk);
    };
    fill(cell.top() - 1, thickness + 2, 1);
    fill(cell.top(), thickness + 1, 1);
    // Leaves one row at the top and two at the bottom to the wider ends: in a cell from 0 to 31 it
    // covers rows 1 to 29.
    fill(cell.top() + 1, thickness, cell.height() - 3);
    fill(cell.bottom() - 1, thickness + 1, 1);
    fill(cell.bottom(), thickness + 2, 1);
}

} // namespace

QRect drawCellGround(QPainter& painter, const SToolListViewStyle& style, const SListCell& cell) {
    constexpr int kTextIndent = 2, kGapAfterPicture = 5;
    const bool isIcon = style.viewStyle == eToolListViewStyle::Icon;
    // The outline stays in view along the bottom of a cell, and along the right of an icon.
    const QRect face = cell.rect.adjusted(0, 0, isIcon ? -1 : 0, -1);
    painter.fillRect(cell.rect, kCellOutline);
    painter.fillRect(face, cell.isCurrent && !isIcon ? selectionColor(cell) : theme::kFace);

    if (style.viewStyle == eToolListViewStyle::Text) {
        drawName(painter, face.adjusted(kTextIndent, 0, -1, 0), cell);
        return {};
    }
    if (!isIcon) drawName(painter, face.adjusted(face.height() + kGapAfterPicture, 0, -1, 0), cell);
    // The picture's square is as high as the face: a cell 32 high has a face of 31, so with the
    // default insets the frame is 27 wide and the picture 25.
    const QRect frame = shrunk({face.topLeft(), QSize(face.height(), face.height())}, style.frameInset);
    frameRect(painter, frame, theme::kShadow);
    return shrunk(frame, style.pictureInset);
}

void drawCurrentFrame(QPainter& painter, const SToolListViewStyle& style, const SListCell& cell) {
    constexpr int kHalf = 128;
    if (!cell.isCurrent || style.viewStyle != eToolListViewStyle::Icon) return;
    const QRect face = cell.rect.adjusted(0, 0, -1, -1);
    // Three rings from the edge inwards: the selection colour, the same colour under half-covering
    // white, and plain white, which with the default frameInset lies on the picture's own frame.
    frameRect(painter, face, selectionColor(cell));
    frameRect(painter, shrunk(face, 1), selectionColor(cell));
    frameRect(painter, shrunk(face, 1), withCoverage(Qt::white, kHalf));
    frameRect(painter, shrunk(face, 2), Qt::white);
}

void drawInsertMark(QPainter& painter, const SToolListViewStyle& style, const QRect& cell, const QRect& cellBefore) {
    if (style.viewStyle == eToolListViewStyle::Icon) {
        drawHalfMark(painter, cell, +1, 1);
        // The wider half goes to the cell before, so neighbours in one row show an upright of 3
        // pixels.
        if (!cellBefore.isEmpty()) drawHalfMark(painter, cellBefore, -1, 2);
        return;
    }
    // A bar three pixels high, which widens towards both ends.
    painter.fillRect(cell.left(), cell.top() - 2, cell.width(), 3, theme::kInk);
    // The ends are centred on the bar: the outermost columns are 7 pixels high, the next ones 5.
    for (const int inset : {0, 1})
        for (const int x : {cell.left() + inset, cell.right() - inset})
            painter.fillRect(x, cell.top() - 4 + inset, 1, 7 - 2 * inset, theme::kInk);
}

} // namespace pictarelle
