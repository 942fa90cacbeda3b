// The open and save dialogs for pictures and events, which show the selected file beside the list.
#pragma once

#include "ui/dialogs/files/file_dialog.h"

class QCheckBox;
class QLabel;

namespace pictarelle {

class CPrevOpenDialog : public CFileDialog {
public:
    // `usePreview` is the setting behind the check box, and gets its state when the dialog closes.
    CPrevOpenDialog(QWidget* owner, const SFileRequest& request, bool& usePreview)
        : CPrevOpenDialog(owner, AcceptOpen, request, usePreview) {}

protected:
    CPrevOpenDialog(QWidget* owner, AcceptMode mode, const SFileRequest& request, bool& usePreview);

private:
    void loadPreview();
    void togglePreview(bool on);

    QLabel* m_picture;
    QLabel* m_sizeLabel;
    QCheckBox* m_check;
    QString m_selected;
};

class CPrevSaveDialog : public CPrevOpenDialog {
public:
    CPrevSaveDialog(QWidget* owner, const SFileRequest& request, bool& usePreview)
        : CPrevOpenDialog(owner, AcceptSave, request, usePreview) {}
};

} // namespace pictarelle
