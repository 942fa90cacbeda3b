// The stored description of a layer. Picture files, the clipboard and pasted-image packets share it; the name is stored
// beside it.
#pragma once

#include "engine/core/geometry.h"
#include "engine/io/fields.h"

namespace pictarelle {

// Nothing here is checked on reading.
struct SLayerRecord {
    static constexpr uint16_t kVisible = 0x1;
    static constexpr uint16_t kLockAlpha = 0x2;
    static constexpr uint16_t kHasDissolveFields = 0x10;
    static constexpr uint16_t kDissolve = 0x20;
    static constexpr uint16_t kFromClipboard = 0x40;

    int number = 0;
    uint16_t flags = 0;
    uint8_t blendMode = 0;
    uint8_t opacity = 0;
    SSize blockSize;
    SSize blockGrid; // columns and rows
    SSize imageSize;
    SPoint offset;
    SSize canvasSize;
    uint32_t fillColor = 0;
    uint16_t nameLength = 0; // with the NUL
    uint16_t level = 0;      // 1 for a blend mode beyond the first four
    uint8_t dissolveDensity = 0;
    uint8_t depth = 0;
    uint32_t dissolveSeed = 0;

    bool has(uint16_t flag) const { return (flags & flag) != 0; }

    bool operator==(const SLayerRecord&) const = default;
    void fields(auto& io) {
        io(number, flags, blendMode, opacity, blockSize, blockGrid, imageSize, offset, canvasSize, fillColor);
        io(nameLength, level, dissolveDensity, depth, SPadding{2}, dissolveSeed, SPadding{8});
    }
};

} // namespace pictarelle
