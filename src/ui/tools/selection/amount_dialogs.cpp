#include "ui/tools/selection/amount_dialogs.h"

#include "engine/document/masks/grow_shrink.h"
#include "ui/controls/dialog/number_checks.h"
#include "ui/controls/values/spin_edit.h"

namespace pictarelle {

TAmountDialog::TAmountDialog(QWidget* owner, const QString& caption, const QString& label, int amount)
    : TDialog(caption, owner), m_amount(&form().addSpinEdit(label, kGrowAmounts, amount, "像素")) {
    constexpr int kMaxCharacters = 3;
    m_amount->setMaxLength(kMaxCharacters);
    connect(m_amount, &CSpinEdit::textChanged, this, [field = m_amount] {
        if (field->typedValue() && field->typedValue() != field->value()) field->setValue(field->value());
    });
}

int TAmountDialog::amount() const {
    return m_amount->value();
}

void TAmountDialog::accept() {
    if (checkFilled({m_amount})) TDialog::accept();
}

} // namespace pictarelle
