// An 8-bit image as packets carry it: tone tiles, pen tips and the coverage of fills, text and selections.
#pragma once

#include "engine/core/geometry.h"
#include "engine/events/packet.h"

namespace pictarelle {

class TChannel;

struct SPackedChannel {
    SSize size;
    Bytes compressed; // the rows bottom-up

    // None for damaged data, or without memory.
    std::optional<TChannel> unpack() const;
};

// Throws without memory.
SPackedChannel packChannel(const TChannel& channel);

enum class eTailLengthAt { First, Last };

// The three lengths that end the fixed part of a body, then the data. The packet stores the size before them.
void packedChannelTail(auto& io, SPackedChannel& channel, eTailLengthAt place) {
    auto rawLength = static_cast<uint32_t>(channel.size.area());
    auto compressedLength = static_cast<uint32_t>(channel.compressed.size());
    auto tailLength = static_cast<uint32_t>(paddedToEven(compressedLength));
    if (place == eTailLengthAt::First)
        io(tailLength, rawLength, compressedLength);
    else
        io(rawLength, compressedLength, tailLength);
    io.require(!channel.size.isEmpty() && rawLength == channel.size.area() && compressedLength <= tailLength);
    if (io.beginTail(tailLength)) io.bytes(channel.compressed, compressedLength);
}

// A coverage channel cut to the box of its non-zero bytes.
struct SPackedCoverage {
    SPoint topLeft;
    SPackedChannel box;

    // Replaces the box's bytes in the target, clipped. False when they cannot be unpacked.
    bool drawTo(TChannel& target) const;
};

// An empty coverage has an empty box, and a packet that holds one is not recorded. Throws without memory.
SPackedCoverage packCoverage(const TChannel& coverage);

void coverageTail(auto& io, SPackedCoverage& coverage) {
    io(coverage.topLeft, coverage.box.size);
    packedChannelTail(io, coverage.box, eTailLengthAt::First);
}

} // namespace pictarelle
