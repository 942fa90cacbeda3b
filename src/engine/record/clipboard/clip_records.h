// What a copy puts on the clipboard: an image, and the two records that may stand beside it.
#pragma once

#include "engine/io/image/decoded_image.h"
#include "engine/record/files/layer_chunk.h"

#include <memory>

namespace pictarelle {

struct SClipImage {
    std::shared_ptr<const TMTC> pixels; // Never null.
    eAlpha alpha = eAlpha::Keep;        // With Drop, every pixel is opaque.
    // Of the layer that the image was copied from.
    std::optional<SLayerHead> layer = {};
    // The part of the canvas that a copied selection covered.
    std::optional<SRect> clipBox = {};
};

// What comes from another program may claim any size, so it is held to the largest picture before anything is
// allocated: no more pixels than its canvas, and no side longer than a layer's.
inline constexpr std::string_view kClipTooLargeWarning = "剪贴板中的图像太大了！\r像素数最多为 10000 x 10000";
bool isPastableSize(SSize size);

// Any program can write to the clipboard. The readers give nothing for a record that is cut short or describes no
// possible image.
Bytes writeClipLayerAttr(const SLayerHead& layer);
std::optional<SLayerHead> readClipLayerAttr(ByteSpan bytes);

Bytes writeClipBox(const SRect& box);
std::optional<SRect> readClipBox(ByteSpan bytes);

} // namespace pictarelle
