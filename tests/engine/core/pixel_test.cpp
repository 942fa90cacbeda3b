/*
 * Pins exact pixel values for the blending functions and the exact sequence of the random
 * generator. A plot changes a pixel in place, given a source colour and a coverage from 0 to 255.
 * The spray joins both: a random draw decides whether the plot it wraps runs.
 */
#include "engine/core/pixel.h"
#include "engine/core/random.h"

#include <gtest/gtest.h>

namespace pictarelle {
namespace {

TEST(Pixel, BasicPlotsMixEachChannelAndKeepAlpha) {
    const struct {
        const char* name;
        TPlotFn plot;
        uint32_t atHalf, atFull;
    } cases[] = {
        {"normal", plotNormal, makeRgb(149, 75, 128), makeRgb(100, 100, 255)},
        {"multiply", plotMultiply, makeRgb(139, 34, 0), makeRgb(78, 19, 0)},
        {"add", plotAdd, makeRgb(250, 100, 128), makeRgb(255, 150, 255)},
        {"subtract", plotSubtract, makeRgb(150, 0, 0), makeRgb(100, 0, 0)},
        {"table", blendRgbByTable, makeRgb(150, 75, 127), makeRgb(100, 100, 255)},
    };
    // The pixel has alpha 7 and the source 99, so a plot that touched alpha would show. Add at 128
    // gives red 200 + 50 = 250; at 255 the sum of 300 stops at 255.
    constexpr uint32_t kBelow = makeArgb(7, 200, 50, 0);
    for (const auto& c : cases) {
        const auto plotted = [&](int coverage) {
            uint32_t pixel = kBelow;
            c.plot(pixel, makeArgb(99, 100, 100, 255), coverage);
            return pixel;
        };
        EXPECT_EQ(plotted(0), kBelow) << c.name;
        EXPECT_EQ(plotted(128), withAlpha(c.atHalf, 7)) << c.name;
        EXPECT_EQ(plotted(255), withAlpha(c.atFull, 7)) << c.name;
    }
}

// Exact blending would give 254 and 1 here.
TEST(Pixel, TableBlendFallsShortAtBothEnds) {
    uint8_t byte = 0;
    blendByteByTable(byte, 255, 254);
    EXPECT_EQ(byte, 253);
    byte = 255;
    blendByteByTable(byte, 0, 254);
    EXPECT_EQ(byte, 2);
}

TEST(Random, SequenceIsFixed) {
    // The states after seed 1 are 0x08088406, 0xDC6DAC1F and 0x33DC589C.
    SRandom bytes = randomInit(1, 0, 256);
    for (const int expected : {0x08, 0xDC, 0x33}) EXPECT_EQ(randomNext(bytes), expected);
    EXPECT_EQ(bytes.count, 3);

    // The state is scaled to the 20 values from -10 to 9: 0xDC6DAC1F is 0.861 of 2^32, times 20 is
    // 17.2, and -10 + 17 = 7.
    SRandom signedRange = randomInit(1, -10, 10);
    for (const int expected : {-10, 7, -6}) EXPECT_EQ(randomNext(signedRange), expected);
}

TEST(Random, SprayPlotsBelowDensityTimesAlphaAndAlwaysDraws) {
    // The draws are 8, 220 and 51. Had one refused plot not drawn, the third would meet 220 and
    // stay empty.
    SSpray spray{.random = randomInit(1, 0, 256), .density = 128};
    const auto plot = plotSpray(spray, plotCopy);
    uint32_t pixels[3] = {};
    plot(pixels[0], withAlpha(1, 16), 255);  // Threshold 8 against 8.
    plot(pixels[1], withAlpha(1, 255), 255); // 128 against 220.
    plot(pixels[2], withAlpha(1, 104), 255); // 52 against 51.
    EXPECT_EQ(pixels[0], 0u);
    EXPECT_EQ(pixels[1], 0u);
    EXPECT_EQ(pixels[2], withAlpha(1, 104));
}

} // namespace
} // namespace pictarelle
