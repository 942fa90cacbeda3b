#include "engine/document/undo/undo_mngr.h"

namespace pictarelle {

int64_t CUndoMngr::memoryBytes() const {
    int64_t bytes = 0;
    for (const auto* list : {&m_undo, &m_redo})
        for (const CPixelSnapshot& snapshot : *list) bytes += snapshot.memoryBytes();
    return bytes;
}

void CUndoMngr::clearAll() {
    m_undo.clear();
    m_redo.clear();
}

bool CUndoMngr::pushRect(const CBlockVMTC& image, const SRect& rect) {
    std::optional<CPixelSnapshot> snapshot = CPixelSnapshot::take(image, rect);
    if (!snapshot) return false;
    if (undoCount() == kLimit) m_undo.erase(m_undo.begin());
    m_undo.push_back(std::move(*snapshot));
    m_redo.clear();
    return true;
}

std::optional<SRect> CUndoMngr::undoRect(CBlockVMTC& image) {
    if (!canUndo()) return std::nullopt;
    m_redo.push_back(std::move(m_undo.back()));
    m_undo.pop_back();
    m_redo.back().exchange(image);
    return m_redo.back().area();
}

} // namespace pictarelle
