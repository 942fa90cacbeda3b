// A picture's past: its event log and its undo list. Every undo record stands for exactly one event, so the two are
// stored and stepped together here; where that cannot be kept up, the undo list is cleared.
#pragma once

#include "engine/document/undo/undo_mngr_ex.h"
#include "engine/events/event_mngr.h"

#include <optional>

namespace pictarelle {

class IUserPrompts;

inline constexpr std::string_view kUndoNoMemoryWarning = "内存不足，还原信息储存失败！";

class CPaperHistory {
public:
    CPaperHistory(IUserPrompts& prompts, int undoMax);

    CEventMngr& events() { return m_events; }
    const CEventMngr& events() const { return m_events; }
    // Whether the event was recorded. Warns the user where the result calls for it.
    bool checkRecorded(eRecordResult result);

    // Null under the segment drawer.
    const CUndoMngrEx* undoMngr() const { return m_undoMngr ? &*m_undoMngr : nullptr; }
    bool hasPaperUndo() const { return m_undoMngr.has_value(); }
    void createUndoMngr() { m_undoMngr.emplace(m_undoMax); }
    void freeUndoMngr();
    // Whether commands get undo records at all.
    bool canUndoPaper() const { return m_undoMngr && m_undoMngr->isEnabled(); }
    void changeUndoSteps(int undoMax);
    // An empty log that records from here on, as a new picture's does.
    bool startNewLog();

    // Takes the record of the command whose event is the newest.
    void store(std::unique_ptr<CUndoData> record);
    // Takes back the newest events, of a command that then failed. Writing them has ended all redo.
    void withdrawEvents(int count);
    void discardRedo();
    void clearUndoHistory();

    struct SStep {
        const CUndoData* record = nullptr; // What was undone or redone; null when the picture is unchanged.
        bool logFollowed = false;
    };
    SStep undo(SPictureState& picture);
    SStep redo(SPictureState& picture);

private:
    void checkUndoDepth();
    // Runs a cut of the undo lists, which `added` bytes of records joined, and gives what it freed back to the system.
    template <class Cut> void cutLists(Cut&& cut, int64_t added = 0);

    IUserPrompts& m_prompts;
    int m_undoMax;
    CEventMngr m_events;
    std::optional<CUndoMngrEx> m_undoMngr;
};

} // namespace pictarelle
