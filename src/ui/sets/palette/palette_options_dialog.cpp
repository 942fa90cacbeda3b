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
    m_cellWidth = addField(cellGroup, "宽度(&W)", SPaletteLayout::kCellRange, layout.cellWidth);
    m_cellHeight = addField(cellGroup, "高度(&H)", SPaletteLayout::kCellRange, layout.cellHeight);
    m_gridGroup = &addColumn().addGroup(kGridWord);
    m_columns = addField(*m_gridGroup, "水平方向(&R)", SPaletteLayout::kGridRange, layout.columns);
    m_rows = addField(*m_gridGroup, "垂直方向(&V)", SPaletteLayout::kGridRange, layout.rows);
    okButton().setText("变更(&A)");
    cancelButton().setText("取消(&C)");
}

void TPalOptDlg::setGridEditable(bool editable) {
    m_gridGroup->setRowEnabled(*m_columns, editable);
    m_gridGroup->setRowEnabled(*m_rows, editable);
}

SPaletteLayout TPalOptDlg::values() const {
    return {m_cellWidth->value(), m_cellHeight->value(), m_columns->value(), m_rows->value()};
}

void TPalOptDlg::accept() {
    if (checkFilled({m_cellWidth, m_cellHeight, m_columns, m_rows}) && checkRange(*m_cellWidth, kCellWord) &&
        checkRange(*m_cellHeight, kCellWord) && checkRange(*m_columns, kGridWord) && checkRange(*m_rows, kGridWord))
        TDialog::accept();
}

} // namespace pictarelle
