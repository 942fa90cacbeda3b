// The two headers of a BMP file, shared by its reader and writer.
#pragma once

#include "engine/io/fields.h"

namespace pictarelle {

constexpr uint16_t kBmpSignature = 0x4D42; // "BM"

// The kinds of information header, which are told apart by their size.
constexpr uint32_t kBmpCoreHeaderSize = 12;
constexpr uint32_t kBmpInfoHeaderSize = 40;
constexpr uint32_t kBmpV4HeaderSize = 108;
constexpr uint32_t kBmpV5HeaderSize = 124;

enum class eBmpCompression : uint32_t { None = 0, Rle8 = 1, Rle4 = 2, BitFields = 3, AlphaBitFields = 6 };

struct SBmpFileHeader {
    uint16_t signature = kBmpSignature;
    uint32_t fileSize = 0;
    uint32_t pixelOffset = 0;
    constexpr void fields(auto& io) { io(signature, fileSize, SPadding{4}, pixelOffset); }
};

struct SBitmapInfo {
    uint32_t headerSize = kBmpInfoHeaderSize;
    int32_t width = 0;
    int32_t height = 0; // negative when the top row comes first
    uint16_t planes = 1;
    uint16_t bitCount = 0;
    eBmpCompression compression = eBmpCompression::None;
    uint32_t imageSize = 0;
    int32_t xPixelsPerMeter = 0;
    int32_t yPixelsPerMeter = 0;
    uint32_t colorsUsed = 0;
    constexpr void fields(auto& io) {
        io(headerSize, width, height, planes, bitCount, compression, imageSize, xPixelsPerMeter, yPixelsPerMeter,
           colorsUsed, SPadding{4});
    }
};

// Where each component lies in a 16-bit or 32-bit pixel. In the file they follow SBitmapInfo.
struct SBmpMasks {
    uint32_t red = 0x00FF0000;
    uint32_t green = 0x0000FF00;
    uint32_t blue = 0x000000FF;
    uint32_t alpha = 0xFF000000;
    constexpr void fields(auto& io) { io(red, green, blue, alpha); }
};

// With its padding. The width must not be negative.
constexpr size_t bmpRowBytes(int width, int bitCount) {
    return (static_cast<size_t>(width) * bitCount + 31) / 32 * 4;
}

} // namespace pictarelle
