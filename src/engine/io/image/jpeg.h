// The JPEG codec, through libjpeg-turbo.
#pragma once

#include "engine/io/fields.h"
#include "engine/io/image/decoded_image.h"

namespace pictarelle {

struct SJpegOptions {
    bool progressive = false;
    bool greyscale = false;
    bool useSmooth = false;
    int quality = 90;  // 0 to 100
    int smoothing = 0; // 0 to 100; counts only with useSmooth
};

// Reads grey, colour and CMYK files, also progressive ones. A file that ends inside its pixels is refused.
std::optional<SDecodedImage> jpegGetImage(ByteSpan file, const TReadProgress& progress = {});
// What the header declares, read before any pixel is.
std::optional<SSize> jpegImageSize(ByteSpan file);

// The alpha is ignored. None for an empty image, one too large for the format, or when memory is short.
std::optional<Bytes> encodeJpeg(const TMTC& image, int dpi, const SJpegOptions& options);

} // namespace pictarelle
