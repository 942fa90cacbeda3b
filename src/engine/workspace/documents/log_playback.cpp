/*
 * Plays an event file into a document by stepping a replayer, and lets recording go on from where
 * the replay stopped. playEventFile() opens the log first and hands the playback to the document
 * only if that succeeded. Each advance() then replays one tick and shows the pen, until the log
 * ends or a confirmed stop leads to finish(). There the replay is closed, the playback ended and
 * the state of the paper recorded, in that order.
 */
#include "engine/workspace/documents/log_playback.h"

#include "engine/document/paper.h"
#include "engine/events/event_mngr.h"
#include "engine/io/paths.h"
#include "engine/paint/stroke/stroke.h"
#include "engine/record/files/event_file.h"
#include "engine/record/files/file_texts.h"
#include "engine/record/replay/replayer.h"
#include "engine/workspace/documents/document.h"
#include "engine/workspace/documents/playback.h"
#include "engine/workspace/workspace.h"
#include "engine/workspace/workspace_prompts.h"

namespace pictarelle {
namespace {

constexpr int kStepInterval = 20;

class CLogPlayback final : public CPlayback {
public:
    CLogPlayback(CDocument& document, const std::string& path)
        : CPlayback(document, path, kStepInterval), m_paper(document.paper()), m_replayer(m_paper) {}

    eReplayOpen open() { return m_replayer.openForReplay(playFileName()); }

    float playProgress() const override { return m_paper.events().replayProgress(); }
    bool canPause() const override { return true; }

    bool saveRecording(const std::string& basePath) override {
        const CEventLog& log = m_paper.events().log();
        return saveEventFile(basePath + std::string(log.eventFileExtension()), m_paper,
                             {.version = log.version(), .fileFlags = log.fileFlags()});
    }

private:
    void advance() override {
        m_replayer.setPointByPoint(isPaced());
        const eReplayTick tick = m_replayer.replayTick();
        showPen();
        // Both results stop the playback, but only Ended counts as complete; Exhausted is reported
        // as interrupted.
        if (tick == eReplayTick::Ended || tick == eReplayTick::Exhausted) finish(tick == eReplayTick::Ended);
    }

    bool handleStop() override {
        if (!document().workspace().prompts().askYesNo("现在是事件播放途中，确定要结束播放吗?")) return true;
        // An open stroke is finished first. If that brings the replay to Ended, the playback still
        // counts as complete; with no stroke open, a stop is always an interruption.
        finish(m_replayer.isStrokeOpen() && m_replayer.finishStrokeNow() == eReplayTick::Ended);
        return true;
    }

    void showPen() {
        TStroke& stroke = m_replayer.stroke();
        const SReplayChanges& changes = m_replayer.changes();
        if (stroke.changed() || changes.penMethod || changes.penShape) document().post(eChange::ReplayPen);
        // Cleared after the check, so that the next tick posts only for a new change.
        stroke.setChanged(false);
        showColor(stroke.color());
    }

    void finish(bool complete) {
        const std::string ending = std::string(" : 事件播放") + (complete ? "结束" : "中断") + elapsedText();
        // resumeRecording() runs while the arguments are built, so the replay is already closed
        // when end() is entered. The object must outlive end(), since m_paper is read after it.
        end(ending + (resumeRecording() ? " : 补充模式" : " : 无法补充"), complete);
        // Only now, so that a render run has saved the recording as it came.
        m_paper.recordPaperStart();
    }

    bool resumeRecording() {
        if (m_replayer.finishReplay()) return true;
        m_paper.prompts().showWarning("无法转移至事件补充模式!\r之后的事件将无法记录...");
        // A replay that cannot be closed leaves no log to append to, so the events are dropped
        // after the warning.
        m_paper.events().clear();
        return false;
    }

    // Declared before m_replayer, whose constructor takes it.
    TPaper& m_paper;
    CReplayer m_replayer;
};

} // namespace

bool playEventFile(CDocument& document, const std::string& path) {
    auto playback = std::make_unique<CLogPlayback>(document, path);
    if (const eReplayOpen result = playback->open(); result != eReplayOpen::Started) {
        const std::string text = result == eReplayOpen::WrongFileSize ? wrongSizeText(kEventsWord, path)
                                                                      : std::string(replayMessage(result));
        document.paper().prompts().showWarning(text);
        return false;
    }
    // Opening a file by way of openFile() reads this title back as the picture's name.
    document.paper().state().filePath = fileTitleOf(path);
    document.startPlayback(std::move(playback));
    return true;
}

} // namespace pictarelle
