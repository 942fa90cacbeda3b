// The PNG codec: reading through libpng, writing on several threads.
#pragma once

#include "engine/io/fields.h"
#include "engine/io/image/decoded_image.h"

#include <functional>

namespace pictarelle {

// Reads every colour type and depth. Samples are taken as they stand: gamma and colour profiles are ignored.
std::optional<SDecodedImage> pngGetImage(ByteSpan file, const TReadProgress& progress = {});
// What the header declares, read before any pixel is.
std::optional<SSize> pngImageSize(ByteSpan file);

// 8-bit RGB or RGBA, the same bytes for any number of threads. None for an empty image or when memory is short.
// `progress` is told on the calling thread of each batch of rows as it is done, with their number.
std::optional<Bytes> encodePng(const TMTC& image, int dpi, eAlpha alpha,
                               const std::function<void(int rows)>& progress = {});

} // namespace pictarelle
