/*
 * Keeps pixel snapshots in an undo list and a redo list, and passes a record from one to the other
 * as it is run. pushRect saves the pixels as they are at that moment, so it has to be called
 * before the area is changed. Running a record swaps its blocks with the image, which must
 * therefore be the one the snapshots were taken from.
 */
#include "engine/document/undo/undo_mngr.h"

#include <algorithm>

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

bool CUndoMngr::assign(const CUndoMngr& other) {
    CUndoMngr copy(other);
    // A snapshot that found no memory comes out without blocks.
    const auto complete = [](const std::vector<CPixelSnapshot>& copies, const std::vector<CPixelSnapshot>& originals) {
        // The lists match only if they pair up with equal areas, so one snapshot without its
        // blocks fails the whole copy.
        return std::ranges::equal(copies, originals, {}, &CPixelSnapshot::area, &CPixelSnapshot::area);
    };
    if (!complete(copy.m_undo, other.m_undo) || !complete(copy.m_redo, other.m_redo)) {
        clearAll();
        return false;
    }
    *this = std::move(copy);
    return true;
}

bool CUndoMngr::pushRect(const CBlockVMTC& image, const SRect& rect) {
    std::optional<CPixelSnapshot> snapshot = CPixelSnapshot::take(image, rect);
    if (!snapshot) return false;
    // The oldest record goes only once the new snapshot exists, so a failed push leaves both lists
    // as they were.
    if (undoCount() == kLimit) m_undo.erase(m_undo.begin());
    m_undo.push_back(std::move(*snapshot));
    m_redo.clear();
    return true;
}

std::optional<SRect> CUndoMngr::undoRect(CBlockVMTC& image) {
    return runNewest(m_undo, m_redo, image);
}

std::optional<SRect> CUndoMngr::redoRect(CBlockVMTC& image) {
    return runNewest(m_redo, m_undo, image);
}

// A snapshot trades its blocks with the image, and so becomes the record that takes the step back.
std::optional<SRect> CUndoMngr::runNewest(std::vector<CPixelSnapshot>& from, std::vector<CPixelSnapshot>& to,
                                          CBlockVMTC& image) {
    if (from.empty()) return std::nullopt;
    to.push_back(std::move(from.back()));
    from.pop_back();
    to.back().exchange(image);
    return to.back().area();
}

} // namespace pictarelle
