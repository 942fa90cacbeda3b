#include "support/claimed_sizes.h"

#include "engine/io/image/png.h"

#include <zlib.h>

namespace pictarelle {
namespace {

void putBigEndian(uint8_t* at, uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

} // namespace

Bytes pngClaimingSize(const TMTC& image, SSize size) {
    // The header chunk's type and data, and then its checksum.
    constexpr size_t kWidthAt = 16, kHeightAt = 20, kCheckedAt = 12, kCheckedLength = 17, kChecksumAt = 29;
    Bytes png = encodePng(image, 0, eAlpha::Keep).value();
    putBigEndian(&png[kWidthAt], size.width);
    putBigEndian(&png[kHeightAt], size.height);
    putBigEndian(&png[kChecksumAt], crc32(0, &png[kCheckedAt], kCheckedLength));
    return png;
}

} // namespace pictarelle
