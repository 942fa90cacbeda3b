/*
 * Asks for a pixel count and keeps the typed text in step with the value the field accepts.
 */
#include "ui/tools/selection/amount_dialogs.h"

#include "engine/document/masks/grow_shrink.h"
#include "ui/controls/dialog/number_checks.h"
#include "ui/controls/values/spin_edit.h"

namespace pictarelle {

TAmountDialog::TAmountDialog(QWidget* owner, const QString& caption, const QString& label, int amount)
    : TDialog(caption, owner), m_editCnt(&form().addSpinEdit(label, kGrowAmounts, amount, "像素")) {
    constexpr int kMaxCharacters = 3;
    m_editCnt->setMaxLength(kMaxCharacters);
    connect(m_editCnt, &CSpinEdit::textChanged, this, [field = m_editCnt] {
        // An empty field is left alone so that typing can go on. Once text and value agree, the
        // signal raised by setValue() changes nothing more.
        if (field->typedValue() && field->typedValue() != field->value()) field->setValue(field->value());
    });
}

int TAmountDialog::amount() const {
    return m_editCnt->value();
}

void TAmountDialog::accept() {
    if (checkFilled({m_editCnt})) TDialog::accept();
}

} // namespace pictarelle
