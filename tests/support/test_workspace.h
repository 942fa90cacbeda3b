// A workspace for tests, with its settings in memory, a clock that the test moves, and a user who answers as told.
#pragma once

#include "engine/workspace/settings/app_profile.h"
#include "engine/workspace/settings/command_line.h"
#include "engine/workspace/workspace.h"
#include "engine/workspace/workspace_prompts.h"
#include "support/memory_store.h"
#include "support/temp_folder.h"

#include <deque>
#include <functional>
#include <ostream>
#include <thread>

namespace pictarelle {

class CScriptedUser : public IWorkspacePrompts {
public:
    void showWarning(std::string_view text) override {
        if (whileWarned) whileWarned();
        warnings.emplace_back(text);
    }
    void infoBox(std::string_view text) override { infos.emplace_back(text); }
    void showStatusText(std::string_view text) override { status = text; }
    bool askOkCancel(std::string_view text) override { return askYesNo(text); }
    bool askYesNo(std::string_view text) override { return askYesNoCancel(text) == eAnswer::Yes; }
    eAnswer askYesNoCancel(std::string_view text) override;
    std::optional<SChosenFile> askOpenFile(const SFileRequest& request) override { return askSaveFile(request); }
    std::optional<SChosenFile> askSaveFile(const SFileRequest& request) override;
    std::optional<SJpegOptions> askJpegOptions() override { return jpegOptions; }
    std::unique_ptr<IProgress> openProgress(int maximum, std::string_view titleLine, std::string_view message) override;
    // With `whileAside`, the work runs on a thread of its own, and this thread calls it, once at least, until the work
    // has ended.
    void runAside(const std::function<void()>& work) override;

    // Each is used once, from the front. When none is left, the user cancels.
    std::deque<eAnswer> answers;
    std::deque<std::string> chosenFiles;
    int chosenFilter = 0; // 0 takes the one offered.
    std::optional<SJpegOptions> jpegOptions = SJpegOptions{};
    // Looks around while a warning is on the screen.
    std::function<void()> whileWarned;
    std::function<void()> whileAside;

    // Each progress dialog that was shown, as it stood when it closed.
    struct SShownProgress {
        std::string titleLine;
        int maximum = 0, position = 0;
        bool aside = false; // Opened by work aside.
        bool operator==(const SShownProgress&) const = default;
        friend std::ostream& operator<<(std::ostream& out, const SShownProgress& shown) {
            return out << shown.titleLine << ' ' << shown.position << '/' << shown.maximum;
        }
    };

    std::vector<std::string> warnings, infos, questions;
    std::vector<SFileRequest> fileRequests;
    std::vector<SShownProgress> progress;
    std::string status;

private:
    std::thread::id m_thread = std::this_thread::get_id();
};

// Test fixtures may derive from it. Its folder stands for both the data folder and the pictures folder.
class CTestWorkspace {
public:
    explicit CTestWorkspace(const SCommandLine& commandLine = {}, CMemoryStore settings = {});

    // Opaque and white.
    CDocument& newDocument(SSize size = {64, 48});

    CTempFolder folder;
    CMemoryStore store;
    CScriptedUser user;
    int64_t time = 0;
    CWorkspace workspace;
};

// With the current pen on the current layer, at full pressure.
void drawStroke(CDocument& document, const std::vector<SPointF>& points);

} // namespace pictarelle
