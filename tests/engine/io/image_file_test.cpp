// The image codecs against ImageMagick, in both directions.
#include "engine/io/image/bmp.h"
#include "engine/io/image/png.h"
#include "engine/io/image_file.h"
#include "support/allocation_failure.h"
#include "support/claimed_sizes.h"
#include "support/commands.h"
#include "support/rasters.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>

#include <ranges>

namespace pictarelle {
namespace {

// Odd sides, so that rows need padding and JPEG blocks are cut.
constexpr SSize kSize{19, 17};

// No channel wraps: at the far corner (18, 16) the arguments are 17, 234, 240 and 56. Neighbouring
// pixels differ by at most 15 in a channel, which keeps JPEG's losses small.
TMTC smoothImage() {
    TMTC image(kSize);
    for (int y = 0; y < kSize.height; ++y)
        for (int x = 0; x < kSize.width; ++x)
            image.setPixel(x, y, makeArgb(255 - 7 * (x + y), 13 * x, 15 * y, 200 - x * y / 2));
    return image;
}

TMTC opaque(TMTC image) {
    image.setAlpha(255);
    return image;
}

// The worst single byte decides, alpha included, so one bad pixel can't hide in an average. Images
// of different sizes give INT32_MAX, above every tolerance used here.
int largestDifference(const TMTC& a, const TMTC& b) {
    if (a.size() != b.size()) return INT32_MAX;
    const ByteSpan first = bytesOf(a.pixels()), second = bytesOf(b.pixels());
    int largest = 0;
    for (size_t i = 0; i < first.size(); ++i) largest = std::max(largest, std::abs(first[i] - second[i]));
    return largest;
}

// The name is more than a label: the test compares it with BmpCore and JpegProgressive to pick its
// expectations, so renaming those rows changes what is checked.
struct SVariety {
    const char* name;
    const char* options; // ends in the file to write
    int tolerance = 0;
};

class ImageVariety : public testing::TestWithParam<SVariety> {};

TEST_P(ImageVariety, LoadsAsImageMagickDoesAndNoTruncationGivesOtherPixels) {
    const SVariety& variety = GetParam();
    const CTempFolder folder;
    folder.write(".source", bytesOf(smoothImage().pixels()));
    // Raw samples carry no dimensions, so 19x17 repeats kSize and must change with it. The row's
    // options come last and can override the density: JpegPerCentimeter's 118 per centimetre is
    // 299.72 per inch, which still has to load as 300.
    runCommand(folder.path(),
               std::string("convert-im6 -size 19x17 -depth 8 bgra:.source -units PixelsPerInch -density 300 ") +
                   variety.options);
    // The options choose the file's name, so it is looked up here, and must come after .source in
    // names().
    const std::string name = folder.names().back();

    const std::optional<SDecodedImage> image = loadImageFile(folder.file(name));
    ASSERT_TRUE(image);
    // Both sides decode the same file, so what the encoder lost to a palette or to JPEG doesn't
    // count, only how the two readers differ.
    EXPECT_LE(largestDifference(image->pixels, pixelsByImageMagick(folder.path(), name)), variety.tolerance);
    EXPECT_EQ(image->dpi, variety.name == std::string("BmpCore") ? 0 : 300);

    const Bytes file = folder.read(name);
    const bool progressive = variety.name == std::string("JpegProgressive"); // early scans are an image of their own
    // The JPEG reader is the fallback, which also takes in the capital x.JPG that a lower-case
    // ends_with would miss.
    const auto decode = [&](ByteSpan cut) {
        return name.ends_with("bmp") ? bmpGetImage(cut) : name.ends_with("png") ? pngGetImage(cut) : jpegGetImage(cut);
    };
    for (size_t size = 0; size < file.size(); ++size) {
        // Each cut, from the empty one up, gets a buffer of its own without the bytes that follow.
        // It may be refused, or give the whole image if what is missing wasn't needed.
        const std::optional<SDecodedImage> cut = decode(Bytes(file.data(), file.data() + size));
        EXPECT_TRUE(!cut || progressive || cut->pixels == image->pixels) << size;
    }
}

const SVariety kVarieties[] = {
    {"Bmp1", "-alpha off -monochrome BMP3:x.bmp"},
    {"Bmp4", "-alpha off -colors 12 -type Palette -compress None BMP3:x.bmp"},
    {"Bmp8", "-alpha off -colors 200 -type Palette -compress None BMP3:x.bmp"},
    {"Bmp8Runs", "-alpha off -colors 40 -type Palette -compress RLE x.bmp"},
    {"Bmp555", "-alpha off -define bmp:subtype=RGB555 x.bmp", 1},
    {"Bmp565", "-alpha off -define bmp:subtype=RGB565 x.bmp", 1},
    {"Bmp4444", "-define bmp:subtype=ARGB4444 x.bmp", 15}, // ImageMagick widens 15 to 240, not 255
    {"Bmp24", "-alpha off BMP3:x.bmp"},
    {"Bmp32", "x.bmp"},
    {"BmpCore", "-alpha off -colors 12 -type Palette BMP2:x.bmp"},
    {"PngGrey1", "-alpha off -monochrome -define png:color-type=0 -define png:bit-depth=1 x.png"},
    {"PngGrey16", "-alpha off -colorspace Gray -define png:color-type=0 -define png:bit-depth=16 x.png", 1},
    {"PngGreyAlpha", "-colorspace Gray -define png:color-type=4 x.png"},
    {"PngPaletteAlpha", "-colors 12 PNG8:x.png"},
    {"PngRgb", "-alpha off PNG24:x.png"},
    {"PngColorKey", "-alpha off -transparent '#0000C8' PNG24:x.png"},
    {"PngRgba", "PNG32:x.png"},
    {"PngRgba16Interlaced", "-interlace PNG PNG64:x.png"},
    {"JpegGrey", "-colorspace Gray x.jpg", 1},
    {"JpegColor", "-sampling-factor 2x2 x.JPG", 1},
    {"JpegProgressive", "-interlace JPEG x.jpg", 1},
    {"JpegCmyk", "-alpha off -colorspace CMYK x.jpg", 2},
    {"JpegPerCentimeter", "-units PixelsPerCentimeter -density 118 x.jpg", 1},
};

INSTANTIATE_TEST_SUITE_P(, ImageVariety, testing::ValuesIn(kVarieties), [](const auto& row) { return row.param.name; });

class ImageFile : public testing::Test {
protected:
    std::string identify(const std::string& format, const std::string& name) {
        return runCommand(folder.path(), "identify-im6 -units PixelsPerInch -format '" + format + "' " + name);
    }

    // Each call overwrites x.jpg, so later reads by that name see the last image saved.
    Bytes savedJpeg(const TMTC& image, const SJpegOptions& options) {
        EXPECT_TRUE(jpegSaveImage(folder.file("x.jpg"), image, 150, options));
        return folder.read("x.jpg");
    }

    CTempFolder folder;
};

TEST_F(ImageFile, ImageMagickReadsOurBmpAndPngExactly) {
    const TMTC image = randomRaster(kSize);
    for (const std::string name : {"x.bmp", "x.png"}) {
        for (const eAlpha alpha : {eAlpha::Drop, eAlpha::Keep}) {
            SCOPED_TRACE(name);
            const std::string path = folder.file(name);
            ASSERT_TRUE(name == "x.bmp" ? bmpSaveImage(path, image, 350, alpha)
                                        : pngSaveImage(path, image, 350, alpha));
            const TMTC expected = alpha == eAlpha::Keep ? image : opaque(image);
            EXPECT_TRUE(samePixels(pixelsByImageMagick(folder.path(), name), expected));
            // Both formats hold whole pixels per metre: 350 dpi is 13779.53, and 13780 reads back
            // as 350.012, hence the margin. Our own reader has to come back to 350 exactly.
            EXPECT_NEAR(std::stod(identify("%x", name)), 350, 0.05);
            EXPECT_EQ(loadImageFile(folder.file(name)).value().dpi, 350);
        }
    }
}

// Told of every batch of rows, rising to the whole, whichever way the file is read; and reading so gives the same
// image.
TEST_F(ImageFile, ReadersTellTheirRowsAsTheyGo) {
    const TMTC image = randomRaster({40, 300});
    ASSERT_TRUE(pngSaveImage(folder.file("plain.png"), image, 72, eAlpha::Keep));
    ASSERT_TRUE(jpegSaveImage(folder.file("x.jpg"), image, 72, {.quality = 90}));
    runCommand(folder.path(), "convert-im6 plain.png -interlace PNG interlaced.png");
    const struct {
        const char* name;
        int total; // an interlaced image counts its seven passes
    } cases[] = {{"plain.png", 300}, {"interlaced.png", 7 * 300}, {"x.jpg", 300}};
    for (const auto& one : cases) {
        SCOPED_TRACE(one.name);
        std::vector<std::pair<int, int>> told;
        const auto read =
            loadImageFile(folder.file(one.name), [&](int done, int total) { told.emplace_back(done, total); });
        ASSERT_TRUE(read);
        EXPECT_EQ(read->pixels, loadImageFile(folder.file(one.name)).value().pixels);
        // These bounds ask for batches: neither a few big jumps nor a call for each of the 300
        // rows.
        ASSERT_GT(told.size(), 3U);
        EXPECT_LT(told.size(), 150U);
        for (size_t i = 0; i < told.size(); ++i) {
            EXPECT_EQ(told[i].second, one.total);
            EXPECT_GT(told[i].first, i > 0 ? told[i - 1].first : 0);
        }
        EXPECT_EQ(told.back().first, one.total);
    }
}

TEST_F(ImageFile, EveryJpegOptionTakesEffect) {
    const std::string format = "%Q %[interlace] %[colorspace] %x";
    savedJpeg(smoothImage(), {.quality = 100});
    EXPECT_EQ(identify(format, "x.jpg"), "100 None sRGB 150");
    EXPECT_LE(largestDifference(pixelsByImageMagick(folder.path(), "x.jpg"), opaque(smoothImage())), 16);
    savedJpeg(smoothImage(), {.progressive = true, .greyscale = true, .quality = 50});
    EXPECT_EQ(identify(format, "x.jpg"), "50 JPEG Gray 150");

    // Noise this size also fills the output buffer more than once.
    const TMTC noise = randomRaster({200, 200});
    // The default options give the yardstick: smoothing without useSmooth must not change a byte,
    // and with it the file must shrink below three quarters.
    const Bytes sharp = savedJpeg(noise, {});
    EXPECT_TRUE(savedJpeg(noise, {.smoothing = 100}) == sharp);
    EXPECT_LT(savedJpeg(noise, {.useSmooth = true, .smoothing = 100}).size(), sharp.size() * 3 / 4);
    // The bytes go to y.jpg because x.jpg now holds the smoothed image. With -regard-warnings,
    // damage that ImageMagick would only warn of counts as an error.
    EXPECT_EQ(pixelsByImageMagick(folder.path(), "-regard-warnings " + folder.write("y.jpg", sharp)).size(),
              noise.size());
}

TEST_F(ImageFile, AnImageThatCannotBeEncodedLeavesTheOldFile) {
    const Bytes old{1, 2, 3};
    const std::string path = folder.write("old", old);
    EXPECT_FALSE(bmpSaveImage(path, TMTC(), 72, eAlpha::Drop));
    EXPECT_FALSE(pngSaveImage(path, TMTC(), 72, eAlpha::Drop));
    // JPEG keeps each side in 16 bits, at most 65535, so 70000 can't be written; a single row
    // keeps the image small.
    EXPECT_FALSE(jpegSaveImage(path, TMTC(70000, 1), 72, {}));
    EXPECT_EQ(folder.read("old"), old);
    EXPECT_THAT(folder.names(), testing::ElementsAre("old"));
}

// Content doesn't pick the reader: the same valid JPEG fails as x.jpeg, an extension that isn't
// taken for JPEG, and as x.png.
TEST_F(ImageFile, OnlyTheExtensionChoosesTheReader) {
    const Bytes jpeg = savedJpeg(smoothImage(), {});
    EXPECT_FALSE(loadImageFile(folder.write("x.jpeg", jpeg)));
    EXPECT_FALSE(loadImageFile(folder.write("x.png", jpeg)));
    EXPECT_FALSE(loadImageFile(folder.file("missing.jpg")));
}

TEST_F(ImageFile, ASizeThatTheDataCannotFillIsRefusedBeforeAllocating) {
    const Bytes huge{0x3E, 0x80}; // 16000, big-endian
    const Bytes png = pngClaimingSize(smoothImage(), {16000, 16000});

    Bytes jpeg = savedJpeg(smoothImage(), {});
    const Bytes frameMarker{0xFF, 0xC0};
    uint8_t* frame = std::to_address(std::search(jpeg.begin(), jpeg.end(), frameMarker.begin(), frameMarker.end()));
    // After the two marker bytes come a two-byte length and one byte of precision, so the height
    // is at 5 and the width at 7. The search needs a baseline file, as the default options give.
    for (const int side : {5, 7}) std::ranges::copy(huge, frame + side);

    Bytes bmp = encodeBmp(smoothImage(), 0, eAlpha::Keep).value();
    constexpr size_t kBmpWidthAt = 18, kBmpHeightAt = 22;
    // BMP is little-endian, so 0x3E80 goes in as 80 3E. The upper two bytes of each four-byte side
    // are already zero for so small an image.
    for (const size_t side : {kBmpWidthAt, kBmpHeightAt}) std::ranges::copy(huge | std::views::reverse, &bmp[side]);

    // Set up after the test files are made, so that only the readers are counted. The last load,
    // of the undamaged x.jpg on disk, shows that the count works: it gets as far as allocating and
    // fails there.
    const CAllocationFailure allocations;
    // The declared sizes are there to be checked before anything is decoded.
    EXPECT_EQ(pngImageSize(png), (SSize{16000, 16000}));
    EXPECT_EQ(bmpImageSize(bmp), (SSize{16000, 16000}));
    EXPECT_FALSE(pngGetImage(png));
    EXPECT_FALSE(jpegGetImage(jpeg));
    // One column more than 16384 x 16384, which is 2^28 pixels; the size alone is refused, as the
    // count stays 0.
    EXPECT_FALSE(allocateImage({16385, 16384}, INT64_MAX));
    EXPECT_EQ(allocations.failures(), 0);
    EXPECT_FALSE(loadImageFile(folder.file("x.jpg")));
    EXPECT_EQ(allocations.failures(), 1);
}

} // namespace
} // namespace pictarelle
