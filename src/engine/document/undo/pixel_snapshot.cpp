#include "engine/document/undo/pixel_snapshot.h"

namespace pictarelle {

std::optional<CPixelSnapshot> CPixelSnapshot::take(const CBlockVMTC& image, SRect rect) {
    if (!image.clipRect(rect)) return CPixelSnapshot(CBlockVMTC());
    rect = alignRectToBlocks(rect);
    // The caller reports a failure in its own words.
    const COutOfMemorySink quiet([](std::string_view) {});
    CBlockVMTC blocks(rect.size());
    if (!blocks.isValid() || !blocks.copyBlockRect(image, {}, rect)) return std::nullopt;
    return CPixelSnapshot(std::move(blocks), rect.topLeft());
}

} // namespace pictarelle
