/*
 * Moves undo records between two lists and drops the oldest when a limit is reached. A new command
 * makes room, is pushed and clears redo. Undo and redo share runNewest, which takes a record off
 * one list, lets it exchange with the picture and puts it on the other.
 */
#include "engine/document/undo/undo_mngr_ex.h"

#include <algorithm>

namespace pictarelle {

bool CUndoList::setLimit(int limit) {
    if (limit == m_limit) return false;
    m_limit = limit;
    makeRoom();
    return true;
}

std::unique_ptr<CUndoData> CUndoList::pop() {
    if (m_records.empty()) return nullptr;
    std::unique_ptr<CUndoData> record = std::move(m_records.front());
    m_records.pop_front();
    return record;
}

void CUndoList::makeRoom() {
    // With a limit of 3 and 3 counted records, dropping goes on from the old end until 2 are left,
    // taking uncounted ones on the way. A limit of 0 empties the list.
    auto counted = std::ranges::count_if(m_records, &CUndoData::isCounted);
    for (; counted >= m_limit && !m_records.empty(); m_records.pop_back())
        if (m_records.back()->isCounted()) --counted;
}

void CUndoList::keepNewest(int most) {
    while (count() > most) m_records.pop_back();
}

int64_t CUndoList::memoryBytes() const {
    int64_t bytes = 0;
    for (const auto& record : m_records) bytes += record->undoRecordBytes();
    return bytes;
}

bool CUndoMngrEx::setLimits(int undoLimit, int redoLimit) {
    // One limit of zero or less turns both lists off, so isEnabled need look only at the undo
    // limit.
    const bool disabled = undoLimit <= 0 || redoLimit <= 0;
    const bool undoChanged = m_undo.setLimit(disabled ? 0 : undoLimit);
    const bool redoChanged = m_redo.setLimit(disabled ? 0 : std::min(undoLimit, redoLimit));
    return undoChanged || redoChanged;
}

bool CUndoMngrEx::pushUndo(std::unique_ptr<CUndoData> record) {
    if (!isEnabled()) return false;
    m_undo.makeRoom();
    m_undo.push(std::move(record));
    trim();
    clearRedo();
    return true;
}

void CUndoMngrEx::clearAll() {
    clearUndo();
    clearRedo();
}

const CUndoData* CUndoMngrEx::runNewest(CUndoList& from, CUndoList& to, SPictureState& picture) {
    std::unique_ptr<CUndoData> record = from.pop();
    if (!record || !record->exchange(picture)) return nullptr;
    // A record that does not count must not push out the last command that is waiting to be redone.
    if (record->isCounted()) to.makeRoom();
    to.push(std::move(record));
    return to.peek();
}

} // namespace pictarelle
