// The render and viewer runs, which replay an event file without a user and end with a result for whoever started them.
#pragma once

#include "engine/workspace/settings/command_line.h"

#include <optional>

namespace pictarelle {

class CDocument;
class CPlayback;
class CWorkspace;

// Callers rely on the numbers.
enum class eRunResult { Rendered = 8, RenderFailed = 9, NotOpened = 10, Viewed = 13 };

class CAutoRun {
public:
    CAutoRun(CWorkspace& workspace, SCommandLine commandLine);

    const SCommandLine& commandLine() const { return m_commandLine; }
    bool isActive() const { return m_commandLine.isAutoRun(); }
    bool isRender() const { return m_commandLine.runMode == eRunMode::Render; }

    // Opens the run's file, whose playback is then driven like any other. Without an event file the run finishes here.
    void start();
    // Starts, and plays to the end without a pause: all that a render run needs.
    eRunResult runToEnd();

    // There once eChange::RunFinished has been posted, which happens only once. The program then waits waitSeconds(),
    // sends the result to the command line's window, and ends with exitCode().
    std::optional<eRunResult> result() const { return m_result; }
    int waitSeconds() const;
    int exitCode() const;

    // The end of a playback calls this. Outside an automatic run it does nothing.
    void renderFinish(CDocument& document, CPlayback& playback, bool complete);

private:
    void finishRun(eRunResult result);
    // In the output folder, named after the event file, without an extension.
    std::string outputBase(const std::string& eventFile) const;
    void writeMarker(const std::string& eventFile) const;

    CWorkspace& m_workspace;
    SCommandLine m_commandLine;
    std::optional<eRunResult> m_result;
};

} // namespace pictarelle
