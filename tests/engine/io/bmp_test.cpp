// The BMP varieties that ImageMagick does not write, built by hand. The others are in image_file_test.cpp.
#include "engine/core/parallel.h"
#include "engine/io/byte_writer.h"
#include "engine/io/image/bmp.h"
#include "support/rasters.h"

#include <gtest/gtest.h>

namespace pictarelle {
namespace {

// Writes the fields as given without checking that they agree, so a test can state a size or depth
// that the data does not bear out. The rows in `data` must bring their own padding to four bytes.
struct SBmp {
    int width = 1;
    int height = 1;
    uint16_t bits = 24;
    uint32_t compression = 0;
    std::vector<uint32_t> table; // colours or masks
    Bytes data;

    Bytes file() const {
        const auto tableSize = static_cast<uint32_t>(table.size());
        CByteWriter out;
        // The pixels begin after 14 + 40 bytes of headers and four bytes for each table entry, so
        // three masks put them at 54 + 12 = 66. The skipped bytes include the file size, which
        // stays zero; the readers have to do without it.
        out.write('B', 'M', SPadding{8}, 54 + 4 * tableSize);
        out.write(40, width, height, uint16_t{1}, bits, compression, 0, 2835, 2835, tableSize, 0);
        out.bytes(bytesOf(table));
        out.bytes(data);
        return out.take();
    }
};

testing::AssertionResult reads(const SBmp& bmp, const TMTC& expected) {
    const std::optional<SDecodedImage> image = bmpGetImage(bmp.file());
    return image ? samePixels(image->pixels, expected) : testing::AssertionFailure() << "refused";
}

// Rows go bottom first and pixels blue first, so the lower left pixel opens the data as 09 08 07.
// Two pixels fill 6 bytes, padded to 8, and 54 + 2 * 8 = 70. 72 dpi is 2834.6 pixels a metre, cut
// to 2834.
TEST(Bmp, TwoByTwoIsSeventyBytesWithZeroPadding) {
    const Bytes expected = toBytes(
        'B', 'M', 70, 0, 54, 40, 2, 2, uint16_t{1}, uint16_t{24}, 0, 16, 2834, 2834, 0, 0,
        std::array<uint8_t, 16>{0x09, 0x08, 0x07, 0x0C, 0x0B, 0x0A, 0, 0, 0x03, 0x02, 0x01, 0x06, 0x05, 0x04, 0, 0});
    ASSERT_EQ(expected.size(), 70U);
    EXPECT_EQ(encodeBmp(rasterOf({{0xFF010203, 0x80040506}, {0x00070809, 0xFF0A0B0C}}), 72, eAlpha::Drop), expected);
}

TEST(Bmp, AnyNumberOfThreadsWritesTheSameFile) {
    // Rows of 301 pixels go 217 to a band: two full bands and a shorter one.
    const TMTC image = randomRaster({301, 500});
    for (const eAlpha alpha : {eAlpha::Drop, eAlpha::Keep}) {
        const auto encoded = [&](int threads) {
            const CThreadCount chosen(threads);
            return encodeBmp(image, 96, alpha).value();
        };
        const Bytes alone = encoded(1);
        EXPECT_EQ(encoded(4), alone);
        const std::optional<SDecodedImage> decoded = bmpGetImage(alone);
        ASSERT_TRUE(decoded);
        // Drop stores no alpha, so only the colours can be compared.
        EXPECT_EQ(decoded->pixels.getPixel(7, 499) & 0xFFFFFF, image.getPixel(7, 499) & 0xFFFFFF);
    }
}

TEST(Bmp, ReadsTopDownRows) {
    EXPECT_TRUE(reads({1, -2, 24, 0, {}, {1, 2, 3, 0, 4, 5, 6, 0}}, rasterOf({{0xFF030201}, {0xFF060504}})));
}

TEST(Bmp, AnUndeclaredFourthByteIsAlphaUnlessItIsAllZero) {
    EXPECT_TRUE(reads({2, 1, 32, 0, {}, toBytes(0x00010203, 0x00040506)}, rasterOf({{0xFF010203, 0xFF040506}})));
    // A single nonzero fourth byte decides for the whole picture: the 0x40 of the second pixel
    // makes the 0 of the first count as alpha too.
    EXPECT_TRUE(reads({2, 1, 32, 0, {}, toBytes(0x00010203, 0x40040506)}, rasterOf({{0x00010203, 0x40040506}})));
}

TEST(Bmp, ADeclaredAlphaIsKeptEvenWhenAllZero) {
    const TMTC clear = filledRaster({2, 2}, kTransparentWhite);
    EXPECT_TRUE(samePixels(bmpGetImage(encodeBmp(clear, 72, eAlpha::Keep).value()).value().pixels, clear));
}

TEST(Bmp, ScalesBitFieldsOfAnyWidth) {
    // Without masks 16 bits hold 5 each of red, green and blue, and the top bit is ignored. 0xFC00
    // is red 31, scaled to 255; 0x03E1 is green 31 and blue 1, and 1 * 255 / 31 gives 8.
    EXPECT_TRUE(reads({2, 1, 16, 0, {}, {0x00, 0xFC, 0xE1, 0x03}}, rasterOf({{0xFFFF0000, 0xFF00FF08}})));
    // Ten bits each of red and green: 1023 becomes 255 and 512 becomes 128. The low twelve bits
    // are set but belong to no mask, so blue must stay 0.
    const uint32_t pixel = 1023U << 22 | 512 << 12 | 0xFFF;
    EXPECT_TRUE(reads({1, 1, 32, 3, {0xFFC00000, 0x003FF000, 0}, toBytes(pixel)}, rasterOf({{0xFFFF8000}})));
}

TEST(Bmp, ReadsFourBitRunsLiteralsAndJumps) {
    constexpr uint32_t a = 0xFF0000AA, b = 0xFF0000BB, c = 0xFF0000CC;
    const Bytes data{
        9, 0x12, 0,    0,    // a run that is longer than the row
        0, 3,    0x21, 0xF0, // three literal pixels, the last not in the palette
        0, 2,    1,    1,    // one right, one up
        1, 0x20, 0,    1,
    };
    // The rows fill from the bottom. The run alternates colours 1 and 2 and is cut at five pixels;
    // the literals 2, 1 and 15 begin the middle row; the jump goes from column 3 to column 4 of
    // the top row. Pixels passed over take palette entry 0.
    EXPECT_TRUE(reads({5, 3, 4, 2, {0xAA, 0xBB, 0xCC}, data},
                      rasterOf({{a, a, a, a, c}, {c, b, kOpaqueBlack, a, a}, {b, c, b, c, b}})));
}

TEST(Bmp, RefusesSizesThatItsDataCannotFill) {
    const Bytes row{1, 2, 3, 0};
    // The four bytes of `row` fill one row of one pixel. INT32_MIN has no positive counterpart,
    // the two INT32_MAX sides overflow a signed 64-bit byte count, and the last case claims 256
    // million pixels with two bytes of runs.
    const SBmp cases[] = {
        {0, 1, 24, 0, {}, row}, {-1, 1, 24, 0, {}, row},           {1, 0, 24, 0, {}, row},
        {1, 2, 24, 0, {}, row}, {1, INT32_MIN, 24, 0, {}, row},    {INT32_MAX, INT32_MAX, 32, 0, {}, row},
        {1, 1, 0, 0, {}, row},  {16000, 16000, 8, 1, {0}, {0, 1}},
    };
    for (const SBmp& bmp : cases) {
        EXPECT_FALSE(bmpGetImage(bmp.file())) << bmp.width << " x " << bmp.height;
        EXPECT_FALSE(loadBmpStream(bmp.file())) << bmp.width << " x " << bmp.height;
    }
}

TEST(Bmp, TheStreamReaderKeepsFileOrderAndTakesOnlyPlainFiles) {
    // The masks 1, 2 and 4 would leave one bit a colour; this reader ignores them and takes each
    // pixel as it is stored, alpha included.
    SBmp bmp{1, 2, 32, 3, {1, 2, 4}, toBytes(0x01020304, 0x05060708)};
    const std::optional<SDecodedImage> image = loadBmpStream(bmp.file());
    ASSERT_TRUE(image);
    EXPECT_TRUE(samePixels(image->pixels, rasterOf({{0x01020304}, {0x05060708}})));
    EXPECT_EQ(image->dpi, 72);

    bmp.height = -2;
    EXPECT_FALSE(loadBmpStream(bmp.file()));
    EXPECT_FALSE(loadBmpStream(SBmp{1, 1, 32, 3, {}, Bytes(16)}.file()));
    EXPECT_FALSE(loadBmpStream(encodeBmp(image->pixels, 72, eAlpha::Keep).value()));
}

} // namespace
} // namespace pictarelle
