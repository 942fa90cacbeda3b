// The 8-bit raster of masks, selections, glyphs and coverage. Dabs, spans and polygons on it are in drawing/.
#pragma once

#include "engine/core/dib_core.h"
#include "engine/core/pixel.h"

#include <optional>

namespace pictarelle {

// Its rows lie bottom-up in memory, and go into files and events as they lie.
class TChannel : public CDibCore<uint8_t> {
public:
    TChannel() = default;
    // All zero, or not valid when there is no memory.
    explicit TChannel(SSize size) { resize(size); }
    TChannel(int width, int height) : TChannel(SSize{width, height}) {}
    // A view of someone else's bytes. Unlike a channel's own, these lie top-down.
    TChannel(uint8_t* bytes, SSize size) : CDibCore(bytes, size) {}

    // Every byte is zero afterwards, also when the size is unchanged.
    bool resize(SSize size);
    bool resize(int width, int height) { return resize({width, height}); }

    // False, and nothing changes, outside the channel.
    bool blendPixel(int x, int y, uint8_t value, int coverage) {
        if (!contains(x, y)) return false;
        blendByteInPlace(*pixelAddress(x, y), value, static_cast<uint8_t>(coverage));
        return true;
    }
    bool blendPixelTable(int x, int y, uint8_t value, int coverage) {
        if (!contains(x, y)) return false;
        blendByteByTable(*pixelAddress(x, y), value, static_cast<uint8_t>(coverage));
        return true;
    }

    void fill(uint8_t value) { std::ranges::fill(pixels(), value); }

    bool copyTo(TChannel& destination, SPoint at = {}) const { return destination.copyFrom(*this, at); }
    bool copyRectTo(TChannel& destination, SPoint at, const SRect& sourceRect) const {
        return destination.copyRectFrom(*this, at, sourceRect);
    }

    // plot(byte here, source byte).
    template <class Plot>
    bool combineRectFrom(const TChannel& source, SPoint at, const SRect& sourceRect, Plot&& plot) {
        return forEachPixelFrom(source, at, sourceRect, plot);
    }

    // plot(byte, value).
    template <class Plot> bool forEachInRect(const SRect& rect, uint8_t value, Plot&& plot) {
        return forEachRow(rect, [&](std::span<uint8_t> bytes) {
            for (uint8_t& byte : bytes) plot(byte, value);
        });
    }

    // Nothing when every byte is zero.
    std::optional<SEdges> nonZeroBounds() const;
};

// Calls visit(byte, onEdge) for every byte that is not zero. A byte is on the edge when it lies on the channel's border
// or one of its four neighbours is zero.
template <class Visit> void visitChannelEdges(TChannel& channel, Visit&& visit) {
    for (int y = 0; y < channel.height(); ++y) {
        const std::span<uint8_t> bytes = channel.row(y);
        const bool borderRow = y == 0 || y == channel.height() - 1;
        for (int x = 0; x < channel.width(); ++x) {
            if (bytes[x] == 0) continue;
            const bool onEdge = borderRow || x == 0 || x == channel.width() - 1 || bytes[x - 1] == 0 ||
                                bytes[x + 1] == 0 || channel.getPixel(x, y - 1) == 0 || channel.getPixel(x, y + 1) == 0;
            visit(bytes[x], onEdge);
        }
    }
}

constexpr void markInteriorByte(uint8_t& byte, bool onEdge) {
    if (!onEdge) byte = 255;
}

// The shape becomes `inside`, and the zero bytes around it, diagonal neighbours included, become `border`.
void markChannelOutline(TChannel& channel, uint8_t inside, uint8_t border);

} // namespace pictarelle
