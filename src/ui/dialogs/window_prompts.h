// The engine's warnings, questions and progress, as boxes and dialogs. Work that runs aside may use them from its own
// thread: they are then shown by the interface thread, and a question waits there for its answer.
#pragma once

#include "engine/workspace/workspace_prompts.h"
#include "ui/platform/screen_catch_up.h"

namespace pictarelle {

class IFrame;

class CWindowPrompts : public IWorkspacePrompts {
public:
    explicit CWindowPrompts(IFrame& frame) : m_frame(frame) {}

    void showWarning(std::string_view text) override;
    void infoBox(std::string_view text) override;
    void showStatusText(std::string_view text) override;
    bool askOkCancel(std::string_view text) override;
    bool askYesNo(std::string_view text) override;
    eAnswer askYesNoCancel(std::string_view text) override;

    std::optional<SChosenFile> askOpenFile(const SFileRequest& request) override;
    std::optional<SChosenFile> askSaveFile(const SFileRequest& request) override;
    std::optional<SJpegOptions> askJpegOptions() override;

    std::unique_ptr<IProgress> openProgress(int maximum, std::string_view titleLine, std::string_view message) override;
    void runAside(const std::function<void()>& work) override;
    void beginBusy() override;
    void endBusy() override;

private:
    IFrame& m_frame;
    CScreenCatchUp m_screen;
};

} // namespace pictarelle
