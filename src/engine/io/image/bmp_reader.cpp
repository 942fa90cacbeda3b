/*
 * Decodes BMP data held in memory into images. readLayout turns the headers, masks and palette
 * into one SBmpLayout, whose pixel span is a view of the input bytes. decodeBmp then weighs the
 * declared size against that data, allocates, fills the rows in file order, flips them if needed
 * and settles the alpha. The row decoders rely on the size check having come first. loadBmpStream
 * is a narrower path that shares the row decoders but uses neither readLayout nor the flip.
 */
#include "engine/io/byte_reader.h"
#include "engine/io/image/bmp.h"
#include "engine/io/image/bmp_headers.h"

#include <limits>

namespace pictarelle {
namespace {

constexpr SBmpMasks kMasks555{0x7C00, 0x03E0, 0x001F, 0};
// A run takes two bytes and paints at most 255 pixels, so 128 for each byte is a ceiling.
constexpr int64_t kMaxRunPixelsPerByte = 128;

// Entries that the file leaves out are black.
using Palette = std::array<uint32_t, 256>;

struct SBmpLayout {
    SBitmapInfo info;
    SBmpMasks masks;
    Palette palette{};
    ByteSpan pixels;
};

int dpiFromBitmapInfo(const SBitmapInfo& info) {
    const uint32_t size = info.headerSize;
    const bool known = size == kBmpInfoHeaderSize || size == kBmpV4HeaderSize || size == kBmpV5HeaderSize;
    // Other header sizes give 0, which stands for an unknown resolution.
    return known ? dpiFromPixelsPerMeter(info.xPixelsPerMeter) : 0;
}

bool hasBitFields(const SBitmapInfo& info) {
    return info.compression == eBmpCompression::BitFields || info.compression == eBmpCompression::AlphaBitFields;
}

bool hasRuns(const SBitmapInfo& info) {
    return info.compression == eBmpCompression::Rle8 || info.compression == eBmpCompression::Rle4;
}

bool isSupported(const SBitmapInfo& info) {
    // The lowest int32_t has no positive counterpart, so std::abs could not make a row count of
    // it. The width check also meets the precondition of bmpRowBytes.
    if (info.width <= 0 || info.height == 0 || info.height == std::numeric_limits<int32_t>::min()) return false;
    const int bits = info.bitCount;
    switch (info.compression) {
    case eBmpCompression::None: return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    case eBmpCompression::Rle8: return bits == 8;
    case eBmpCompression::Rle4: return bits == 4;
    case eBmpCompression::BitFields:
    case eBmpCompression::AlphaBitFields: return bits == 16 || bits == 32;
    }
    return false;
}

// Reads the information header and the masks, which lie inside the longer headers and after the 40-byte one.
bool readInfo(CByteReader& in, SBitmapInfo& info, SBmpMasks& masks) {
    const size_t start = in.position();
    // Reads through a copy, so that `in` stays at the start of the header and the full record can
    // be read from there once its kind is known.
    info.headerSize = CByteReader(in).get<uint32_t>();
    if (info.headerSize == kBmpCoreHeaderSize)
        return in.read(info.headerSize, storedAs<uint16_t>(info.width), storedAs<uint16_t>(info.height), info.planes,
                       info.bitCount);
    if (info.headerSize < kBmpInfoHeaderSize || !in.read(info)) return false;

    if (hasBitFields(info)) {
        // A header of at least 56 bytes has room for all four masks inside it. A 40-byte one is
        // followed by an alpha mask only if the compression says so.
        const bool withAlpha = info.compression == eBmpCompression::AlphaBitFields ||
                               info.headerSize >= kBmpInfoHeaderSize + recordSize<SBmpMasks>();
        in.read(masks.red, masks.green, masks.blue);
        masks.alpha = withAlpha ? in.get<uint32_t>() : 0;
    } else if (info.bitCount == 16) {
        masks = kMasks555;
    }
    // Masks after a 40-byte header end beyond the header's own size, while a longer header goes on
    // past its masks. The larger of the two positions is right for both.
    return in.ok() && in.seek(std::max(in.position(), start + info.headerSize));
}

void readPalette(CByteReader& in, size_t pixelOffset, SBmpLayout& layout) {
    const SBitmapInfo& info = layout.info;
    const size_t entryBytes = info.headerSize == kBmpCoreHeaderSize ? 3 : 4;
    // At most 256, the size of the palette, because readLayout calls this only for 8 bits or
    // fewer.
    size_t count = size_t{1} << info.bitCount;
    if (info.colorsUsed != 0) count = std::min<size_t>(count, info.colorsUsed);
    // Keeps a short palette from running into the pixels: with 64 bytes before the pixel offset
    // and 4 bytes an entry, 16 entries are read even at 8 bits.
    if (pixelOffset > in.position()) count = std::min(count, (pixelOffset - in.position()) / entryBytes);

    layout.palette.fill(kOpaqueBlack);
    for (size_t i = 0; i < count; ++i) {
        const ByteSpan entry = in.bytes(entryBytes);
        // Entries are stored blue first. They are merged into opaque black, which supplies the
        // alpha that makeRgb leaves out.
        if (in.ok()) layout.palette[i] |= makeRgb(entry[2], entry[1], entry[0]);
    }
}

std::optional<SBmpLayout> readLayout(ByteSpan file) {
    CByteReader in(file);
    SBmpLayout layout;
    const auto header = in.get<SBmpFileHeader>();
    // isSupported must pass before the palette is read, since the bit count is used there as a
    // shift.
    if (header.signature != kBmpSignature || !readInfo(in, layout.info, layout.masks) || !isSupported(layout.info))
        return std::nullopt;
    if (layout.info.bitCount <= 8) readPalette(in, header.pixelOffset, layout);
    // Some writers leave the offset at 0.
    if (!in.ok() || !in.seek(std::max<size_t>(in.position(), header.pixelOffset))) return std::nullopt;
    layout.pixels = in.rest();
    return layout;
}

// The palette index at a position of packed indexes, the first of which is in the highest bits.
uint8_t indexAt(ByteSpan packed, size_t position, int bitCount) {
    const size_t bit = position * bitCount;
    // At 4 bits, position 2 starts at bit 8 and takes the high half of byte 1 with a shift of 4;
    // position 3 takes the low half with a shift of 0.
    return packed[bit / 8] >> (8 - bitCount - bit % 8) & ((1 << bitCount) - 1);
}

// Takes one component out of a pixel and scales it to eight bits.
class CBitField {
public:
    // An empty mask gives a maximum of 0, and the component then reads as 0 without a division.
    explicit CBitField(uint32_t mask) : m_shift(mask ? std::countr_zero(mask) : 0), m_max(mask >> m_shift) {}

    uint8_t operator()(uint32_t pixel) const {
        const uint64_t value = pixel >> m_shift & m_max;
        // Rounds to the nearest value: with a five-bit mask, 16 gives (16 * 255 + 15) / 31 = 132
        // and 31 gives 255. The 64-bit type keeps the product from overflowing for wide masks.
        return static_cast<uint8_t>(m_max == 0xFF || m_max == 0 ? value : (value * 0xFF + m_max / 2) / m_max);
    }

private:
    // Must stay declared before m_max, whose initialiser uses it.
    int m_shift;
    uint32_t m_max;
};

template <class Stored> void decodeMaskedRow(ByteSpan stored, const SBmpMasks& masks, std::span<uint32_t> row) {
    const CBitField red(masks.red), green(masks.green), blue(masks.blue), alpha(masks.alpha);
    CByteReader in(stored);
    for (uint32_t& pixel : row) {
        const auto value = in.get<Stored>();
        pixel = makeArgb(alpha(value), red(value), green(value), blue(value));
    }
}

// Gives no alpha.
void rgb24ToPixels(ByteSpan stored, std::span<uint32_t> row) {
    for (size_t x = 0; x < row.size(); ++x) row[x] = makeRgb(stored[3 * x + 2], stored[3 * x + 1], stored[3 * x]);
}

void decodeRow(ByteSpan stored, const SBmpLayout& layout, std::span<uint32_t> row) {
    switch (layout.info.bitCount) {
    case 16: return decodeMaskedRow<uint16_t>(stored, layout.masks, row);
    case 24: return rgb24ToPixels(stored, row);
    case 32: return decodeMaskedRow<uint32_t>(stored, layout.masks, row);
    default:
        for (size_t x = 0; x < row.size(); ++x) row[x] = layout.palette[indexAt(stored, x, layout.info.bitCount)];
    }
}

// Fills the rows in file order. All of them must be in the data.
void decodeRows(const SBmpLayout& layout, TMTC& image) {
    const size_t rowBytes = bmpRowBytes(layout.info.width, layout.info.bitCount);
    for (int y = 0; y < image.height(); ++y)
        decodeRow(layout.pixels.subspan(y * rowBytes, rowBytes), layout, image.row(y));
}

// Fills the rows in file order. Pixels that the runs step over take the first colour; those beyond a row are dropped.
bool decodeRuns(const SBmpLayout& layout, TMTC& image) {
    enum : uint8_t { EndOfRow, EndOfImage, Jump };
    const int bitCount = layout.info.bitCount;
    image.fillAll(layout.palette[0]);

    CByteReader in(layout.pixels);
    size_t x = 0;
    int y = 0;
    const auto put = [&](ByteSpan packed, size_t count) {
        const std::span<uint32_t> row = image.row(y);
        // A run passes one byte, which holds one index at 8 bits or two at 4 bits, and the two
        // then alternate along the run. A literal holds at least `count` indexes, so it never
        // repeats.
        const size_t period = packed.size() * 8 / bitCount;
        for (size_t i = 0; i < count && x < row.size(); ++i)
            row[x++] = layout.palette[indexAt(packed, i % period, bitCount)];
    };
    while (y < image.height()) {
        const ByteSpan code = in.bytes(2);
        // The data may stop without an end code only after the last row; running out earlier fails
        // the whole image.
        if (!in.ok()) return false;
        if (code[0] > 0) {
            put(code.last(1), code[0]);
        } else if (code[1] == EndOfImage) {
            break;
        } else if (code[1] == EndOfRow) {
            x = 0;
            ++y;
        } else if (code[1] == Jump) {
            // The jump is relative and may leave x beyond the row. Pixels are then dropped until
            // an end of row sets x back to 0.
            x += in.get<uint8_t>();
            y += in.get<uint8_t>();
        } else if (const ByteSpan literal = in.bytes((code[1] * bitCount + 15) / 16 * 2); in.ok()) {
            // Literals are padded to 16 bits, so 5 pixels at 4 bits take 4 bytes, and only the
            // declared count is painted.
            put(literal, code[1]);
        }
    }
    return true;
}

// In a file that declares no alpha, a spare fourth byte counts as alpha unless it is zero everywhere.
void makeOpaqueUnlessAlphaIsUsed(TMTC& image) {
    const std::span<uint32_t> pixels = image.pixels();
    if (std::none_of(pixels.begin(), pixels.end(), alphaOf)) image.setAlpha(0xFF);
}

// Counts whole rows only, so an area within this number means that every row is in the data, as
// decodeRows needs. At 3 pixels of 24 bits a row takes 12 bytes; 30 bytes hold two rows, or 6
// pixels, and a 3 by 3 image is refused.
int64_t pixelsInRows(const SBitmapInfo& info, size_t dataBytes) {
    return static_cast<int64_t>(dataBytes / bmpRowBytes(info.width, info.bitCount)) * info.width;
}

enum class eFourthByte { AlphaIfUsed, Alpha };

std::optional<SDecodedImage> decodeBmp(ByteSpan file, eFourthByte fourthByte) {
    const std::optional<SBmpLayout> layout = readLayout(file);
    if (!layout) return std::nullopt;
    const SBitmapInfo& info = layout->info;
    const size_t dataBytes = layout->pixels.size();
    std::optional<SDecodedImage> image = allocateImage(
        {info.width, std::abs(info.height)},
        hasRuns(info) ? pixelsInCodedData(dataBytes, kMaxRunPixelsPerByte) : pixelsInRows(info, dataBytes));
    if (!image) return std::nullopt;

    TMTC& pixels = image->pixels;
    if (hasRuns(info)) {
        if (!decodeRuns(*layout, pixels)) return std::nullopt;
    } else {
        decodeRows(*layout, pixels);
    }
    if (info.height > 0) pixels.flipVertical();
    // A non-zero alpha mask is a declaration, so such an image may stay fully transparent. Plain
    // 32-bit pixels count as declared only for imageFromDib.
    const bool alphaDeclared =
        hasBitFields(info) ? layout->masks.alpha != 0 : info.bitCount == 32 && fourthByte == eFourthByte::Alpha;
    if (!alphaDeclared) makeOpaqueUnlessAlphaIsUsed(pixels);
    image->dpi = dpiFromBitmapInfo(info);
    return image;
}

} // namespace

std::optional<SDecodedImage> bmpGetImage(ByteSpan file) {
    return decodeBmp(file, eFourthByte::AlphaIfUsed);
}

std::optional<SDecodedImage> imageFromDib(ByteSpan file) {
    return decodeBmp(file, eFourthByte::Alpha);
}

// Applies the same header checks as decoding, but does not ask whether the pixel data is long
// enough.
std::optional<SSize> bmpImageSize(ByteSpan file) {
    const std::optional<SBmpLayout> layout = readLayout(file);
    if (!layout) return std::nullopt;
    return SSize{layout->info.width, std::abs(layout->info.height)};
}

std::optional<SDecodedImage> loadBmpStream(ByteSpan file) {
    constexpr uint32_t kMaskCount = 3;
    CByteReader in(file);
    SBmpFileHeader header;
    SBitmapInfo info;
    if (!in.read(header, info) || header.signature != kBmpSignature || info.headerSize != kBmpInfoHeaderSize ||
        info.width <= 0 || (info.bitCount != 24 && info.bitCount != 32))
        return std::nullopt;
    if (info.compression == eBmpCompression::BitFields && info.colorsUsed == kMaskCount)
        in.skip(kMaskCount * sizeof(uint32_t));
    else if (info.compression != eBmpCompression::None)
        return std::nullopt;

    // A negative height is refused here as an empty size, so top-down files do not pass. Zero
    // pixels after a failed read refuse the image too.
    std::optional<SDecodedImage> image =
        allocateImage({info.width, info.height}, in.ok() ? pixelsInRows(info, in.remaining()) : 0);
    if (!image) return std::nullopt;
    // The masks are left at their defaults, with alpha in the highest byte; masks stored in the
    // file were skipped, not read.
    decodeRows({.info = info, .pixels = in.rest()}, image->pixels);
    image->dpi = dpiFromBitmapInfo(info);
    return image;
}

} // namespace pictarelle
