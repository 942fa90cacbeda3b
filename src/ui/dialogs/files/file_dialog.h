// The dialogs that ask for a file to open or to save.
#pragma once

#include <QFileDialog>

#include <optional>
#include <string>

namespace pictarelle {

struct SFileRequest {
    // Descriptions and patterns in turn: "Pictures (*.bmp/*.png)|*.bmp;*.png|all files (*.*)|*.*". Case is ignored.
    QString filter;
    int filterIndex = 1; // The first is 1.
    // Without its dot. A name typed without an extension gets that of the chosen filter, else this one.
    QString defaultExtension = {};
    std::string folder = {};
    std::string fileName = {};
    QString title = {};
};

struct SChosenFile {
    std::string path;
    int filterIndex;
};

// A file to open must exist; before one is saved over, the user is asked.
class CFileDialog : public QFileDialog {
public:
    CFileDialog(QWidget* owner, AcceptMode mode, const SFileRequest& request);

    // Nothing when it is cancelled.
    std::optional<SChosenFile> execute();

private:
    int filterIndex() const;
    void followFilter();

    QStringList m_filters;
    QStringList m_extensions; // For each filter; empty where it has no single one.
    QString m_defaultExtension;
};

std::optional<SChosenFile> askOpenFile(QWidget* owner, const SFileRequest& request);
std::optional<SChosenFile> askSaveFile(QWidget* owner, const SFileRequest& request);

} // namespace pictarelle
