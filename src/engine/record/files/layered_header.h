// The chunk that a picture file begins with.
#pragma once

#include "engine/core/geometry.h"
#include "engine/io/chunk.h"

namespace pictarelle {

constexpr uint32_t kLayeredHeaderTag = chunkTag("PPIM");

struct SLayeredHeader {
    static constexpr uint32_t kFileVersion = 1;

    static constexpr uint32_t kLayers = 0x1;
    static constexpr uint32_t kMasks = 0x2;
    static constexpr uint32_t kThumbnail = 0x4;
    static constexpr uint32_t kEvents = 0x8;
    static constexpr uint32_t kAntsVisible = 0x10;
    static constexpr uint32_t kMaskActive = 0x20;
    static constexpr uint32_t kTransparent = 0x40;
    static constexpr uint32_t kChecker = 0x80;
    static constexpr uint32_t kLayerNameCounter = 0x100;
    static constexpr uint32_t kMaskNameCounter = 0x200;

    // All zero for a list that is not stored.
    struct SList {
        int current = 0;
        int count = 0;
        int nameCounter = 0;
    };

    SSize canvasSize;
    uint32_t fileVersion = kFileVersion;
    uint16_t generation = 4; // of the program that wrote the file
    uint16_t revision = 3;
    uint32_t flags = 0;
    uint32_t paperColor = 0;
    int dpi = 0;
    SList layers;
    SList masks;

    bool has(uint32_t flag) const { return (flags & flag) != 0; }

    void fields(auto& io) {
        const auto word = [](int& value) { return storedAs<uint16_t>(value); };
        io(canvasSize, fileVersion, generation, revision, flags, paperColor, word(layers.current), word(masks.current));
        io(word(dpi), SPadding{2}, word(layers.count), word(layers.nameCounter), word(masks.count));
        io(word(masks.nameCounter), SPadding{8});
    }
};

// ImageTooLarge for any size that a canvas cannot have.
CResult<SLayeredHeader> readLayeredHeader(CByteReader& in);

} // namespace pictarelle
