/*
 * Runs two timers. The steady one sends out ticked and, at a slower pace, refreshDue; the other
 * plays the active picture in short batches. A change of document or edit state starts the
 * playback timer, which stops itself once no unpaused playback is left. Both hold back while work
 * runs aside.
 */
#include "ui/app/periodic_update.h"

#include "engine/workspace/documents/document.h"
#include "engine/workspace/documents/playback.h"
#include "engine/workspace/workspace.h"
#include "ui/canvas/draw_window.h"
#include "ui/controls/frame.h"

namespace pictarelle {
namespace {

constexpr int kTickMs = 30, kSideRefreshMs = 500;
// Input and painting get their turn after each batch of steps. A paced playback is asked often enough to keep its time.
constexpr int kReplayBatchMs = 15, kPacedPollMs = 4;

// Null stands for no document, no playback or a paused one, so callers need a single test.
CPlayback* runningPlayback(const CDocument* document) {
    CPlayback* playback = document ? document->playback() : nullptr;
    return playback && !playback->isPaused() ? playback : nullptr;
}

} // namespace

CPeriodicUpdate::CPeriodicUpdate(IFrame& frame) : m_frame(frame) {
    CChangeNotifier& changes = frame.workspace().changes();
    m_edits =
        changes.subscribe({eChange::Pixels}, [this](const SChange&) { m_lastEditTime = m_frame.workspace().now(); });
    m_playbacks = changes.subscribe({eChange::ActiveDocument, eChange::EditState},
                                    [this](const SChange&) { updateIdleReplay(); });

    m_replay.setTimerType(Qt::PreciseTimer);
    m_replay.callOnTimeout([this] { replayStep(); });
    m_tick.callOnTimeout([this] {
        // Work aside may be reading or writing the active picture.
        if (m_frame.isWorkingAside()) return;
        updateSideWindowsTimed();
        emit m_frame.notifier().ticked();
    });
    m_tick.start(kTickMs);
}

void CPeriodicUpdate::updateSideWindowsTimed() {
    const TDrawWindow* window = m_frame.activeChild();
    if (!window) return;
    const bool playing = window->document().playbackMode();
    const int64_t now = m_frame.workspace().now();
    // An open stroke holds the refresh back, except in a playback. With the last refresh at 1000,
    // the next can come at 1501 at the earliest.
    if ((!playing && window->document().isStrokeOpen()) || now - m_lastSideRefresh <= kSideRefreshMs) return;
    // Noted before the next test, so a refresh that is refused there is not tried again until
    // another kSideRefreshMs has passed.
    m_lastSideRefresh = now;
    if (window->mayRefreshWhileDragging() && (playing || now - m_lastEditTime > kSideRefreshMs))
        emit m_frame.notifier().refreshDue();
}

void CPeriodicUpdate::updateIdleReplay() {
    // A running timer is left alone, since starting it again would undo the interval that
    // replayStep has chosen.
    if (!m_replay.isActive() && runningPlayback(m_frame.activeDocument())) m_replay.start(0);
}

void CPeriodicUpdate::replayStep() {
    // The timer keeps polling slowly, and the first step after the work sets the short interval
    // again.
    if (m_frame.isWorkingAside()) return m_replay.setInterval(kTickMs);
    CPlayback* playback = runningPlayback(m_frame.activeDocument());
    if (!playback) return m_replay.stop();
    // A step may ask a question, and the picture can be closed meanwhile.
    const std::shared_ptr<CDocument> document = m_frame.activeDocument()->shared_from_this();
    const int pause = playback->playFor(kReplayBatchMs) == ePlayStep::Stepped ? 0 : kPacedPollMs;
    // Setting the interval of an active QTimer restarts it, so an unchanged one is not set.
    if (pause != m_replay.interval()) m_replay.setInterval(pause);
}

} // namespace pictarelle
