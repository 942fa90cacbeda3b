// The PNG reader on files of every colour type and depth, made here from known samples with zlib and every filter,
// against the pixels that the format's rules give; and what it makes of damaged data.
#include "engine/core/parallel.h"
#include "engine/core/pixel.h"
#include "engine/io/image/png.h"
#include "support/rasters.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace pictarelle {
namespace {

constexpr int kWidth = 13, kHeight = 11; // odd, so that rows of small samples end in padding

enum eColorType : uint8_t { kGrey = 0, kRgb = 2, kPalette = 3, kGreyAlpha = 4, kRgba = 6 };

int channelsOf(uint8_t colorType) {
    return colorType == kRgb ? 3 : colorType == kGreyAlpha ? 2 : colorType == kRgba ? 4 : 1;
}

void putBigEndian(Bytes& out, uint32_t value) {
    for (const int shift : {24, 16, 8, 0}) out.push_back(static_cast<uint8_t>(value >> shift));
}

void putChunk(Bytes& file, const char* type, const Bytes& body) {
    putBigEndian(file, static_cast<uint32_t>(body.size()));
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), body.begin(), body.end());
    file.insert(file.end(), typed.begin(), typed.end());
    putBigEndian(file, static_cast<uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
}

uint8_t paeth(int left, int above, int corner) {
    const int guess = left + above - corner;
    const int toLeft = std::abs(guess - left), toAbove = std::abs(guess - above), toCorner = std::abs(guess - corner);
    return static_cast<uint8_t>(toLeft <= toAbove && toLeft <= toCorner ? left : toAbove <= toCorner ? above : corner);
}

// Row y takes filter y % 5, so that each one meets rows of every kind.
Bytes filteredRows(const std::vector<Bytes>& rows, int step) {
    Bytes out;
    Bytes above(rows.front().size());
    for (size_t y = 0; y < rows.size(); ++y) {
        const Bytes& row = rows[y];
        const auto filter = static_cast<uint8_t>(y % 5);
        out.push_back(filter);
        for (size_t i = 0; i < row.size(); ++i) {
            const int left = i >= static_cast<size_t>(step) ? row[i - step] : 0;
            const int corner = i >= static_cast<size_t>(step) ? above[i - step] : 0;
            const int predicted =
                std::array<int, 5>{0, left, above[i], (left + above[i]) / 2, paeth(left, above[i], corner)}[filter];
            out.push_back(static_cast<uint8_t>(row[i] - predicted));
        }
        above = row;
    }
    return out;
}

struct SPngFile {
    uint8_t colorType = kRgb;
    int depth = 8;
    Bytes palette;      // PLTE's body
    Bytes transparency; // tRNS's body
    // samples[y][x * channels + c]
    std::vector<std::vector<uint32_t>> samples;
};

// The file, and the stream that its image data holds before it is deflated, for cases that damage either.
struct SPngParts {
    Bytes header, stream, end;
    Bytes join(const std::vector<Bytes>& dataChunks) const {
        Bytes file = header;
        for (const Bytes& chunk : dataChunks) putChunk(file, "IDAT", chunk);
        file.insert(file.end(), end.begin(), end.end());
        return file;
    }
};

SPngParts partsOf(const SPngFile& png) {
    const int channels = channelsOf(png.colorType);
    std::vector<Bytes> rows;
    for (const std::vector<uint32_t>& line : png.samples) {
        Bytes row((static_cast<size_t>(kWidth) * channels * png.depth + 7) / 8);
        for (size_t i = 0; i < line.size(); ++i) {
            if (png.depth == 16) {
                row[2 * i] = static_cast<uint8_t>(line[i] >> 8);
                row[2 * i + 1] = static_cast<uint8_t>(line[i]);
            } else {
                const size_t bit = i * png.depth;
                row[bit / 8] |= static_cast<uint8_t>(line[i] << (8 - png.depth - bit % 8));
            }
        }
        rows.push_back(row);
    }
    SPngParts parts;
    parts.header = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes head;
    putBigEndian(head, kWidth);
    putBigEndian(head, kHeight);
    head.insert(head.end(), {static_cast<uint8_t>(png.depth), png.colorType, 0, 0, 0});
    putChunk(parts.header, "IHDR", head);
    Bytes density;
    putBigEndian(density, 11811); // 300 dpi
    putBigEndian(density, 11811);
    density.push_back(1);
    putChunk(parts.header, "pHYs", density);
    if (!png.palette.empty()) putChunk(parts.header, "PLTE", png.palette);
    if (!png.transparency.empty()) putChunk(parts.header, "tRNS", png.transparency);
    parts.stream = filteredRows(rows, std::max(1, channels * png.depth / 8));
    putChunk(parts.end, "IEND", {});
    return parts;
}

Bytes deflated(const Bytes& raw) {
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    Bytes out(size);
    EXPECT_EQ(compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 9), Z_OK);
    out.resize(size);
    return out;
}

// The data cut into an empty chunk and two others, as writers that flush as they go leave it.
Bytes fileOf(const SPngFile& png) {
    const SPngParts parts = partsOf(png);
    const Bytes data = deflated(parts.stream);
    const size_t half = data.size() / 2;
    return parts.join({{}, Bytes(data.begin(), data.begin() + half), Bytes(data.begin() + half, data.end())});
}

// Samples that reach both ends of the depth's range and much between.
std::vector<std::vector<uint32_t>> samplesFor(int channels, int depth, uint32_t largest) {
    std::vector<std::vector<uint32_t>> samples(kHeight);
    const uint32_t top = depth == 16 ? 65535 : (1u << depth) - 1;
    largest = std::min(largest, top);
    uint32_t random = 12345;
    for (int y = 0; y < kHeight; ++y)
        for (int i = 0; i < kWidth * channels; ++i) {
            random = random * 1103515245 + 12345;
            const uint32_t sample = y == 0 ? (i % 2 == 0 ? 0 : largest) : (random >> 8) % (largest + 1);
            samples[y].push_back(sample);
        }
    return samples;
}

uint8_t narrowed(uint32_t sample, int depth) {
    return static_cast<uint8_t>(std::lround(sample * 255.0 / ((depth == 16 ? 65536 : 1 << depth) - 1)));
}

struct SKind {
    const char* name;
    uint8_t colorType;
    int depth;
    Bytes palette = {};
    Bytes transparency = {};
    uint32_t largest = 65535; // palettes use only some of their indices
};

// The pixels by the rules: greys and colours widened or narrowed to the nearest 8-bit value, palette entries with
// their alpha (opaque past the transparency, black past the palette, as libpng gives them), and the colour that tRNS
// names transparent.
TMTC expectedPixels(const SKind& kind, const SPngFile& png) {
    TMTC image(kWidth, kHeight);
    const int channels = channelsOf(kind.colorType);
    const auto keyPart = [&](int part) {
        return static_cast<uint32_t>(kind.transparency[2 * part] << 8 | kind.transparency[2 * part + 1]);
    };
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const uint32_t* s = &png.samples[y][static_cast<size_t>(x) * channels];
            const auto n = [&](int c) { return narrowed(s[c], kind.depth); };
            uint32_t pixel = 0;
            switch (kind.colorType) {
            case kGrey: {
                const uint32_t bits = kind.depth == 16 ? 0xFFFF : (1u << kind.depth) - 1;
                const bool clear = !kind.transparency.empty() && s[0] == (keyPart(0) & bits);
                pixel = makeArgb(clear ? 0 : 255, n(0), n(0), n(0));
                break;
            }
            case kGreyAlpha: pixel = makeArgb(n(1), n(0), n(0), n(0)); break;
            case kRgb: {
                const bool clear =
                    !kind.transparency.empty() && s[0] == keyPart(0) && s[1] == keyPart(1) && s[2] == keyPart(2);
                pixel = makeArgb(clear ? 0 : 255, n(0), n(1), n(2));
                break;
            }
            case kRgba: pixel = makeArgb(n(3), n(0), n(1), n(2)); break;
            case kPalette: {
                const size_t at = 3 * s[0];
                const bool listed = at < kind.palette.size();
                const uint8_t alpha = s[0] < kind.transparency.size() ? kind.transparency[s[0]] : 255;
                pixel = listed ? makeArgb(alpha, kind.palette[at], kind.palette[at + 1], kind.palette[at + 2])
                               : makeArgb(alpha, 0, 0, 0);
                break;
            }
            }
            image.setPixel(x, y, pixel);
        }
    return image;
}

Bytes paletteOf(int entries) {
    Bytes palette;
    for (int i = 0; i < entries; ++i)
        palette.insert(palette.end(), {uint8_t(i * 37), uint8_t(255 - i * 11), uint8_t(i * i)});
    return palette;
}

class PngKind : public testing::TestWithParam<SKind> {};

TEST_P(PngKind, GivesThePixelsOfTheRulesOnAnyNumberOfThreads) {
    const SKind& kind = GetParam();
    SPngFile png{kind.colorType, kind.depth, kind.palette, kind.transparency};
    png.samples = samplesFor(channelsOf(kind.colorType), kind.depth, kind.largest);
    const Bytes file = fileOf(png);
    const TMTC expected = expectedPixels(kind, png);
    for (const int threads : {1, 8}) {
        const CThreadCount chosen(threads);
        const std::optional<SDecodedImage> decoded = pngGetImage(file);
        ASSERT_TRUE(decoded) << threads << " threads";
        EXPECT_TRUE(samePixels(decoded->pixels, expected)) << threads << " threads";
        EXPECT_EQ(decoded->dpi, 300);
    }
}

const Bytes kGreyKey8{0, 77}, kGreyKey2{0xFF, 0xF2}; // a key is compared in the samples' own bits
const Bytes kGreyKey16{0xA0, 0x0F}, kRgbKey8{0, 0, 0, 255, 0, 0}, kRgbKey16{0, 0, 0xFF, 0xFF, 0, 0};

const SKind kKinds[] = {
    {"Grey1", kGrey, 1},
    {"Grey2", kGrey, 2},
    {"Grey4", kGrey, 4},
    {"Grey8", kGrey, 8},
    {"Grey16", kGrey, 16},
    {"Grey2Keyed", kGrey, 2, {}, kGreyKey2},
    {"Grey8Keyed", kGrey, 8, {}, kGreyKey8, 100},
    {"Grey16Keyed", kGrey, 16, {}, kGreyKey16},
    {"GreyAlpha8", kGreyAlpha, 8},
    {"GreyAlpha16", kGreyAlpha, 16},
    {"Rgb8", kRgb, 8},
    {"Rgb8Keyed", kRgb, 8, {}, kRgbKey8, 1},
    {"Rgb16", kRgb, 16},
    {"Rgb16Keyed", kRgb, 16, {}, kRgbKey16, 1},
    {"Rgba8", kRgba, 8},
    {"Rgba16", kRgba, 16},
    {"Palette1", kPalette, 1, paletteOf(2)},
    {"Palette2Alpha", kPalette, 2, paletteOf(4), {0, 128}},
    {"Palette4", kPalette, 4, paletteOf(16)},
    {"Palette8Alpha", kPalette, 8, paletteOf(200), {10, 20, 30, 40, 50}, 199},
    {"Palette8PastItsEnd", kPalette, 8, paletteOf(20), {1, 2}, 40},
};

INSTANTIATE_TEST_SUITE_P(, PngKind, testing::ValuesIn(kKinds), [](const auto& row) { return row.param.name; });

// Damage by the verdicts of libpng, which reads what the faster path does not: a wrong chunk CRC or stream checksum, a
// stream that ends before the image does, a chunk that breaks the data and a filter that does not exist are refused;
// data past the image's end and a missing end chunk do no harm.
struct SDamage {
    const char* name;
    std::function<Bytes(SPngParts parts)> damage;
    bool read;
};

Bytes oneChunk(SPngParts& parts, const Bytes& data) {
    return parts.join({data});
}

const SDamage kDamages[] = {
    {"WrongCrc",
     [](SPngParts parts) {
         Bytes file = oneChunk(parts, deflated(parts.stream));
         file[parts.header.size() + 10] ^= 1; // the first data byte but one
         return file;
     },
     false},
    {"StreamCutShort",
     [](SPngParts parts) {
         Bytes data = deflated(parts.stream);
         data.resize(data.size() * 2 / 3);
         return oneChunk(parts, data);
     },
     false},
    {"ChunkBetweenTheData",
     [](SPngParts parts) {
         const Bytes data = deflated(parts.stream);
         Bytes file = parts.header;
         putChunk(file, "IDAT", Bytes(data.begin(), data.begin() + 20));
         putChunk(file, "tEXt", {'a', 0, 'b'});
         putChunk(file, "IDAT", Bytes(data.begin() + 20, data.end()));
         file.insert(file.end(), parts.end.begin(), parts.end.end());
         return file;
     },
     false},
    {"UnknownFilter",
     [](SPngParts parts) {
         parts.stream[0] = 5;
         return oneChunk(parts, deflated(parts.stream));
     },
     false},
    {"WrongStreamChecksum",
     [](SPngParts parts) {
         Bytes data = deflated(parts.stream);
         data.back() ^= 0x40;
         return oneChunk(parts, data);
     },
     false},
    {"DataPastTheImage",
     [](SPngParts parts) {
         Bytes more = parts.stream;
         more.insert(more.end(), 100, 0);
         return oneChunk(parts, deflated(more));
     },
     true},
    {"NoEnd",
     [](SPngParts parts) {
         parts.end.clear();
         return oneChunk(parts, deflated(parts.stream));
     },
     true},
};

class PngDamage : public testing::TestWithParam<SDamage> {};

TEST_P(PngDamage, IsReadAsLibpngReadsIt) {
    const SKind rgb{"", kRgb, 16};
    SPngFile png{rgb.colorType, rgb.depth};
    png.samples = samplesFor(3, 16, 65535);
    const std::optional<SDecodedImage> decoded = pngGetImage(GetParam().damage(partsOf(png)));
    ASSERT_EQ(decoded.has_value(), GetParam().read);
    if (decoded) {
        EXPECT_TRUE(samePixels(decoded->pixels, expectedPixels(rgb, png)));
    }
}

INSTANTIATE_TEST_SUITE_P(, PngDamage, testing::ValuesIn(kDamages), [](const auto& row) { return row.param.name; });

} // namespace
} // namespace pictarelle
