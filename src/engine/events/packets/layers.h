// Groups 4 and 5: the commands that work on one layer, and those that work on the layer tree. Layers and masks are
// named by their index.
#pragma once

#include "engine/core/blend/blend_mode.h"
#include "engine/core/geometry.h"
#include "engine/events/packet.h"

#include <string>

namespace pictarelle {

// A command that needs nothing but its layer.
template <uint8_t Op> struct SLayerOnlyPacket {
    // The operation is part of the type. A raw packet with the operation of SClearLayerPacket
    // therefore never decodes as an SDeleteLayerPacket, although the two bodies look the same.
    static constexpr SPacketKind kKind{eEventGroup::Layer, {Op}};
    int layer = 0;
    // The same list serves writing, reading and measuring, with `io` as the writer or the reader.
    // Its order, widths and padding are the stored format, so a change to any of them shifts the
    // fields behind it and bytes stored earlier would be misread.
    void fields(auto& io) { io(asInt16(layer), SPadding{2}); }
};

using SDeleteLayerPacket = SLayerOnlyPacket<1>;
using SClearLayerPacket = SLayerOnlyPacket<2>;
using SDuplicateLayerPacket = SLayerOnlyPacket<3>;
using SMergeDownPacket = SLayerOnlyPacket<5>;
using SCropLayerPacket = SLayerOnlyPacket<8>;
using SInvertLayerAlphaPacket = SLayerOnlyPacket<25>;

// An enum read from stored bytes can hold a number that has no enumerator. Modes count from 0, so
// kBlendModeCount itself is the first one refused.
constexpr bool isKnownBlendMode(eBlendMode mode) {
    return static_cast<int>(mode) < kBlendModeCount;
}

struct SInsertLayerPacket {
    static constexpr SPacketKind kKind{eEventGroup::Layer, {0}};
    int layer = 0;
    SSize size;
    eBlendMode mode = eBlendMode::Normal;
    uint8_t opacity = 255;
    bool visible = true;
    void fields(auto& io) {
        io(asInt16(layer), size, mode, opacity, asFlags<uint16_t>(&visible));
        // Has to come after the io call, because in reading `mode` holds only its default until
        // then. In writing, a failed check makes finish return nothing instead of a packet.
        io.require(isKnownBlendMode(mode));
    }
};

struct SInsertLayerExPacket {
    static constexpr SPacketKind kKind{eEventGroup::Layer, {11}};
    int layer = 0;
    SSize size;
    eBlendMode mode = eBlendMode::Normal;
    uint8_t opacity = 255;
    bool visible = true;
    uint32_t color = 0; // with its alpha
    std::string name;   // empty for the default one
    void fields(auto& io) {
        io(asInt16(layer), size, SPadding{8}, mode, opacity, asFlags<uint16_t>(&visible), color, SPadding{14});
        io.require(isKnownBlendMode(mode));
        // The name has no fixed length, so it goes behind all the fixed fields. Anything added to
        // this packet belongs in the io call above, not after this line.
        textTail(io, name);
    }
};

struct SMoveLayerPacket {
    static constexpr SPacketKind kKind{eEventGroup::Layer, {4}};
    int layer = 0;
    int position = 0;
    void fields(auto& io) { io(asInt16(layer), asInt16(position)); }
};

struct SOffsetLayerPacket {
    static constexpr SPacketKind kKind{eEventGroup::Layer, {6}};
    int layer = 0;
    SPoint vector;
    void fields(auto& io) { io(asInt16(layer), SPadding{2}, vector); }
};

// A move for which the layer's image has to grow.
struct SOffsetLayerGrowPacket {
    static constexpr SPacketKind kKind{eEventGroup::Layer, {7}};
    int layer = 0;
    SPoint vector;
    bool growsX = false;
    bool growsY = false;
    bool copyAttributes = false;
    // The stored order is not the order of the members: `vector` is declared second but stored
    // last. The two growth flags share one byte, while copyAttributes is a field of its own.
    void fields(auto& io) { io(asInt16(layer), asFlags<uint8_t>(&growsX, &growsY), copyAttributes, vector); }
};

struct SClearSelectionPacket {
    static constexpr SPacketKind kKind{eEventGroup::Layer, {9}};
    int layer = 0;
    int mask = 0;
    void fields(auto& io) { io(asInt16(layer), asInt16(mask)); }
};

struct SMergeDownExPacket {
    static constexpr SPacketKind kKind{eEventGroup::Layer, {10}};
    int layer = 0;
    uint32_t mergeKind = 0;
    void fields(auto& io) { io(asInt16(layer), SPadding{2}, mergeKind, SPadding{4}); }
};

struct SOffsetLayerAndMaskPacket {
    static constexpr SPacketKind kKind{eEventGroup::Layer, {12}};
    int layer = 0;
    int mask = 0;
    SPoint vector;
    void fields(auto& io) { io(asInt16(layer), asInt16(mask), vector, SPadding{8}); }
};

struct SOffsetLayerAndMaskGrowPacket {
    static constexpr SPacketKind kKind{eEventGroup::Layer, {13}};
    int layer = 0;
    int mask = 0;
    SPoint vector;
    bool growsX = false;
    bool growsY = false;
    void fields(auto& io) {
        // The flags take 16 bits here, against 8 in SOffsetLayerGrowPacket, and they follow the
        // vector instead of preceding it.
        io(asInt16(layer), asInt16(mask), vector, asFlags<uint16_t>(&growsX, &growsY), SPadding{6});
    }
};

// Which of the attributes is the one that changes.
enum class eLayerAttrOp : uint8_t { BlendMode = 16, Opacity = 17, Visible = 18, LockAlpha = 20, Dissolve = 21 };

// The layer's attributes as they are after the change.
struct SLayerAttrPacket {
    static constexpr SPacketKind kKind{eEventGroup::Layer, {16, 17, 18, 20, 21}};
    // Not in the field list, because it travels in the packet's header. decodePacket checks the
    // header against kKind and blankPacket fills this in before fields runs, so the list can
    // already depend on it. The other packets with an `op` work the same way.
    eLayerAttrOp op = eLayerAttrOp::BlendMode;
    int layer = 0;
    eBlendMode mode = eBlendMode::Normal;
    uint8_t opacity = 255;
    bool visible = true;
    bool lockAlpha = false;
    bool dissolve = false;
    // These two are stored only with eLayerAttrOp::Dissolve.
    uint8_t dissolveDensity = 255;
    uint32_t dissolveSeed = 0;
    void fields(auto& io) {
        // All the attributes are stored, whichever one changes. The null entries keep the places
        // of flags that have no member here, so that `dissolve` stays the fifth one.
        io(asInt16(layer), mode, opacity, asFlags<uint16_t>(&visible, &lockAlpha, nullptr, nullptr, &dissolve));
        io.require(isKnownBlendMode(mode));
        // Makes the fixed part longer for this one operation. For the others nothing more is
        // written or read, and a decoded packet keeps the defaults: density 255 and seed 0.
        if (op == eLayerAttrOp::Dissolve) io(dissolveDensity, SPadding{1}, dissolveSeed, SPadding{6});
    }
};

struct SRenameLayerPacket {
    static constexpr SPacketKind kKind{eEventGroup::Layer, {19}};
    int layer = 0;
    std::string name;
    void fields(auto& io) {
        io(asInt16(layer));
        textTail(io, name);
    }
};

struct SSetLayerAlphaPacket {
    static constexpr SPacketKind kKind{eEventGroup::Layer, {24}};
    int layer = 0;
    uint8_t alpha = 0;
    // The value is a single byte, but it takes a 16-bit field.
    void fields(auto& io) { io(asInt16(layer), asInt16(alpha)); }
};

enum class eTransformLayerOp : uint8_t { FlipHorizontal = 32, FlipVertical = 33, Rotate180 = 34, InvertColors = 35 };

struct STransformLayerPacket {
    static constexpr SPacketKind kKind{eEventGroup::Layer, {32, 33, 34, 35}};
    eTransformLayerOp op = eTransformLayerOp::FlipHorizontal;
    int layer = 0;
    void fields(auto& io) { io(asInt16(layer), SPadding{2}); }
};

enum class eRotateLayer90Op : uint8_t { Clockwise = 36, Anticlockwise = 37 };

struct SRotateLayer90Packet {
    static constexpr SPacketKind kKind{eEventGroup::Layer, {36, 37}};
    eRotateLayer90Op op = eRotateLayer90Op::Clockwise;
    int layer = 0;
    void fields(auto& io) { io(asInt16(layer), SPadding{2}); }
};

struct SRotateLayerPacket {
    static constexpr SPacketKind kKind{eEventGroup::Layer, {38}};
    int layer = 0;
    float degrees = 0;
    void fields(auto& io) { io(asInt16(layer), SPadding{2}, degrees, SPadding{4}); }
};

struct SScaleLayerPacket {
    static constexpr SPacketKind kKind{eEventGroup::Layer, {39}};
    int layer = 0;
    SSize size;
    void fields(auto& io) { io(asInt16(layer), SPadding{2}, size); }
};

enum class eTransformSelectionOp : uint8_t {
    FlipHorizontal = 48,
    FlipVertical = 49,
    Rotate180 = 50,
    InvertColors = 51
};

struct STransformSelectionPacket {
    static constexpr SPacketKind kKind{eEventGroup::Layer, {48, 49, 50, 51}};
    eTransformSelectionOp op = eTransformSelectionOp::FlipHorizontal;
    int layer = 0;
    int mask = 0;
    bool setAlpha = false;
    // The flag fills a 32-bit field, so it is widened here and not passed as a bool.
    void fields(auto& io) { io(asInt16(layer), asInt16(mask), asInt32(setAlpha), SPadding{4}); }
};

enum class eLayerDepthOp : uint8_t { Deeper = 0, Shallower = 1 };

struct SLayerDepthPacket {
    static constexpr SPacketKind kKind{eEventGroup::LayerTree, {0, 1}};
    eLayerDepthOp op = eLayerDepthOp::Deeper;
    int layer = 0;
    // The depth of every layer of the picture.
    Bytes depthsBefore;
    Bytes depthsAfter;
    void fields(auto& io) {
        // The cast drops the high bits of a list with more than 65535 entries, yet such a packet
        // is not written wrongly. With 65536 entries `count` and `length` become 0, but the writer
        // still puts out both whole arrays, and finish returns nothing because more was written
        // than announced.
        auto count = static_cast<uint16_t>(depthsBefore.size());
        // These are variables and not constants in the call, because reading stores into them.
        uint8_t valueBytes = 1;
        uint8_t arrays = 2;
        uint32_t length = 2U * count;
        io(asInt16(layer), count, SPadding{2}, valueBytes, arrays, SPadding{4}, length, SPadding{8});
        // For 5 layers the length is 10, one byte for each layer in each array. In reading, this
        // refuses a length that contradicts the count. The two lists are still empty then, so
        // comparing their sizes matters only in writing, where it refuses lists of unequal length.
        io.require(length == 2U * count && depthsAfter.size() == depthsBefore.size());
        // Past this point a reader knows that exactly `length` bytes remain, so both arrays can be
        // taken without further checks.
        if (!io.beginTail(length)) return;
        io.bytes(depthsBefore, count);
        io.bytes(depthsAfter, count);
    }
};

// In the packets below, `layer` is the head of a group and `groupSize` counts the head too.
struct SDeleteGroupHeadPacket {
    static constexpr SPacketKind kKind{eEventGroup::LayerTree, {8}};
    int layer = 0;
    void fields(auto& io) { io(asInt16(layer), SPadding{10}); }
};

enum class eOffsetGroupOp : uint8_t { Group = 9, GroupAndMask = 10 };

struct SOffsetGroupPacket {
    static constexpr SPacketKind kKind{eEventGroup::LayerTree, {9, 10}};
    eOffsetGroupOp op = eOffsetGroupOp::Group;
    int layer = 0;
    // The default lies below any index, which is why the field has to be a signed one.
    int mask = -1;
    SPoint vector;
    int groupSize = 0;
    int listCount = 0; // the picture's layers, or its masks when one moves along
    // The two counts are stored in the reverse of the order in which they are declared. Both are
    // plain 32-bit integers, so swapping them would go unnoticed by the compiler.
    void fields(auto& io) { io(asInt16(layer), asInt16(mask), vector, listCount, groupSize); }
};

struct SMoveGroupPacket {
    static constexpr SPacketKind kKind{eEventGroup::LayerTree, {11}};
    int layer = 0;
    int position = 0;
    int groupSize = 0;
    void fields(auto& io) { io(asInt16(layer), asInt16(position), SPadding{4}, groupSize); }
};

struct SMergeGroupPacket {
    static constexpr SPacketKind kKind{eEventGroup::LayerTree, {12}};
    int layer = 0;
    // A head with two layers in its group gives 3.
    int groupSize = 0;
    int depth = 0;
    int layerCount = 0;
    // Here too the order differs from the members: groupSize is declared before the depth and the
    // layer count but stored after them.
    void fields(auto& io) { io(asInt16(layer), asInt16(depth), layerCount, groupSize); }
};

struct SDeleteGroupPacket {
    static constexpr SPacketKind kKind{eEventGroup::LayerTree, {13}};
    int layer = 0;
    int groupSize = 0;
    void fields(auto& io) { io(asInt16(layer), SPadding{6}, groupSize); }
};

struct SSetGroupVisiblePacket {
    static constexpr SPacketKind kKind{eEventGroup::LayerTree, {16}};
    int layer = 0;
    int groupSize = 0;
    bool visible = false;
    // The flag sits in the 16 bits after the layer, where SMoveGroupPacket has its position.
    void fields(auto& io) { io(asInt16(layer), asInt16(visible), SPadding{4}, groupSize); }
};

} // namespace pictarelle
