/*
 * Asks for a canvas size and for one of nine positions of the picture in it. Anchor numbers and
 * button numbers run in different directions, so they are converted on the way in and again on the
 * way out.
 */
#include "ui/dialogs/document/size_window.h"

#include "engine/document/picture_state.h"
#include "ui/controls/dialog/number_checks.h"
#include "ui/controls/dialog/radio_group.h"
#include "ui/controls/values/spin_edit.h"

namespace pictarelle {
namespace {

constexpr SRange kSides{1, kMaxCanvasSide};
constexpr int kPositionsAcross = 3;

// Anchors count down the columns, and the buttons along the rows.
int transposed(int index) {
    // Swaps row and column in a 3 x 3 grid: 1 becomes 3, 5 becomes 7, and 4, the centre, stays. A
    // second pass restores the index, so one function serves both directions.
    return index % kPositionsAcross * kPositionsAcross + index / kPositionsAcross;
}

} // namespace

TSizeWindow::TSizeWindow(QWidget* owner, const QString& name, SSize present, int anchor)
    : TDialog("更改尺寸 - " + name + QString::asprintf("  w%4d x h%4d", present.width, present.height), owner),
      m_width(&form().addSpinEdit("宽度(&W)", kSides, present.width, "像素")),
      m_height(&form().addSpinEdit("高度(&H)", kSides, present.height, "像素")),
      m_posGroup(&form().addChoice("设置",
                                   {"置于左上(&1)", "置于上(&2)", "置于右上(&3)", "置于左(&4)", "置于中心(&5)",
                                    "置于右(&6)", "置于左下(&7)", "置于下(&8)", "置于右下(&9)"},
                                   kPositionsAcross)) {
    m_posGroup->setIndex(transposed(anchor));
}

SSize TSizeWindow::newSize() const {
    return {m_width->value(), m_height->value()};
}

int TSizeWindow::anchor() const {
    return transposed(m_posGroup->index());
}

// The chain stops at the first failure, so a missing number is reported before any range is
// checked.
bool TSizeWindow::validate() {
    return checkRequired(*m_width, "宽度") && checkRequired(*m_height, "高度") && checkRange(*m_width, "宽度") &&
           checkRange(*m_height, "高度");
}

void TSizeWindow::accept() {
    if (validate()) TDialog::accept();
}

} // namespace pictarelle
