/*
 * Steps the undo list and the event log together and repairs or clears the list when they part.
 * Commands store a record after their event is written, and a failed command withdraws its events
 * again. Undo and redo move the picture first and the log second, so a log that cannot follow is
 * reported while the caller still gets the record to refresh from. Cuts of the list go through one
 * helper that decides whether freed memory is handed back to the system.
 */
#include "engine/document/paper_history.h"

#include "engine/core/memory.h"
#include "engine/document/picture_state.h"
#include "engine/document/user_prompts.h"

#include <algorithm>

namespace pictarelle {
namespace {

constexpr int kHighestUndoMax = 50;
// Giving memory back walks the whole heap, which is worth it only for a cut that frees as much as a large layer's
// record.
constexpr int64_t kWorthReturning = int64_t{64} << 20;
constexpr std::string_view kLogOutOfStep = "事件记录里检查出问题!!";

// Room for every record that the undo list can hold, and two to spare.
int eventRingSize(int undoMax) {
    return undoMax + CUndoMngrEx::kAllowance + 2;
}

// Structure records are exempt from the search for their layer. Other kinds need a layer that is
// still in the picture.
bool hasLostItsLayer(const CUndoData& record, const SPictureState& picture) {
    return undoKindInfo(record.kind()).category != eUndoCategory::Structure &&
           picture.layers.indexOfId(record.layerId()) < 0;
}

} // namespace

CPaperHistory::CPaperHistory(IUserPrompts& prompts, int undoMax)
    : m_prompts(prompts), m_undoMax(std::clamp(undoMax, 0, kHighestUndoMax)) {
    createUndoMngr();
    if (!startNewLog()) debugOutput("failed to create eventMngr!");
}

// `added` counts a record that is not yet in the list. With 100 MiB held and 70 MiB joining, a
// list trimmed to 90 MiB has freed 80, which passes the 64 MiB threshold; without `added` it would
// seem to have freed 10.
template <class Cut> void CPaperHistory::cutLists(Cut&& cut, int64_t added) {
    const auto held = [this] { return m_undoMngr ? m_undoMngr->memoryBytes() : 0; };
    const int64_t before = held() + added;
    cut();
    if (before - held() >= kWorthReturning) returnFreedMemory();
}

void CPaperHistory::freeUndoMngr() {
    cutLists([this] { m_undoMngr.reset(); });
}

bool CPaperHistory::startNewLog() {
    return m_events.startRecording(eventRingSize(m_undoMax));
}

bool CPaperHistory::checkRecorded(eRecordResult result) {
    if (result == eRecordResult::Exception) m_prompts.showWarning(kRecordExceptionWarning);
    return result == eRecordResult::Ok;
}

void CPaperHistory::changeUndoSteps(int undoMax) {
    undoMax = std::clamp(undoMax, 0, kHighestUndoMax);
    if (undoMax == m_undoMax) return;
    // The ring is resized first because it can fail; the old limit then still holds for both
    // lists.
    if (!m_events.resizeRing(eventRingSize(undoMax))) {
        m_prompts.showWarning("还原次数更改失败!");
        return;
    }
    m_undoMax = undoMax;
    if (!m_undoMngr) return;
    cutLists([&] {
        m_undoMngr->setLimits(undoMax, undoMax);
        m_undoMngr->trim();
    });
}

void CPaperHistory::store(std::unique_ptr<CUndoData> record) {
    if (!m_undoMngr) return;
    const int64_t added = record->undoRecordBytes();
    cutLists([&] { m_undoMngr->pushUndo(std::move(record)); }, added);
}

void CPaperHistory::withdrawEvents(int count) {
    // With no events to take back, redo must survive, so this returns before discarding it.
    if (count == 0) return;
    discardRedo();
    // An event that cannot be dropped breaks the pairing with the records, so the undo list is
    // cleared.
    for (; count > 0; --count)
        if (!m_events.dropLastEvent()) clearUndoHistory();
}

void CPaperHistory::discardRedo() {
    cutLists([this] {
        if (m_undoMngr) m_undoMngr->clearRedo();
    });
    if (m_events.isRecording()) m_events.dropRedo();
}

void CPaperHistory::clearUndoHistory() {
    cutLists([this] {
        if (m_undoMngr) m_undoMngr->clearAll();
    });
    if (m_events.isRecording()) m_events.dropRedo();
}

// The log may hold more events than there are records, but not fewer: 5 records over 3 events call
// for a trim, and a second warning follows if that does not help. The caller must have made sure
// that the undo list exists.
void CPaperHistory::checkUndoDepth() {
    const auto inStep = [this] { return m_events.undoDepth() >= m_undoMngr->undoCount(); };
    if (!m_events.isRecording() || inStep()) return;
    m_prompts.showWarning("事件状态的问题修正了!");
    m_undoMngr->trim();
    if (!inStep()) m_prompts.showWarning(kLogOutOfStep);
}

CPaperHistory::SStep CPaperHistory::undo(SPictureState& picture) {
    if (!m_undoMngr || !m_undoMngr->canUndo()) return {};
    checkUndoDepth();
    if (hasLostItsLayer(*m_undoMngr->peekUndo(), picture)) {
        clearUndoHistory();
        return {};
    }
    const CUndoData* record = m_undoMngr->undo(picture);
    // A failed undo leaves no record that can be relied on, so both directions are cleared. A
    // failed redo gives up only the redo side.
    if (!record) {
        clearUndoHistory();
        m_prompts.showWarning("还原失败了!\r所有的还原被清除!");
        return {};
    }
    const bool followed = !m_events.isRecording() || m_events.undoEvent();
    if (!followed) m_prompts.showWarning("failed to undo event!");
    return {record, followed};
}

CPaperHistory::SStep CPaperHistory::redo(SPictureState& picture) {
    if (!m_undoMngr || !m_undoMngr->canRedo()) return {};
    // Unlike undo, this only warns and goes on; a log that falls short shows again when its own
    // step fails.
    if (m_events.isRecording() && m_events.redoDepth() < m_undoMngr->redoCount()) m_prompts.showWarning(kLogOutOfStep);
    const CUndoData* record = m_undoMngr->redo(picture);
    if (!record) {
        // The records behind it build on the one that was dropped.
        discardRedo();
        return {};
    }
    const bool followed = !m_events.isRecording() || m_events.redoEvent();
    if (!followed) m_prompts.showWarning("failed to redo event!");
    return {record, followed};
}

} // namespace pictarelle
