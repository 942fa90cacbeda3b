/*
 * Encodes a real image and then overwrites the size fields in the finished bytes, so the pixel
 * data still belongs to the true size. Both formats store these fields with the high byte first,
 * which the two helpers take care of.
 */
#include "support/claimed_sizes.h"

#include "engine/io/image/jpeg.h"
#include "engine/io/image/png.h"

#include <zlib.h>

#include <algorithm>
#include <stdexcept>

namespace pictarelle {
namespace {

void putBigEndian(uint8_t* at, uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

void putBigEndian16(uint8_t* at, int value) {
    // 300 is stored as 0x01, 0x2C; bits above the lowest 16 are lost.
    at[0] = static_cast<uint8_t>(value >> 8);
    at[1] = static_cast<uint8_t>(value);
}

} // namespace

Bytes pngClaimingSize(const TMTC& image, SSize size) {
    // The header chunk's type and data, and then its checksum.
    constexpr size_t kWidthAt = 16, kHeightAt = 20, kCheckedAt = 12, kCheckedLength = 17, kChecksumAt = 29;
    Bytes png = encodePng(image, 0, eAlpha::Keep).value();
    putBigEndian(&png[kWidthAt], size.width);
    putBigEndian(&png[kHeightAt], size.height);
    // The checksum covers the width and height, so it must be computed after both are written.
    putBigEndian(&png[kChecksumAt], crc32(0, &png[kCheckedAt], kCheckedLength));
    return png;
}

Bytes jpegClaimingSize(const TMTC& image, SSize size) {
    // The baseline frame marker, then its length and precision; the height and the width follow.
    constexpr uint8_t kFrameMarker[] = {0xFF, 0xC0};
    constexpr size_t kHeightAfterMarker = 5, kWidthAfterMarker = 7;
    Bytes jpeg = encodeJpeg(image, 0, {}).value();
    const auto frame = std::ranges::search(jpeg, kFrameMarker).begin();
    // Without a match the iterator is the end, which must not be dereferenced below.
    if (frame == jpeg.end()) throw std::logic_error("a baseline JPEG has a frame header");
    putBigEndian16(&*frame + kHeightAfterMarker, size.height);
    putBigEndian16(&*frame + kWidthAfterMarker, size.width);
    return jpeg;
}

} // namespace pictarelle
