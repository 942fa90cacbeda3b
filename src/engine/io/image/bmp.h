// The BMP codec.
#pragma once

#include "engine/io/fields.h"
#include "engine/io/image/decoded_image.h"

namespace pictarelle {

// Reads 1, 4, 8, 16, 24 and 32 bits, run lengths, bit fields and either row order.
std::optional<SDecodedImage> bmpGetImage(ByteSpan file);
// The same for the clipboard, where the fourth byte of plain 32-bit pixels is their alpha even if it is 0 throughout.
std::optional<SDecodedImage> imageFromDib(ByteSpan file);
// What the headers declare, read before any pixel is.
std::optional<SSize> bmpImageSize(ByteSpan file);

// Reads only the plainest files: a 40-byte header and, straight after it, 24-bit or 32-bit rows. The rows stay in file
// order, so the image is upside down; 24-bit rows get no alpha.
std::optional<SDecodedImage> loadBmpStream(ByteSpan file);

// 24 bits, or 32 with the alpha. None for an empty image or one too large for the format.
std::optional<Bytes> encodeBmp(const TMTC& image, int dpi, eAlpha alpha);

} // namespace pictarelle
