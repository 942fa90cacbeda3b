/*
 * Cuts a channel to a rectangle and compresses it for a packet, and does the reverse when the
 * packet is replayed. Packing throws when memory runs out, while unpacking reports failure through
 * its result.
 */
#include "engine/events/packed_channel.h"

#include "engine/core/channel.h"
#include "engine/io/compressor.h"

#include <new>

namespace pictarelle {
namespace {

SPackedChannel packRect(const TChannel& channel, const SRect& rect) {
    // The copy also turns a top-down view into the stored row order.
    TChannel box(rect.size());
    if (!box.isValid()) throw std::bad_alloc();
    box.copyRectFrom(channel, {}, rect);
    return {rect.size(), compressToMemory(box.pixels())};
}

} // namespace

std::optional<TChannel> SPackedChannel::unpack() const {
    // The stored size comes from the log, so it is checked against the compressed length before
    // memory is allocated for it.
    if (size.isEmpty() || !canDecompressTo(compressed.size(), static_cast<size_t>(size.area()))) return std::nullopt;
    TChannel channel(size);
    if (!channel.isValid() || !decompress(compressed, channel.pixels())) return std::nullopt;
    return channel;
}

SPackedChannel packChannel(const TChannel& channel) {
    return channel.isValid() ? packRect(channel, channel.getBounds()) : SPackedChannel{};
}

bool SPackedCoverage::drawTo(TChannel& target) const {
    const std::optional<TChannel> channel = box.unpack();
    // On failure the target is left untouched.
    if (channel) channel->copyTo(target, topLeft);
    return channel.has_value();
}

SPackedCoverage packCoverage(const TChannel& coverage) {
    // A coverage of zeros alone has no bounds and gives the empty box.
    const std::optional<SEdges> bounds = coverage.nonZeroBounds();
    if (!bounds) return {};
    return {bounds->topLeft(), packRect(coverage, edgesToRect(*bounds))};
}

} // namespace pictarelle
