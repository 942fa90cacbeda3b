// The pixel history that each layer keeps for itself while an older event stream plays. Such streams never redo.
#pragma once

#include "engine/document/undo/pixel_snapshot.h"

#include <vector>

namespace pictarelle {

class CUndoMngr {
public:
    static constexpr int kLimit = 8;

    bool canUndo() const { return !m_undo.empty(); }
    bool canRedo() const { return !m_redo.empty(); }
    int undoCount() const { return static_cast<int>(m_undo.size()); }
    int64_t memoryBytes() const;
    void clearAll();
    // Becomes a copy of the other, or, when memory is short, empty and false.
    bool assign(const CUndoMngr& other);

    // False when memory is short.
    bool pushRect(const CBlockVMTC& image, const SRect& rect);
    // The area that was restored, if there was a record.
    std::optional<SRect> undoRect(CBlockVMTC& image);
    std::optional<SRect> redoRect(CBlockVMTC& image);

private:
    static std::optional<SRect> runNewest(std::vector<CPixelSnapshot>& from, std::vector<CPixelSnapshot>& to,
                                          CBlockVMTC& image);

    // The newest last.
    std::vector<CPixelSnapshot> m_undo;
    std::vector<CPixelSnapshot> m_redo;
};

} // namespace pictarelle
