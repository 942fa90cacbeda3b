// The dialogs that ask for a file to open or to save.
#pragma once

#include "engine/workspace/workspace_prompts.h"

#include <QFileDialog>

class QComboBox;

namespace pictarelle {

// A file to open must exist; before one is saved over, the user is asked. A name typed without an extension gets
// that of the chosen filter. The filters ignore letter case.
class CFileDialog : public QFileDialog {
public:
    CFileDialog(QWidget* owner, AcceptMode mode, const SFileRequest& request);

    // Nothing when it is cancelled.
    std::optional<SChosenFile> execute();

private:
    bool hasFilteredExtension(const QString& name) const;
    int filterIndex() const;
    void followFilter();

    std::vector<SFileFilter> m_filters;
    QComboBox* m_filterList = nullptr;
};

std::optional<SChosenFile> askOpenFile(QWidget* owner, const SFileRequest& request);
std::optional<SChosenFile> askSaveFile(QWidget* owner, const SFileRequest& request);

} // namespace pictarelle
