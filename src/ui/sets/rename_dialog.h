// The dialog that shows an item's name and asks for a new one.
#pragma once

#include "ui/controls/dialog/dialog.h"

#include <optional>
#include <string>

namespace pictarelle {

class IFrame;

class TChgStrDlg : public TDialog {
public:
    TChgStrDlg(QWidget* owner, const QString& name);

    QString newName() const;
    void setMaxLength(int characters);
    // Without Cancel, only OK closes the dialog.
    void setCancelEnabled(bool enabled);

    void reject() override;

private:
    QLineEdit* m_editNew;
};

struct SRenameOptions {
    bool canCancel = true;
    // In characters; 0 is no limit.
    int maxLength = 0;
};

// The new name, unless it is cancelled. The owner may itself be a dialog that is running.
std::optional<std::string> askRename(IFrame& frame, QWidget& owner, const std::string& name,
                                     const SRenameOptions& options = {});

} // namespace pictarelle
