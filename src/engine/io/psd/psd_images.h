// The two flat images in a PSD file: the merged image and the thumbnail.
#pragma once

#include "engine/io/fields.h"
#include "engine/io/image/decoded_image.h"

namespace pictarelle {

struct SPsdPreview {
    TMTC pixels;
    SSize canvasSize;
};

// Always opaque.
std::optional<SDecodedImage> psdGetComposite(ByteSpan file);
std::optional<SPsdPreview> psdGetPreview(ByteSpan file);

} // namespace pictarelle
