/*
 * Lays out a dialog as columns of rows followed by a column of buttons, and picks the first
 * keyboard focus. Two orders must hold, since insertions count back from the end: m_buttons stays
 * the last item of m_columns, and the stretch stays the last item of m_buttons.
 */
#include "ui/controls/dialog/dialog.h"

#include "ui/platform/dialog_frame.h"

#include <QPushButton>

namespace pictarelle {

TDialog::TDialog(const QString& caption, QWidget* owner)
    : QDialog(owner, kDialogFrame), m_columns(new QHBoxLayout(this)), m_form(new CFormGrid),
      m_buttons(new QVBoxLayout) {
    constexpr int kColumnGap = 14, kRowGap = 6;
    setWindowTitle(caption);
    m_columns->setSizeConstraint(QLayout::SetFixedSize);
    m_columns->setSpacing(kColumnGap);
    m_columns->addLayout(m_form);
    m_columns->addLayout(m_buttons);
    m_form->setSpacing(kRowGap);
    m_buttons->setSpacing(kRowGap);
    // The stretch goes in before any button, so the first one finds a count of 1 and lands at
    // place 0.
    m_buttons->addStretch();

    m_ok = &addButton("确定", [this] { accept(); });
    m_ok->setDefault(true);
    m_cancel = &addButton("取消", [this] { reject(); });
}

CFormGrid& TDialog::addColumn() {
    auto& column = *new CFormGrid;
    column.setSpacing(m_form->spacing());
    m_columns->insertLayout(m_columns->count() - 1, &column);
    // Relayed through the first form, so a listener on form() hears every column.
    connect(&column, &CFormGrid::changed, m_form, &CFormGrid::changed);
    return column;
}

QPushButton& TDialog::addButton(const QString& caption, std::function<void()> onClick) {
    auto& button = *new QPushButton(caption);
    connect(&button, &QPushButton::clicked, this, std::move(onClick));
    addBelowButtons(button);
    return button;
}

void TDialog::addBelowButtons(QWidget& widget) {
    const int place = m_buttons->count() - 1;
    m_buttons->insertWidget(place, &widget);
    // The tab order follows the column even for widgets added late; the first has nothing to
    // follow.
    if (place > 0) setTabOrder(m_buttons->itemAt(place - 1)->widget(), &widget);
}

// The buttons were made first, but the keyboard belongs in the first row.
void TDialog::showEvent(QShowEvent* event) {
    // Focus that was already set on another widget is kept.
    if (!focusWidget() || focusWidget() == m_ok) {
        // The focus chain is a ring, so the search ends on returning to the dialog; if nothing
        // fits, the focus stays as it was.
        for (QWidget* next = nextInFocusChain(); next != this; next = next->nextInFocusChain()) {
            const bool takesTab = next->isEnabled() && next->isVisibleTo(this) && (next->focusPolicy() & Qt::TabFocus);
            if (takesTab && isAncestorOf(next) && m_buttons->indexOf(next) < 0) {
                next->setFocus(Qt::TabFocusReason);
                break;
            }
        }
    }
    QDialog::showEvent(event);
}

} // namespace pictarelle
