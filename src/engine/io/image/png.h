// The PNG codec, through libpng.
#pragma once

#include "engine/io/fields.h"
#include "engine/io/image/decoded_image.h"

namespace pictarelle {

// Reads every colour type and depth. Samples are taken as they stand: gamma and colour profiles are ignored.
std::optional<SDecodedImage> pngGetImage(ByteSpan file);
// What the header declares, read before any pixel is.
std::optional<SSize> pngImageSize(ByteSpan file);

// 8-bit RGB or RGBA. None for an empty image or when memory is short.
std::optional<Bytes> encodePng(const TMTC& image, int dpi, eAlpha alpha);

} // namespace pictarelle
