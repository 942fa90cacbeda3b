// What every packet type of the event log is made of. A type names the headers it is stored under and lists its fields
// once; writing, reading and measuring all come from that list:
//
//     struct SMoveLayerPacket {
//         static constexpr SPacketKind kKind{eEventGroup::Layer, {4}};
//         int layer = 0;
//         int position = 0;
//         void fields(auto& io) { io(asInt16(layer), asInt16(position)); }
//     };
//
// A type that serves several operations has a member `op`, one that serves several groups a member `group`. Besides
// the call above, `io` offers what CPacketWriter and CPacketReader have in common (packet_codec.h).
#pragma once

#include "engine/io/fields.h"

#include <initializer_list>
#include <string_view>

namespace pictarelle {

enum class eEventGroup : uint8_t {
    Setting = 0,
    Data = 1,
    Paper = 2,
    Layer = 4,
    LayerTree = 5,
    Fill = 6,
    Mask = 10,
    Image = 12,
    MaskResult = 13,
    // A stroke begins with the group of its stroke version; lines and shapes have a group of their own.
    StrokeV0 = 16,
    StrokePoints = 17,
    StrokeEnd = 18,
    ShapeStrokeV0 = 20,
    StrokeV1 = 21,
    ShapeStrokeV1 = 22,
    StrokeV2 = 23,
    ShapeStrokeV2 = 24,
    FilterNoWords = 32,
    FilterTwoWords = 33,
    FilterFourWords = 34,
    FilterSixWords = 35,
    FilterBlock = 38,
    MethodStroke = 48,
    MethodShapeStroke = 49,
};

inline constexpr size_t kPacketHeaderSize = 2;

struct SPacketHeader {
    eEventGroup group = eEventGroup::Setting;
    uint8_t op = 0;

    bool operator==(const SPacketHeader&) const = default;
    void fields(auto& io) { io(group, op); }
};

// The headers that one packet type is stored under.
struct SPacketKind {
    constexpr SPacketKind(std::initializer_list<eEventGroup> groupList, std::initializer_list<uint8_t> opList)
        : first{*groupList.begin(), *opList.begin()} {
        for (const eEventGroup group : groupList) groups[static_cast<uint8_t>(group)] = true;
        for (const uint8_t op : opList) ops[op] = true;
    }
    constexpr SPacketKind(eEventGroup group, std::initializer_list<uint8_t> opList)
        : SPacketKind(std::initializer_list<eEventGroup>{group}, opList) {}

    static constexpr SPacketKind opsUpTo(std::initializer_list<eEventGroup> groupList, uint8_t lastOp) {
        SPacketKind kind(groupList, {0});
        for (size_t op = 0; op <= lastOp; ++op) kind.ops[op] = true;
        return kind;
    }

    constexpr bool covers(SPacketHeader header) const {
        return groups[static_cast<uint8_t>(header.group)] && ops[header.op];
    }

    SPacketHeader first;
    std::array<bool, 256> groups{};
    std::array<bool, 256> ops{};
};

template <class Packet> constexpr SPacketHeader headerOf(const Packet& packet) {
    SPacketHeader header = Packet::kKind.first;
    if constexpr (requires { packet.group; }) header.group = packet.group;
    if constexpr (requires { packet.op; }) header.op = static_cast<uint8_t>(packet.op);
    return header;
}

// A packet as it lies in the log.
struct SRawPacket {
    SPacketHeader header;
    Bytes body; // with its tail

    size_t storedSize() const { return kPacketHeaderSize + body.size(); }
};

template <class T> constexpr auto asByte(T& value) {
    return storedAs<uint8_t>(value);
}

template <class T> constexpr auto asInt16(T& value) {
    return storedAs<int16_t>(value);
}

template <class T> constexpr auto asUint16(T& value) {
    return storedAs<uint16_t>(value);
}

template <class T> constexpr auto asInt32(T& value) {
    return storedAs<int32_t>(value);
}

// Switches stored as the bits of one number, from bit 0 upwards. A null entry is a bit that is not used.
template <class Stored> struct SFlagBits {
    std::array<bool*, 8> flags;

    void fields(auto& io) {
        Stored before = 0;
        for (size_t bit = 0; bit < flags.size(); ++bit)
            if (flags[bit] && *flags[bit]) before = static_cast<Stored>(before | 1U << bit);
        Stored stored = before;
        io(stored);
        if (stored == before) return;
        for (size_t bit = 0; bit < flags.size(); ++bit)
            if (flags[bit]) *flags[bit] = (stored >> bit & 1) != 0;
    }
};

template <class Stored, class... Flags> SFlagBits<Stored> asFlags(Flags... flags) {
    return {{flags...}};
}

// The blue, green and red bytes of a colour. It is read back with alpha 0.
struct SColorBytes {
    uint32_t& color;

    void fields(auto& io) {
        std::array<uint8_t, 3> bytes{static_cast<uint8_t>(color), static_cast<uint8_t>(color >> 8),
                                     static_cast<uint8_t>(color >> 16)};
        io(bytes);
        const auto stored = static_cast<uint32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16);
        if (stored != (color & 0xFFFFFF)) color = stored;
    }
};

constexpr uint64_t paddedToEven(uint64_t size) {
    return size + size % 2;
}

// The bytes that a text takes with its NUL and its padding to an even length. A text too long for a 16-bit length is
// cut between two characters.
uint16_t storedTextLength(std::string_view text);

// A 16-bit length that ends the fixed part of a body, and the text as the tail.
void textTail(auto& io, auto& text) {
    uint16_t length = storedTextLength(text);
    io(length);
    if (io.beginTail(length)) io.text(text, length);
}

// The most records that a tail of itemsTail holds.
inline constexpr size_t kMostTailItems = UINT16_MAX;

// A 16-bit count that ends the fixed part of a body, and that many records as the tail.
template <class Item> void itemsTail(auto& io, std::vector<Item>& items) {
    io.require(items.size() <= kMostTailItems);
    auto count = static_cast<uint16_t>(items.size());
    io(count);
    if (io.beginTail(count * recordSize<Item>())) io.items(items, count);
}

} // namespace pictarelle
