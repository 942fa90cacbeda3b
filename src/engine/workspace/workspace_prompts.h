// What opening, saving and closing pictures asks of the user, beyond the warnings of the engine.
#pragma once

#include "engine/document/user_prompts.h"
#include "engine/io/image/jpeg.h"

#include <optional>
#include <string>
#include <vector>

namespace pictarelle {

enum class eAnswer { Yes, No, Cancel };

struct SFileFilter {
    std::string caption;
    std::vector<std::string> extensions; // With their dots; none for all files.
};

struct SFileRequest {
    std::vector<SFileFilter> filters;
    int filterIndex = 1; // Counted from 1, as the settings keep it.
    std::string folder = {};
    std::string name = {};
    std::string title = {}; // Empty for the dialog's own.
};

struct SChosenFile {
    std::string path;
    int filterIndex = 1;
};

class IWorkspacePrompts : public IUserPrompts {
public:
    virtual void infoBox(std::string_view text) = 0;
    virtual void showStatusText(std::string_view text) = 0;
    virtual bool askYesNo(std::string_view text) = 0;
    virtual eAnswer askYesNoCancel(std::string_view text) = 0;

    // These three give nothing when they are cancelled.
    virtual std::optional<SChosenFile> askOpenFile(const SFileRequest& request) = 0;
    // The path has an extension, and the user has agreed to replace a file that is there.
    virtual std::optional<SChosenFile> askSaveFile(const SFileRequest& request) = 0;
    virtual std::optional<SJpegOptions> askJpegOptions() = 0;
};

// For runs without a user: everything is written to standard error, and every question is declined.
class CConsolePrompts : public IWorkspacePrompts {
public:
    void showWarning(std::string_view text) override;
    void infoBox(std::string_view text) override { showWarning(text); }
    void showStatusText(std::string_view /*text*/) override {}
    bool askOkCancel(std::string_view text) override { return askYesNo(text); }
    bool askYesNo(std::string_view text) override;
    eAnswer askYesNoCancel(std::string_view text) override;
    std::optional<SChosenFile> askOpenFile(const SFileRequest& /*request*/) override { return {}; }
    std::optional<SChosenFile> askSaveFile(const SFileRequest& /*request*/) override { return {}; }
    std::optional<SJpegOptions> askJpegOptions() override { return {}; }
};

} // namespace pictarelle
