// The open and save dialogs for pictures and events, which show the selected file beside the list.
#pragma once

#include "ui/dialogs/files/file_dialog.h"

#include <optional>
#include <string>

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
    struct SShownPreview;
    static std::optional<SShownPreview> makePreview(const std::string& path);

    void loadPreview();
    void startLoading();
    void finishLoading(int request, const std::optional<SShownPreview>& preview);
    void togglePreview(bool on);

    QLabel* m_picture;
    QLabel* m_sizeLabel;
    QCheckBox* m_check;
    QString m_selected;
    // A preview is made on another thread, one at a time, while the dialog goes on. Each choice is a new request, and
    // only the latest one's preview is shown; a choice made meanwhile waits for the one being made to end.
    int m_request = 0;
    bool m_loading = false;
    bool m_waiting = false;
};

class CPrevSaveDialog : public CPrevOpenDialog {
public:
    CPrevSaveDialog(QWidget* owner, const SFileRequest& request, bool& usePreview)
        : CPrevOpenDialog(owner, AcceptSave, request, usePreview) {}
};

} // namespace pictarelle
