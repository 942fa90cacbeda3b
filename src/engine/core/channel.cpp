/*
 * Allocates byte rasters, finds the bounds of their non-zero bytes and outlines shapes in them.
 * The outline is built from two one-dimensional passes, along rows and then along columns, whose
 * order of work gives the diagonal neighbours.
 */
#include "engine/core/channel.h"

namespace pictarelle {
namespace {

// Marks the zero bytes that have a non-zero neighbour along one row or column, as it was before any was marked.
void markRunEnds(uint8_t* first, ptrdiff_t step, int count, uint8_t border) {
    // Remembers the byte before marking, so a fresh mark does not spread: 0 0 5 0 0 becomes 0 b 5
    // b 0.
    bool previousSet = false;
    for (int i = 0; i < count; ++i) {
        uint8_t& byte = first[i * step];
        const bool set = byte != 0;
        if (!set && (previousSet || (i + 1 < count && first[(i + 1) * step] != 0))) byte = border;
        previousSet = set;
    }
}

} // namespace

bool TChannel::resize(SSize size) {
    if (isView()) return false;
    // Reshaping alone would keep the bytes when their number is unchanged. The old content is lost
    // even if the allocation then fails.
    clear();
    if (reshape(size, eRowOrder::BottomUp)) return true;
    debugOutput("TChannel::Resize: caught an exception!\n");
    return false;
}

std::optional<SEdges> TChannel::nonZeroBounds() const {
    const auto isSet = [](uint8_t byte) { return byte != 0; };
    std::optional<SEdges> bounds;
    for (int y = 0; y < height(); ++y) {
        const std::span<const uint8_t> bytes = row(y);
        const auto first = std::find_if(bytes.begin(), bytes.end(), isSet);
        if (first == bytes.end()) continue;
        // The base of the reverse iterator is one past the last set byte, which is the exclusive
        // right edge.
        const auto end = std::find_if(bytes.rbegin(), bytes.rend(), isSet).base();
        const SEdges run{static_cast<int>(first - bytes.begin()), y, static_cast<int>(end - bytes.begin()), y + 1};
        if (bounds)
            unionEdges(*bounds, run);
        else
            bounds = run;
    }
    return bounds;
}

void markChannelOutline(TChannel& channel, uint8_t inside, uint8_t border) {
    for (uint8_t& byte : channel.pixels()) byte = byte != 0 ? inside : 0;
    for (int y = 0; y < channel.height(); ++y) markRunEnds(channel.pixelAddress(0, y), 1, channel.width(), border);
    // Marks from the row pass count as set here, provided that `border` is not zero, and so the
    // columns beside a shape mark its diagonal neighbours.
    for (int x = 0; x < channel.width(); ++x)
        markRunEnds(channel.pixelAddress(x, 0), channel.rowStep(), channel.height(), border);
}

} // namespace pictarelle
