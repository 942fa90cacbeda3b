// Groups 32 to 38: the filters. The operation is the filter's code, and the group says how many parameters it has.
#pragma once

#include "engine/events/packet.h"

namespace pictarelle {

constexpr SPacketKind filterPacketKind(size_t wordCount) {
    switch (wordCount) {
    case 0: return {eEventGroup::FilterNoWords, {0, 1, 8, 9, 12, 13, 20, 52, 53, 56}};
    case 2: return {eEventGroup::FilterTwoWords, {2, 4, 10, 14, 18, 21, 22, 23, 26, 27, 32, 34, 49, 55, 58}};
    case 4: return {eEventGroup::FilterFourWords, {3, 17, 19, 24, 25, 33, 36, 48, 50, 57, 59, 61, 62}};
    default: return {eEventGroup::FilterSixWords, {16, 35, 37, 38, 60}};
    }
}

// What the words mean is up to the filter.
template <size_t WordCount> struct SFilterPacket {
    static_assert(WordCount % 2 == 0 && WordCount <= 6);
    static constexpr SPacketKind kKind = filterPacketKind(WordCount);
    uint8_t op = 0;
    int layer = 0;
    int mask = 0;
    std::array<uint32_t, WordCount> words{};
    void fields(auto& io) { io(asInt16(layer), asInt16(mask), words); }
};

// A filter whose parameters include a list of equal records, or one long record.
struct SFilterBlockPacket {
    static constexpr SPacketKind kKind{eEventGroup::FilterBlock, {39, 40, 51, 54}};
    uint8_t op = 0;
    int layer = 0;
    int mask = 0;
    int count = 0;
    int elementSize = 0;
    std::array<uint32_t, 8> words{};
    Bytes data; // count times elementSize bytes, at most 65535
    void fields(auto& io) {
        io.require(data.size() <= UINT16_MAX);
        auto length = static_cast<uint16_t>(data.size());
        io(asInt16(layer), asInt16(mask), length, asUint16(count), asUint16(elementSize), SPadding{8}, words);
        io.require(length == int64_t{count} * elementSize);
        if (io.beginTail(length)) io.bytes(data, length);
    }
};

} // namespace pictarelle
