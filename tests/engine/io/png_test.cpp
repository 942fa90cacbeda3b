// The PNG writer: its bytes for any number of threads, and what libpng, ImageMagick and a decoder of Python's own make
// of them.
#include "engine/core/parallel.h"
#include "engine/io/image/png.h"
#include "support/commands.h"
#include "support/paths.h"
#include "support/rasters.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <thread>

namespace pictarelle {
namespace {

// Noise, flat colour and gradients in bands, so that each filter has rows where it does best.
TMTC mixedImage(SSize size) {
    // Bands are nine rows high and repeat after 36, so an image of fewer than ten rows is noise
    // alone.
    TMTC image = randomRaster(size, 7);
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x) {
            switch (y / 9 % 4) {
            case 0: break;
            case 1: image.setPixel(x, y, 0xC0336699); break;
            case 2: image.setPixel(x, y, makeArgb(255, x & 0xFF, y & 0xFF, (x + y) & 0xFF)); break;
            case 3: image.setPixel(x, y, makeArgb(x * 3 & 0xFF, 200, (x * y) & 0xFF, 17)); break;
            }
        }
    return image;
}

// The image comes by value, so the caller's own keeps its alpha for the next round.
TMTC opaque(TMTC image) {
    image.setAlpha(255);
    return image;
}

// The raw bytes that the Python decoder writes: red, green, blue and perhaps alpha.
Bytes fileOrder(const TMTC& image, eAlpha alpha) {
    Bytes bytes;
    for (const uint32_t pixel : image.pixels()) {
        bytes.insert(bytes.end(), {redOf(pixel), greenOf(pixel), blueOf(pixel)});
        if (alpha == eAlpha::Keep) bytes.push_back(alphaOf(pixel));
    }
    return bytes;
}

struct SPngCase {
    const char* name;
    SSize size;
};

class PngWriter : public testing::TestWithParam<SPngCase> {};

TEST_P(PngWriter, WritesTheSameBytesOnAnyNumberOfThreadsAndReadersGetThePixelsBack) {
    const SSize size = GetParam().size;
    const TMTC image = mixedImage(size);
    const CTempFolder folder;
    for (const eAlpha alpha : {eAlpha::Keep, eAlpha::Drop}) {
        SCOPED_TRACE(alpha == eAlpha::Keep ? "with alpha" : "without alpha");
        // The file of the one-thread run, with which the other runs are compared. The count 1 must
        // therefore stay first in the list.
        Bytes alone;
        for (const int threads : {1, 3, 8, 15}) {
            const CThreadCount chosen(threads);
            int rows = 0;
            const std::thread::id caller = std::this_thread::get_id();
            // The writer reports finished rows in portions that add up to the height. It calls
            // back on the thread that called it, so the plain counter needs no lock.
            const std::optional<Bytes> file = encodePng(image, 300, alpha, [&](int more) {
                EXPECT_EQ(std::this_thread::get_id(), caller);
                rows += more;
            });
            ASSERT_TRUE(file);
            EXPECT_EQ(rows, size.height);
            if (threads == 1)
                alone = *file;
            else
                EXPECT_EQ(*file, alone) << threads << " threads";
        }

        // A file without alpha reads back as fully opaque, whatever alpha the source had.
        const TMTC expected = alpha == eAlpha::Keep ? image : opaque(image);
        const std::optional<SDecodedImage> decoded = pngGetImage(alone);
        ASSERT_TRUE(decoded);
        EXPECT_TRUE(samePixels(decoded->pixels, expected));
        EXPECT_EQ(decoded->dpi, 300);

        const std::string name = folder.write("x.png", alone);
        EXPECT_TRUE(samePixels(pixelsByImageMagick(folder.path(), "x.png"), expected));
        // The script prints the width, the height and the number of image data chunks, and leaves
        // the raw samples in x.raw. If it prints nothing, the numbers stay 0 and the size check
        // below fails.
        const std::string described =
            runCommand(PICTARELLE_SOURCE_DIR, "/usr/bin/python3 tests/support/decode_png.py " + shellQuoted(name) +
                                                  ' ' + shellQuoted(folder.file("x.raw")));
        std::istringstream words(described);
        int width = 0, height = 0, chunks = 0;
        words >> width >> height >> chunks;
        EXPECT_EQ((SSize{width, height}), size);
        // The images of 130 and 301 rows must be split into several chunks, and those of one row
        // must have a single one.
        EXPECT_EQ(chunks > 1, size.height > 100) << chunks << " image data chunks";
        EXPECT_EQ(folder.read("x.raw"), fileOrder(image, alpha));
    }
}

// A row two pixels wide has fewer pixels than a pixel has bytes, three or four. The names become
// test names, so they may hold only letters, digits and underscores.
const SPngCase kCases[] = {
    {"ManyPiecesTheLastShort", {67, 301}},
    {"OneRow", {1000, 1}},
    {"OnePixel", {1, 1}},
    {"NarrowerThanAPixelsBytes", {2, 130}},
};

INSTANTIATE_TEST_SUITE_P(, PngWriter, testing::ValuesIn(kCases), [](const auto& row) { return row.param.name; });

} // namespace
} // namespace pictarelle
