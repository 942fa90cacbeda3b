// A picture's undo and redo lists, and the limits on their length.
#pragma once

#include "engine/document/undo/undo_data.h"

#include <deque>

namespace pictarelle {

// The newest record is at the front.
class CUndoList {
public:
    int count() const { return static_cast<int>(m_records.size()); }
    int limit() const { return m_limit; }
    // A changed limit leaves fewer counted records than itself.
    bool setLimit(int limit);

    const CUndoData* peek() const { return m_records.empty() ? nullptr : m_records.front().get(); }
    void push(std::unique_ptr<CUndoData> record) { m_records.push_front(std::move(record)); }
    // Null when the list is empty.
    std::unique_ptr<CUndoData> pop();
    void clear() { m_records.clear(); }

    // Both drop the oldest records: until one more counted record fits, and until no more than `most` are left.
    void makeRoom();
    void keepNewest(int most);

    int64_t memoryBytes() const;

private:
    std::deque<std::unique_ptr<CUndoData>> m_records;
    int m_limit = 0;
};

class CUndoMngrEx {
public:
    // Records that hold next to nothing do not count toward the limit; this many more are kept in all.
    static constexpr int kAllowance = 32;

    explicit CUndoMngrEx(int limit) { setLimits(limit, limit); }

    bool isEnabled() const { return m_undo.limit() > 0; }
    int undoLimit() const { return m_undo.limit(); }
    int redoLimit() const { return m_redo.limit(); }
    // The redo limit is cut to the undo limit. Returns whether either changed.
    bool setLimits(int undoLimit, int redoLimit);

    bool canUndo() const { return undoCount() > 0; }
    bool canRedo() const { return redoCount() > 0; }
    int undoCount() const { return m_undo.count(); }
    int redoCount() const { return m_redo.count(); }
    const CUndoData* peekUndo() const { return m_undo.peek(); }
    const CUndoData* peekRedo() const { return m_redo.peek(); }
    int64_t memoryBytes() const { return m_undo.memoryBytes() + m_redo.memoryBytes(); }

    // Takes the record of a new command, which ends all redo. False while the manager is not enabled.
    bool pushUndo(std::unique_ptr<CUndoData> record);
    void trim() { m_undo.keepNewest(undoLimit() + kAllowance); }
    void clearUndo() { m_undo.clear(); }
    void clearRedo() { m_redo.clear(); }
    void clearAll();

    // Each runs the newest record of its list and returns it, now on the other list. A record that fails is dropped,
    // and the result is null.
    const CUndoData* undo(SPictureState& picture) { return runNewest(m_undo, m_redo, picture); }
    const CUndoData* redo(SPictureState& picture) { return runNewest(m_redo, m_undo, picture); }

private:
    static const CUndoData* runNewest(CUndoList& from, CUndoList& to, SPictureState& picture);

    CUndoList m_undo;
    CUndoList m_redo;
};

} // namespace pictarelle
