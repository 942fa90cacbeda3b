/*
 * Lets the user edit a palette's cell size and its columns and rows. The constructor fills the
 * fields from a layout, accept() keeps the dialog open until they pass the checks, and values()
 * turns them back into a layout.
 */
#include "ui/sets/palette/palette_options_dialog.h"

#include "ui/controls/dialog/number_checks.h"
#include "ui/controls/values/spin_edit.h"

#include <QPushButton>

namespace pictarelle {
namespace {

constexpr const char* kCellWord = "单一色彩尺寸";
constexpr const char* kGridWord = "排列数量";

CSpinEdit* addField(CFormGrid& group, const QString& label, SRange range, int value) {
    auto* field = new CSpinEdit(range, value);
    group.addRow(label, *field);
    return field;
}

} // namespace

TPalOptDlg::TPalOptDlg(QWidget* owner, const SPaletteLayout& layout) : TDialog("笔刷尺寸设置", owner) {
    CFormGrid& cellGroup = form().addGroup(kCellWord);
    m_editUnitW = addField(cellGroup, "宽度(&W)", SPaletteLayout::kCellRange, layout.cellWidth);
    m_editUnitH = addField(cellGroup, "高度(&H)", SPaletteLayout::kCellRange, layout.cellHeight);
    m_gridGroup = &addColumn().addGroup(kGridWord);
    m_editRepW = addField(*m_gridGroup, "水平方向(&R)", SPaletteLayout::kGridRange, layout.columns);
    m_editRepH = addField(*m_gridGroup, "垂直方向(&V)", SPaletteLayout::kGridRange, layout.rows);
    okButton().setText("变更(&A)");
    cancelButton().setText("取消(&C)");
}

// Disabled fields keep their numbers, so values() still returns the columns and rows the dialog
// was opened with.
void TPalOptDlg::setGridEditable(bool editable) {
    m_gridGroup->setRowEnabled(*m_editRepW, editable);
    m_gridGroup->setRowEnabled(*m_editRepH, editable);
}

SPaletteLayout TPalOptDlg::values() const {
    // The order must match the members of SPaletteLayout: cell width, cell height, columns, rows.
    return {m_editUnitW->value(), m_editUnitH->value(), m_editRepW->value(), m_editRepH->value()};
}

void TPalOptDlg::accept() {
    // Empty fields are ruled out before the ranges are checked. The chain stops at the first
    // failure, so later fields are not checked in that round.
    if (checkFilled({m_editUnitW, m_editUnitH, m_editRepW, m_editRepH}) && checkRange(*m_editUnitW, kCellWord) &&
        checkRange(*m_editUnitH, kCellWord) && checkRange(*m_editRepW, kGridWord) && checkRange(*m_editRepH, kGridWord))
        TDialog::accept();
}

} // namespace pictarelle
