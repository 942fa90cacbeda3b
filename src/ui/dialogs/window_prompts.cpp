#include "ui/dialogs/window_prompts.h"

#include "engine/workspace/settings/app_profile.h"
#include "engine/workspace/workspace.h"
#include "ui/controls/frame.h"
#include "ui/dialogs/files/jpeg_options.h"
#include "ui/dialogs/files/preview_dialog.h"
#include "ui/dialogs/progress_dialog.h"
#include "ui/platform/message_boxes.h"
#include "ui/platform/qt_bridge.h"

#include <QGuiApplication>

namespace pictarelle {

void CWindowPrompts::showWarning(std::string_view text) {
    pictarelle::showWarning(toQString(text));
}

void CWindowPrompts::infoBox(std::string_view text) {
    pictarelle::infoBox(toQString(text));
}

void CWindowPrompts::showStatusText(std::string_view text) {
    m_frame.setStatusText(toQString(text), eStatusPanel::Hint);
}

bool CWindowPrompts::askOkCancel(std::string_view text) {
    return confirmBox(toQString(text), eConfirmButtons::OkCancel);
}

bool CWindowPrompts::askYesNo(std::string_view text) {
    return confirmBox(toQString(text));
}

eAnswer CWindowPrompts::askYesNoCancel(std::string_view text) {
    return pictarelle::askYesNoCancel(toQString(text));
}

std::optional<SChosenFile> CWindowPrompts::askOpenFile(const SFileRequest& request) {
    return CPrevOpenDialog(&m_frame.mainWidget(), request, m_frame.workspace().profile().useFilePreview).execute();
}

std::optional<SChosenFile> CWindowPrompts::askSaveFile(const SFileRequest& request) {
    return CPrevSaveDialog(&m_frame.mainWidget(), request, m_frame.workspace().profile().useFilePreview).execute();
}

std::optional<SJpegOptions> CWindowPrompts::askJpegOptions() {
    TJpegOptDlg dialog(&m_frame.mainWidget(), m_frame.workspace().profile());
    if (!m_frame.showModalForm(dialog)) return std::nullopt;
    return dialog.options();
}

std::unique_ptr<IProgress> CWindowPrompts::openProgress(int maximum, std::string_view titleLine,
                                                        std::string_view message) {
    return std::make_unique<TProgressDlg>(m_frame.mainWidget(), maximum, titleLine, message);
}

// The cursor first, since bringing the screen up to date can itself take a moment.
void CWindowPrompts::beginBusy() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_screen.catchUp();
}

void CWindowPrompts::endBusy() {
    QGuiApplication::restoreOverrideCursor();
}

} // namespace pictarelle
