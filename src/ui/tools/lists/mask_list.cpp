/*
 * Draws a row for each mask and turns the mouse gestures of the base list into commands on the
 * picture. rowPress() decides whether a drag carries the row or its thumbnail, and drop() then
 * either moves the mask or opens a menu of ways to combine the two. Drawing and hit testing share
 * thumbCell(), so the frame on screen and the area that reacts stay together. The menu and the
 * dialog run event loops of their own, so the active picture is compared again after each before
 * anything is changed.
 */
#include "ui/tools/lists/mask_list.h"

#include "engine/document/paper.h"
#include "ui/controls/frame.h"
#include "ui/controls/look/artwork.h"
#include "ui/controls/look/drawing.h"
#include "ui/controls/look/theme.h"
#include "ui/platform/qt_bridge.h"
#include "ui/tools/selection/select_info_window.h"

#include <QLabel>
#include <QMenu>
#include <QPainter>

namespace pictarelle {
namespace {

// In the row: the thumbnail, or the whole cell for a mask without image.
QRect thumbCell(const TPaper& paper, int index) {
    constexpr QRect kCell{8, 1, kThumbnailSide, kThumbnailSide};
    if (!paper.getMask(index)->isAllocated()) return kCell;
    // A thumbnail smaller than the cell is centred in it: one that is 10 narrower starts 5 further
    // right, at x = 13 instead of 8.
    const QSize size = toQt(fitThumbnail(paper.canvasSize())), spare = kCell.size() - size;
    return {kCell.topLeft() + QPoint(spare.width() / 2, spare.height() / 2), size};
}

// The whole height of the row counts, and so does the frame.
bool isOverThumbnail(const TPaper& paper, const CRowList::SHit& hit) {
    const QRect cell = thumbCell(paper, hit.index);
    // QRect::right() is the last column inside, so a cell that starts at 13 and is 20 wide gives
    // the bounds 13 and 33.
    return inRange(hit.inRow.x(), cell.left(), cell.right() + 1);
}

} // namespace

CMaskList::CMaskList(IFrame& frame, QLabel& statusLine) : CRowList(frame), m_statusLine(statusLine) {}

int CMaskList::itemCount(const TPaper& paper) const {
    return paper.getMaskCount();
}

int CMaskList::currentItem(const TPaper& paper) const {
    return paper.getCurMaskIndex();
}

// Green where a dragged thumbnail would be dropped, red where one can be picked up.
QColor CMaskList::thumbnailFrameColor(const TPaper& paper, int index) const {
    // The colour depends on where the pointer is now, which is why pointerMoved() repaints the
    // list even without a drag.
    const std::optional<SHit> hit = pointedRow();
    if (!hit || hit->index != index || !isOverThumbnail(paper, *hit)) return theme::kInk;
    // A drop target exists only during a drag, so drag() can be read here. A dragged row, unlike a
    // thumbnail, gets no green frame.
    if (dropTarget() && drag()->what == eDragged::Thumbnail) return Qt::green;
    // Red needs a second mask to drop on and an image to carry.
    return itemCount(paper) > 1 && paper.getMask(index)->isAllocated() ? QColor(Qt::red) : theme::kInk;
}

void CMaskList::drawRow(QPainter& painter, const TPaper& paper, int index, eRowLook look) const {
    constexpr int kNameLeft = 50, kMargin = 2;
    const CMaskData& mask = *paper.getMask(index);
    const QRect row(0, 0, listWidth(), kRowHeight), cell = thumbCell(paper, index);
    painter.fillRect(row, rowColor(look));
    if (mask.isAllocated())
        drawRaster(painter, cell.topLeft(), mask.thumbnail(paper.canvasSize()));
    else
        painter.fillRect(cell, toQColor(kEmptyMaskColor));
    frameRect(painter, cell, thumbnailFrameColor(paper, index));

    QRect name = row.adjusted(kNameLeft, 0, -kMargin, 0);
    if (paper.masks().isLargerThanCanvas(index)) {
        const QSize room = art::kOversize.size() + QSize(kMargin, kMargin);
        art::kOversize.draw(painter, {row.width() - room.width(), row.height() - room.height()});
        // The name gives up the width of the mark in the lower right corner. In a list 200 wide
        // the name has 148; a mark 10 wide, with its margin of 2, leaves it 136.
        name.adjust(0, 0, -room.width(), 0);
    }
    painter.setPen(theme::kInk);
    painter.setFont(nameFont(look));
    drawFitted(painter, name, toQString(mask.name));
}

void CMaskList::drawDraggedThumbnail(QPainter& painter, const TPaper& paper, int index) const {
    const TTC& thumbnail = paper.getMask(index)->thumbnail(paper.canvasSize());
    // The origin is at the pointer here, so half the size to the left and up centres the thumbnail
    // under it.
    drawRaster(painter, {-thumbnail.width() / 2, -thumbnail.height() / 2}, thumbnail);
}

void CMaskList::rowPress(TPaper& paper, const SHit& hit) {
    // The pressed mask must become current before it can be dragged; if the picture refuses that,
    // the press ends here.
    if (hit.index != paper.getCurMaskIndex() && !paper.setCurMask(hit.index)) return;
    // Here the height counts too, unlike in isOverThumbnail(): a press above or below the
    // thumbnail drags the row.
    const bool onThumbnail = paper.hasSelection() && thumbCell(paper, hit.index).contains(hit.inRow);
    beginDrag({onThumbnail ? eDragged::Thumbnail : eDragged::Rows, hit.index});
}

void CMaskList::drop(TPaper& paper, const SDrag& drag, const SHit& target) {
    if (drag.what == eDragged::Rows)
        paper.moveMask(drag.index, target.index);
    else if (isOverThumbnail(paper, target))
        offerCombining(paper, drag.index, target.index);
}

void CMaskList::offerCombining(TPaper& paper, int source, int target) {
    QMenu menu(&frame().mainWidget());
    const auto offer = [&](const QString& caption, eCombineMode mode, bool enabled) {
        QAction* entry = menu.addAction(caption);
        // The mode travels with the entry as an int and is cast back once the menu returns it.
        entry->setData(static_cast<int>(mode));
        entry->setEnabled(enabled);
    };
    // Intersecting and subtracting are offered only if the target has an image; adding and
    // replacing are always open.
    const bool targetSelects = paper.getMask(target)->isAllocated();
    offer("传送前先加入(&A)", eCombineMode::Add, true);
    offer("传送前先制作共同部份(&X)", eCombineMode::Intersect, targetSelects);
    offer("传送前先删除(&D)", eCombineMode::Subtract, targetSelects);
    menu.addSeparator();
    offer("还原设设置(&R)", eCombineMode::New, true);

    // Both names go in with a single arg() call, so a name that itself contains "%2" is not filled
    // in again.
    m_statusLine.setText(QString(R"(更改"%1" 为 "%2")")
                             .arg(toQString(paper.getMask(source)->name), toQString(paper.getMask(target)->name)));
    // The pointer is in the list's coordinates and was set by the release that led here. exec()
    // returns null if the menu is dismissed, and the status line is cleared in either case.
    const QAction* chosen = menu.exec(mapToGlobal(*pointer()));
    m_statusLine.clear();
    // The picture may have been closed while the menu was open.
    if (chosen && frame().activePaper() == &paper && frame().canEditLayer())
        paper.combineMasks(source, target, static_cast<eCombineMode>(chosen->data().toInt()));
}

// Each property that differs is a command, and an undo step, of its own.
void CMaskList::openMaskInfo(TPaper& paper) {
    TSelectInfoWindow dialog(&frame().mainWidget(), *paper.getCurMask(), paper.canvasSize());
    // The changes below are made only if the dialog was accepted and the same picture is still
    // active.
    if (!frame().showModalForm(dialog) || frame().activePaper() != &paper) return;
    if (dialog.name() != paper.getCurMask()->name) paper.renameMask(kCurrentMask, dialog.name());
    if (dialog.placement().trimToCanvas()) paper.fitMaskToCanvas(kCurrentMask);
    paper.offsetMask(dialog.placement().moveVector());
}

} // namespace pictarelle
