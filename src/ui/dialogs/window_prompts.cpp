/*
 * Turns the engine's requests into boxes, dialogs and status text of the main window. Questions
 * and messages go through askInterfaceThread, which hands back the answer, so their lambdas can
 * capture the caller's arguments by reference. Progress is posted without waiting, so each posted
 * call owns its text and shares a handle to the panel. The busy cursor is changed only by calls
 * made on the interface thread.
 */
#include "ui/dialogs/window_prompts.h"

#include "engine/workspace/settings/app_profile.h"
#include "engine/workspace/workspace.h"
#include "ui/controls/frame.h"
#include "ui/dialogs/files/jpeg_options.h"
#include "ui/dialogs/files/preview_dialog.h"
#include "ui/dialogs/progress_dialog.h"
#include "ui/platform/interface_thread.h"
#include "ui/platform/message_boxes.h"
#include "ui/platform/qt_bridge.h"

#include <QGuiApplication>
#include <QPointer>

namespace pictarelle {
namespace {

// The panel belongs to the interface thread, and the work that tells of its progress may be on another. Each call goes
// there in its turn, and the work does not wait for it.
class CProgressPanel final : public IProgress {
public:
    CProgressPanel(QWidget& owner, int maximum, std::string titleLine, std::string message) {
        // The call may run after the constructor has returned, so it owns both strings. The owner
        // is held by reference and must still exist when the call runs.
        postToInterfaceThread(
            [panel = m_panel, &owner, maximum, titleLine = std::move(titleLine), message = std::move(message)] {
                *panel = new TProgressDlg(owner, maximum, titleLine, message);
            });
    }
    ~CProgressPanel() override {
        // The owner is the panel's Qt parent and may have deleted it already; the QPointer is then
        // null and the delete does nothing.
        postToInterfaceThread([panel = m_panel] { delete panel->data(); });
    }
    CProgressPanel(const CProgressPanel&) = delete;
    CProgressPanel& operator=(const CProgressPanel&) = delete;

    void setTitleLine(std::string_view text) override {
        tell([text = std::string(text)](TProgressDlg& panel) { panel.setTitleLine(text); });
    }
    void setMessage(std::string_view text) override {
        tell([text = std::string(text)](TProgressDlg& panel) { panel.setMessage(text); });
    }
    void setRange(int maximum, int position) override {
        tell([=](TProgressDlg& panel) { panel.setRange(maximum, position); });
    }
    void advance(int steps) override {
        tell([=](TProgressDlg& panel) { panel.advance(steps); });
    }

private:
    template <class Call> void tell(Call call) {
        postToInterfaceThread([panel = m_panel, call = std::move(call)] {
            // Also null once the owner has taken the panel with it; the call is then dropped.
            if (*panel) call(**panel);
        });
    }

    // Shared with the posted calls, so that those still queued when this object is destroyed keep
    // a valid handle. The QPointer inside is set and read only within posted calls, on the
    // interface thread, and so needs no lock.
    std::shared_ptr<QPointer<TProgressDlg>> m_panel = std::make_shared<QPointer<TProgressDlg>>();
};

} // namespace

void CWindowPrompts::showWarning(std::string_view text) {
    // The qualified name reaches the free function; a plain showWarning would find this member
    // first.
    askInterfaceThread([&] { pictarelle::showWarning(toQString(text)); });
}

void CWindowPrompts::infoBox(std::string_view text) {
    askInterfaceThread([&] { pictarelle::infoBox(toQString(text)); });
}

void CWindowPrompts::showStatusText(std::string_view text) {
    askInterfaceThread([&] { m_frame.setStatusText(toQString(text), eStatusPanel::Hint); });
}

bool CWindowPrompts::askOkCancel(std::string_view text) {
    return askInterfaceThread([&] { return confirmBox(toQString(text), eConfirmButtons::OkCancel); });
}

bool CWindowPrompts::askYesNo(std::string_view text) {
    return askInterfaceThread([&] { return confirmBox(toQString(text)); });
}

eAnswer CWindowPrompts::askYesNoCancel(std::string_view text) {
    return askInterfaceThread([&] { return pictarelle::askYesNoCancel(toQString(text)); });
}

std::optional<SChosenFile> CWindowPrompts::askOpenFile(const SFileRequest& request) {
    return askInterfaceThread([&] {
        // The preview setting is read at each call, so a change to it counts from the next dialog.
        return CPrevOpenDialog(&m_frame.mainWidget(), request, m_frame.workspace().profile().useFilePreview).execute();
    });
}

std::optional<SChosenFile> CWindowPrompts::askSaveFile(const SFileRequest& request) {
    return askInterfaceThread([&] {
        return CPrevSaveDialog(&m_frame.mainWidget(), request, m_frame.workspace().profile().useFilePreview).execute();
    });
}

std::optional<SJpegOptions> CWindowPrompts::askJpegOptions() {
    // The return type is spelled out because nullopt and the options are of different types, from
    // which none could be deduced.
    return askInterfaceThread([&]() -> std::optional<SJpegOptions> {
        TJpegOptDlg dialog(&m_frame.mainWidget(), m_frame.workspace().profile());
        if (!m_frame.showModalForm(dialog)) return std::nullopt;
        return dialog.options();
    });
}

std::unique_ptr<IProgress> CWindowPrompts::openProgress(int maximum, std::string_view titleLine,
                                                        std::string_view message) {
    return std::make_unique<CProgressPanel>(m_frame.mainWidget(), maximum, std::string(titleLine),
                                            std::string(message));
}

void CWindowPrompts::runAside(const std::function<void()>& work) {
    m_frame.runAside(work);
}

// The cursor first, since bringing the screen up to date can itself take a moment. Work aside runs under the busy
// cursor of the one who started it.
void CWindowPrompts::beginBusy() {
    // endBusy makes the same check, so a pair called on one thread either sets and restores the
    // cursor or does neither. Qt stacks override cursors: two nested beginBusy calls need two
    // endBusy calls before the old cursor is back.
    if (!isInterfaceThread()) return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_screen.catchUp();
}

void CWindowPrompts::endBusy() {
    if (!isInterfaceThread()) return;
    QGuiApplication::restoreOverrideCursor();
}

} // namespace pictarelle
