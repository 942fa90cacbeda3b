// The stored description of a pattern or tone, which tone sets and recordings share. Its name and its tile are stored
// beside it.
#pragma once

#include "engine/io/fields.h"
#include "engine/io/status.h"
#include "engine/paint/tone/tone_mngr.h"

namespace pictarelle {

struct SPatternRecord {
    static constexpr uint16_t kBitsPerPixel = 8;
    static constexpr uint32_t kAutoName = 0x1;
    static constexpr uint32_t kInverted = 0x2;
    static constexpr uint32_t kBitmap = 0x100;

    uint16_t bitsPerPixel = kBitsPerPixel;
    uint16_t kind = 0;
    uint16_t nameLength = 0;
    uint16_t level = 1;
    uint32_t flags = 0;
    int32_t scale = 100;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    int32_t width = 0;
    int32_t height = 0;
    // Zero for a bitmap pattern.
    uint32_t toneType = 0;
    float dpi = 0;
    float lines = 0;
    float percent = 0;
    float angle = 0;
    int32_t blur = 0;

    constexpr void fields(auto& io) {
        io(bitsPerPixel, kind, nameLength, level, flags, scale, offsetX, offsetY, width, height, SPadding{8});
        io(toneType, dpi, lines, percent, angle, blur, SPadding{8});
    }
};

// Everything but the name's length.
SPatternRecord describePattern(const CPatObj& pattern);

// Appends the item that a record, a name and a tile describe, and answers its index. ItemRejected for an empty tile,
// UnsupportedFormat for an unknown kind.
CResult<int> addStoredPattern(CToneMngr& list, const SPatternRecord& record, std::string name, TChannel tile);

} // namespace pictarelle
