/*
 * Drives a recording into a document through repeated calls of playStep, singly or in a run by
 * playFor. A derived class does the work in advance() and handleStop(), while the code here
 * decides when they run and keeps a step from starting inside another. The constructor suspends
 * composing for a render run and end() resumes it, after which m_ended turns further steps away.
 */
#include "engine/workspace/documents/playback.h"

#include "engine/document/paper.h"
#include "engine/workspace/documents/auto_run.h"
#include "engine/workspace/documents/document.h"
#include "engine/workspace/painting/color_mngr.h"
#include "engine/workspace/painting/current_pen.h"
#include "engine/workspace/settings/app_profile.h"
#include "engine/workspace/workspace.h"

namespace pictarelle {
namespace {

constexpr int kCaptionInterval = 1000;

// Lowers the flag on every way out of the scope, an exception included.
class CRaisedFlag {
public:
    explicit CRaisedFlag(bool& flag) : m_flag(flag) { m_flag = true; }
    ~CRaisedFlag() { m_flag = false; }
    CRaisedFlag(const CRaisedFlag&) = delete;
    CRaisedFlag& operator=(const CRaisedFlag&) = delete;

private:
    bool& m_flag;
};

} // namespace

// m_lastStepTime begins at the start time, so a paced first step waits as well: with an interval
// of 20 and a start at 1000, it is due at 1020.
CPlayback::CPlayback(CDocument& document, std::string path, int stepInterval)
    : m_document(document), m_path(std::move(path)), m_stepInterval(stepInterval),
      m_startTime(document.workspace().now()), m_lastStepTime(m_startTime), m_lastCaptionTime(m_startTime),
      m_shownColor(document.workspace().colors().foreground()) {
    document.paper().suspendComposing(document.workspace().autoRun().isRender());
}

ePlayStep CPlayback::playStep() {
    if (m_ended) return ePlayStep::Ended;
    const int64_t now = m_document.workspace().now();
    // stepTooEarly comes last because it books the time of a due step, which a busy or paused
    // playback must not use up.
    if (m_stepBusy || m_paused || stepTooEarly(now)) return ePlayStep::Waiting;

    // A step can show a box, whose event loop keeps the timer ticking and may even close the document.
    const std::shared_ptr<CDocument> keptAlive = m_document.shared_from_this();
    const CRaisedFlag busy(m_stepBusy);
    if (now - m_lastCaptionTime > kCaptionInterval) showProgress(now);
    advance();
    // A false answer keeps the request for the next step. No step runs during a pause, so a stop
    // waits for its end.
    if (!m_ended && m_stopRequested) m_stopRequested = !handleStop();
    return m_ended ? ePlayStep::Ended : ePlayStep::Stepped;
}

ePlayStep CPlayback::playFor(int milliseconds) {
    const std::shared_ptr<CDocument> keptAlive = m_document.shared_from_this();
    // The time is checked only between steps, so one step is tried even for 0, and a long one can
    // overrun.
    const int64_t deadline = m_document.workspace().now() + milliseconds;
    ePlayStep result = playStep();
    while (result == ePlayStep::Stepped && m_document.workspace().now() < deadline) result = playStep();
    return result;
}

bool CPlayback::isPaced() const {
    return m_document.workspace().profile().eventWait && !m_document.workspace().autoRun().isRender();
}

void CPlayback::setPaused(bool paused) {
    if (!canPause() || m_ended || paused == m_paused) return;
    m_paused = paused;
    if (paused)
        m_document.setPlaybackNote(" : 事件播放 " + std::to_string(truncToInt(playProgress())) + "%" + elapsedText() +
                                   " : 暂停");
    else
        showProgress(m_document.workspace().now());
    m_document.post(eChange::EditState);
}

std::string CPlayback::elapsedText() const {
    return " (" + std::to_string(m_document.workspace().now() - m_startTime) + "ms)";
}

// Compares with the last colour of the recording, not with the current one, so repeats post no
// change. The colour manager would pass them on, as the source is not General.
void CPlayback::showColor(uint32_t color) {
    if (std::exchange(m_shownColor, color) != color)
        m_document.workspace().colors().setForeground(color, eColorSource::Frame);
}

void CPlayback::end(std::string note, bool complete) {
    CWorkspace& workspace = m_document.workspace();
    TPaper& paper = m_document.paper();
    m_ended = true;
    paper.suspendComposing(false);
    workspace.autoRun().renderFinish(m_document, *this, complete);

    paper.createStrokeMngr(workspace.pen().penMode());
    m_document.applyPen();
    for (int layer = 0; layer < paper.getLayerCount(); ++layer) paper.updateLayerThumbnail(layer);
    m_document.setPlaybackNote(std::move(note));
    m_document.post(eChange::ReplayPen);
    m_document.post(eChange::EditState);
}

bool CPlayback::stepTooEarly(int64_t now) {
    if (!isPaced()) return false;
    if (now < m_lastStepTime + m_stepInterval) return true;
    // Counts from now and not from the due time, so lateness is not caught up: a step due at 1020
    // but run at 1027 puts the next at 1047.
    m_lastStepTime = now;
    return false;
}

void CPlayback::showProgress(int64_t now) {
    m_lastCaptionTime = now;
    m_document.setPlaybackNote(" : 事件播放中 " + std::to_string(roundToInt(playProgress())) + "%" + elapsedText());
}

} // namespace pictarelle
