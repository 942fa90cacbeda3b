/*
 * Runs the steps of one record as a whole, backwards to undo and forwards to redo.
 */
#include "engine/document/undo/undo_data.h"

#include <new>

namespace pictarelle {
namespace {

bool tryExchange(IUndoStep& step, SPictureState& picture) {
    try {
        return step.exchange(picture);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

} // namespace

void CUndoData::addArea(const SRect& rect) {
    if (m_area)
        unionRects(*m_area, rect);
    else
        m_area = rect;
}

bool CUndoData::exchange(SPictureState& picture) {
    const size_t count = m_steps.size();
    // When three steps are undone, they run as 2, 1, 0. If 1 fails, 2 is exchanged again to put it
    // back, and m_undone stays as it was, so the record can be tried again.
    const auto step = [&](size_t turn) -> IUndoStep& { return *m_steps[m_undone ? turn : count - 1 - turn]; };
    for (size_t done = 0; done < count; ++done) {
        if (tryExchange(step(done), picture)) continue;
        while (done > 0) tryExchange(step(--done), picture);
        return false;
    }
    m_undone = !m_undone;
    return true;
}

int64_t CUndoData::undoRecordBytes() const {
    int64_t bytes = 0;
    for (const auto& step : m_steps) bytes += step->memoryBytes();
    return bytes;
}

} // namespace pictarelle
