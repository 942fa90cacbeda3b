// A bare top-down image of bytes, in which undo keeps alpha values and pieces of channels.
#pragma once

#include "engine/core/channel.h"

namespace pictarelle {

struct SByteImage : CDibCore<uint8_t> {
    SByteImage() = default;
    // All zero, or not valid when there is no memory.
    explicit SByteImage(SSize size) { resize(size); }

    // False also for an empty size. The bytes stay when their number is unchanged.
    bool resize(SSize size) { return reshape(size, eRowOrder::TopDown) && isValid(); }
};

// The part of the rectangle that lies in the channel. Not valid when there is none, or no memory.
inline SByteImage byteImageFromChannel(const TChannel& channel, SRect rect) {
    if (!channel.clipRect(rect)) return {};
    SByteImage image(rect.size());
    image.copyRectFrom(channel, {}, rect);
    return image;
}

inline bool byteImageToChannel(const SByteImage& image, TChannel& channel, SPoint at) {
    return channel.copyFrom(image, at);
}

} // namespace pictarelle
