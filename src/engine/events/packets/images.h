// The packets that hold a whole colour image: pasted ones (group 12) and the textures of the floor filter (group 0).
#pragma once

#include "engine/events/layer_record.h"
#include "engine/events/packet.h"

#include <string>

namespace pictarelle {

class TMTC;

// Pixels that belong to someone else: the raster being recorded, or the raw packet being read.
struct SImageView {
    SImageView() = default;
    SImageView(const TMTC& raster);

    // Not valid without memory.
    TMTC toRaster() const;

    SSize size;
    ByteSpan pixels; // rows top-down, not compressed
};

struct SImageBody {
    int layer = 0;
    SImageView image;
    std::string name = {}; // empty for none
    std::optional<SLayerRecord> attributes = {};

    void fields(auto& io) {
        uint8_t bitsPerPixel = 32;
        bool hasAttributes = attributes.has_value();
        uint16_t nameLength = name.empty() ? 0 : storedTextLength(name);
        auto pixelLength = static_cast<uint32_t>(image.pixels.size());
        const auto partsLength = [&] {
            return (hasAttributes ? recordSize<SLayerRecord>() : 0) + nameLength + uint64_t{pixelLength};
        };
        auto length = static_cast<uint32_t>(partsLength());
        io(asInt16(layer), image.size, bitsPerPixel, hasAttributes, length, nameLength, pixelLength);
        io.require(bitsPerPixel == 32 && !image.size.isEmpty() && partsLength() <= length);
        io.require(pixelLength % 4 == 0 && pixelLength / 4 == image.size.area());
        if (!io.beginTail(length)) return;
        if (hasAttributes) io(attributes ? *attributes : attributes.emplace());
        io.text(name, nameLength);
        io.view(image.pixels, pixelLength);
    }
};

enum class ePasteOp : uint8_t {
    IntoLayer = 0,
    AsLayer = 1,
    NewPicture = 2, // into a layer that is first made the size of the image
};

struct SPasteImagePacket {
    static constexpr SPacketKind kKind{eEventGroup::Image, {0, 1, 2}};
    ePasteOp op = ePasteOp::IntoLayer;
    SImageBody body;
    void fields(auto& io) { body.fields(io); }
};

enum class eTextureOp : uint8_t { First = 128, Second = 129 };

// Held for the filter packet that follows.
struct STexturePacket {
    static constexpr SPacketKind kKind{eEventGroup::Setting, {128, 129}};
    eTextureOp op = eTextureOp::First;
    SImageBody body;
    void fields(auto& io) { body.fields(io); }
};

} // namespace pictarelle
