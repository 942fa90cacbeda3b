/*
 * Asks for a new name. askRename builds the dialog, applies the options before showing it and
 * returns the text, or nothing if the user cancels; an emptied field comes back as an empty
 * string, which is not the same as cancelling.
 */
#include "ui/sets/rename_dialog.h"

#include "engine/workspace/sets/set_kind.h"
#include "ui/controls/frame.h"
#include "ui/platform/qt_bridge.h"
#include "ui/platform/screen.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace pictarelle {

TChgStrDlg::TChgStrDlg(QWidget* owner, const QString& name) : TDialog("重新命名", owner) {
    constexpr int kFieldWidth = 177;
    const QString shown = name.isEmpty() ? kUndefinedName : name;
    // Just this line uses the placeholder and the shortened text. The field below gets the real
    // name, so an unnamed item starts out empty.
    form().addInfo("目前的名字", fontMetrics().elidedText(shown, Qt::ElideRight, kFieldWidth));
    m_editNew = &form().addText("新的名字(&N)", name);
    m_editNew->setMinimumWidth(kFieldWidth);
    m_editNew->selectAll();
    okButton().setText("确定(&O)");
    cancelButton().setText("取消(&C)");
    // Not beside the set window that asks, which may sit at the screen's edge.
    adjustSize();
    centreOnScreen(*this);
}

QString TChgStrDlg::newName() const {
    return m_editNew->text();
}

// With a limit of 100, a name of 30 characters may grow to 100, while one of 120 keeps a limit of
// 120.
void TChgStrDlg::setMaxLength(int characters) {
    // A name that is longer already is not cut short.
    m_editNew->setMaxLength(std::max<int>(characters, m_editNew->text().size()));
    // QLineEdit drops the selection when its maximum length is set.
    m_editNew->selectAll();
}

void TChgStrDlg::setCancelEnabled(bool enabled) {
    cancelButton().setEnabled(enabled);
}

void TChgStrDlg::reject() {
    // Escape and closing the window arrive here too, so disabling the button blocks those ways out
    // as well.
    if (cancelButton().isEnabled()) TDialog::reject();
}

std::optional<std::string> askRename(IFrame& frame, QWidget& owner, const std::string& name,
                                     const SRenameOptions& options) {
    TChgStrDlg dialog(&owner, toQString(name));
    dialog.setCancelEnabled(options.canCancel);
    if (options.maxLength > 0) dialog.setMaxLength(options.maxLength);

    // An owner inside a dialog runs this one directly on top of it; otherwise the frame shows it
    // as its modal form.
    const bool isNested = qobject_cast<QDialog*>(owner.window()) != nullptr;
    if (!(isNested ? dialog.exec() == QDialog::Accepted : frame.showModalForm(dialog))) return std::nullopt;
    return dialog.newName().toStdString();
}

} // namespace pictarelle
