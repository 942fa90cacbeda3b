// The dialog for a palette's layout: the size of a cell, and the columns and rows in view.
#pragma once

#include "engine/paint/palette/palette.h"
#include "ui/controls/dialog/dialog.h"

namespace pictarelle {

class CSpinEdit;

class TPalOptDlg : public TDialog {
public:
    TPalOptDlg(QWidget* owner, const SPaletteLayout& layout);

    void setGridEditable(bool editable);
    SPaletteLayout values() const;

    void accept() override;

private:
    CFormGrid* m_gridGroup;
    CSpinEdit* m_editUnitW;
    CSpinEdit* m_editUnitH;
    CSpinEdit* m_editRepW;
    CSpinEdit* m_editRepH;
};

} // namespace pictarelle
