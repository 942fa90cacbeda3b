/*
 * Encodes an image as a BMP file in memory, with plain 24-bit rows or 32-bit rows that carry
 * alpha. The headers are written in sequence first; the buffer is then grown to its final size,
 * and the rows are filled in from several threads.
 */
#include "engine/core/parallel.h"
#include "engine/io/byte_writer.h"
#include "engine/io/image/bmp.h"
#include "engine/io/image/bmp_headers.h"

#include <limits>

namespace pictarelle {
namespace {

constexpr uint32_t kSrgbColorSpace = 0x73524742;

// Writes three bytes a pixel and leaves the row's padding untouched.
void pixelsToRgb24(std::span<const uint32_t> pixels, uint8_t* next) {
    for (const uint32_t pixel : pixels) {
        *next++ = blueOf(pixel);
        *next++ = greenOf(pixel);
        *next++ = redOf(pixel);
    }
}

} // namespace

std::optional<Bytes> encodeBmp(const TMTC& image, int dpi, eAlpha alpha) {
    const bool withAlpha = alpha == eAlpha::Keep;
    SBitmapInfo info;
    // Only the longer header can declare an alpha channel; without it most readers ignore the fourth byte.
    info.headerSize = withAlpha ? kBmpV4HeaderSize : kBmpInfoHeaderSize;
    info.compression = withAlpha ? eBmpCompression::BitFields : eBmpCompression::None;
    info.bitCount = withAlpha ? 32 : 24;
    info.width = image.width();
    info.height = image.height();
    info.xPixelsPerMeter = info.yPixelsPerMeter = pixelsPerMeterFromDpi(dpi);

    const size_t rowBytes = bmpRowBytes(info.width, info.bitCount);
    const size_t imageSize = rowBytes * info.height;
    const uint32_t pixelOffset = recordSize<SBmpFileHeader>() + info.headerSize;
    // The file size field has 32 bits and must hold the headers and the rows together. This check
    // also makes the narrowing below lossless.
    if (imageSize == 0 || imageSize > std::numeric_limits<uint32_t>::max() - pixelOffset) return std::nullopt;
    info.imageSize = static_cast<uint32_t>(imageSize);

    CByteWriter out;
    out.reserve(pixelOffset + imageSize);
    out.write(SBmpFileHeader{kBmpSignature, pixelOffset + info.imageSize, pixelOffset}, info);
    if (withAlpha) out.write(SBmpMasks{}, kSrgbColorSpace);
    // Fills the rest of the longer header: 74 of its 122 bytes, file header included, are written
    // by now, so 48 follow. Without alpha nothing is left to fill.
    out.zeros(pixelOffset - out.size());
    Bytes file = out.take();
    // Rows go bottom-up, each padded with zeros, and are converted in bands on several threads.
    file.resize(pixelOffset + imageSize);
    forEachBand(edgesFromSize(image.size()), {.rowCost = info.width}, [&](const SEdges& band) {
        for (int y = band.top; y < band.bottom; ++y) {
            // Each image row has its own place in the file, so the bands never write to the same
            // bytes.
            uint8_t* const place = file.data() + pixelOffset + (info.height - 1 - y) * rowBytes;
            if (withAlpha)
                std::ranges::copy(bytesOf(image.row(y)), place);
            else
                pixelsToRgb24(image.row(y), place);
        }
    });
    return file;
}

} // namespace pictarelle
