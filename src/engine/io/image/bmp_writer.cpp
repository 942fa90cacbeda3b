#include "engine/io/byte_writer.h"
#include "engine/io/image/bmp.h"
#include "engine/io/image/bmp_headers.h"

#include <limits>

namespace pictarelle {
namespace {

constexpr uint32_t kSrgbColorSpace = 0x73524742;

// Leaves the padding at the end of `row` alone.
ByteSpan pixelsToRgb24(std::span<const uint32_t> pixels, Bytes& row) {
    uint8_t* next = row.data();
    for (const uint32_t pixel : pixels) {
        *next++ = blueOf(pixel);
        *next++ = greenOf(pixel);
        *next++ = redOf(pixel);
    }
    return row;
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

    Bytes row(bmpRowBytes(info.width, info.bitCount));
    const size_t imageSize = row.size() * info.height;
    const uint32_t pixelOffset = recordSize<SBmpFileHeader>() + info.headerSize;
    if (imageSize == 0 || imageSize > std::numeric_limits<uint32_t>::max() - pixelOffset) return std::nullopt;
    info.imageSize = static_cast<uint32_t>(imageSize);

    CByteWriter out;
    out.reserve(pixelOffset + imageSize);
    out.write(SBmpFileHeader{kBmpSignature, pixelOffset + info.imageSize, pixelOffset}, info);
    if (withAlpha) out.write(SBmpMasks{}, kSrgbColorSpace);
    out.zeros(pixelOffset - out.size());
    for (int y = info.height - 1; y >= 0; --y)
        out.bytes(withAlpha ? bytesOf(image.row(y)) : pixelsToRgb24(image.row(y), row));
    return out.take();
}

} // namespace pictarelle
