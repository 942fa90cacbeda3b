/*
 * Drives an unattended replay of the first file on the command line and settles on a single
 * result. start() opens the file and, if a playback has begun, leaves the result open until that
 * playback calls renderFinish(). The other ways out finish the run in start() itself. They all
 * meet in finishRun(), which keeps the first result.
 */
#include "engine/workspace/documents/auto_run.h"

#include "engine/io/files.h"
#include "engine/io/image_file.h"
#include "engine/io/paths.h"
#include "engine/workspace/documents/document.h"
#include "engine/workspace/documents/document_texts.h"
#include "engine/workspace/documents/flat_picture.h"
#include "engine/workspace/documents/opening.h"
#include "engine/workspace/documents/playback.h"
#include "engine/workspace/workspace.h"
#include "engine/workspace/workspace_prompts.h"

namespace pictarelle {

CAutoRun::CAutoRun(CWorkspace& workspace, SCommandLine commandLine)
    : m_workspace(workspace), m_commandLine(std::move(commandLine)) {}

void CAutoRun::start() {
    // With no file there is no name to build a marker from, so only the result is set.
    if (m_commandLine.files.empty()) return finishRun(eRunResult::NotOpened);
    const std::string& file = m_commandLine.files.front();
    const CDocument* document = openFile(m_workspace, file);
    if (document && document->playbackMode()) return;
    if (document) m_workspace.prompts().showWarning(kEventFileNotOpenedWarning);
    writeMarker(file);
    finishRun(eRunResult::NotOpened);
}

eRunResult CAutoRun::runToEnd() {
    // Afterwards either m_result is set or the active document has a playback. The loop needs that
    // playback to call renderFinish() as it ends, because playback() is null from then on.
    start();
    while (!m_result) m_workspace.activeDocument()->playback()->playStep();
    return *m_result;
}

int CAutoRun::waitSeconds() const {
    // A negative setting counts as 0, so -5 does not wait.
    return m_commandLine.runMode == eRunMode::Viewer ? std::max(m_commandLine.viewerWaitSeconds, 0) : 0;
}

int CAutoRun::exitCode() const {
    // Rendered and Viewed give 0, as does a run without a result yet; RenderFailed gives 9 and
    // NotOpened 10.
    const bool failed = m_result == eRunResult::RenderFailed || m_result == eRunResult::NotOpened;
    return failed ? static_cast<int>(*m_result) : 0;
}

void CAutoRun::renderFinish(CDocument& document, CPlayback& playback, bool complete) {
    if (!isActive() || m_result) return;
    // A viewer run saves nothing, and counts as Viewed even when the playback is incomplete.
    if (!isRender()) return finishRun(eRunResult::Viewed);

    const std::string base = outputBase(playback.playFileName());
    const auto saveImage = [&] {
        return bmpSaveImage(base + ".bmp", CFlatPicture(document.paper()).image(), 0, eAlpha::Drop);
    };
    // The order matters: an incomplete playback writes no files, and a failed image keeps the
    // recording from being saved.
    const bool saved = complete && saveImage() && playback.saveRecording(base);
    if (!saved) m_workspace.prompts().showWarning(saveFailedWarning(base));
    finishRun(saved ? eRunResult::Rendered : eRunResult::RenderFailed);
}

void CAutoRun::finishRun(eRunResult result) {
    if (m_result) return;
    // Set before the post, because listeners are called at once and may read result().
    m_result = result;
    m_workspace.changes().post(eChange::RunFinished);
}

std::string CAutoRun::outputBase(const std::string& eventFile) const {
    const std::string& folder = m_commandLine.outputFolder;
    // With the folder "out", "in/duck.x" gives "out/duck"; without a folder it gives "in/duck".
    return joinPath(folder.empty() ? folderOf(eventFile) : folder, fileTitleOf(eventFile));
}

void CAutoRun::writeMarker(const std::string& eventFile) const {
    const std::string marker = outputBase(eventFile) + ".bad";
    // The marker is empty, so it must not take the place of the very file that it is about.
    if (isSamePath(marker, eventFile)) return;
    if (saveToFile(marker, {}) != eStatus::Ok) m_workspace.prompts().showWarning(saveFailedWarning(marker));
}

} // namespace pictarelle
