// The dialogs that ask by how many pixels the selection is to grow or shrink.
#pragma once

#include "ui/controls/dialog/dialog.h"

namespace pictarelle {

// A number outside kGrowAmounts is corrected as it is typed.
class TAmountDialog : public TDialog {
public:
    int amount() const;
    void accept() override;

protected:
    TAmountDialog(QWidget* owner, const QString& caption, const QString& label, int amount);

private:
    CSpinEdit* m_editCnt;
};

class TFormSelectInflate : public TAmountDialog {
public:
    TFormSelectInflate(QWidget* owner, int amount) : TAmountDialog(owner, "放大选取范围", "放大量(&X)", amount) {}
};

class TFormSelectDeflate : public TAmountDialog {
public:
    TFormSelectDeflate(QWidget* owner, int amount) : TAmountDialog(owner, "缩小选取范围", "缩小量(&S)", amount) {}
};

} // namespace pictarelle
