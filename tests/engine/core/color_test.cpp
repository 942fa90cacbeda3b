/*
 * Pins the conversions between RGB, HSV, HLS and CMYK, and the default palette, to exact integers.
 * Components are 16.16 fixed point from 0 to 255, and hues are degrees in the same form: 200 is
 * 200 x 65536 = 13107200, and magenta's 300 degrees are 19660800. The way back starts from the
 * table's values, not from computed ones, so an error in one direction does not spread to the
 * other.
 */
#include "engine/core/color.h"

#include <gtest/gtest.h>

namespace pictarelle {
namespace {

// A colour in each model, and what comes back from it: the conversions round down.
// NOLINTNEXTLINE(clang-analyzer-optin.performance.Padding): each model reads best beside what it gives back.
struct SColorCase {
    SRgb rgb;
    SHsvColor hsv;
    // Need not equal rgb: {40, 99, 250} comes back as {40, 98, 250}.
    SRgb fromHsv;
    SHlsColor hls;
    SRgb fromHls;
    // May differ slightly from hls: for {200, 120, 30} the hue is 2081700 here and 2081760 there.
    SHlsColor olderHls;
    SRgb fromOlderHls;
};

// At least one in each sector of the wheel, worked out with exact fractions.
constexpr SColorCase kColors[] = {
    {{255, 0, 255},
     {19660800, 16711680, 16711680},
     {255, 0, 255},
     {19660800, 8355840, 16711680},
     {255, 0, 255},
     {19660800, 8355840, 16711680},
     {255, 0, 255}},
    {{200, 120, 30},
     {2081760, 14204775, 13107200},
     {200, 120, 30},
     {2081760, 7536525, 12352200},
     {199, 119, 29},
     {2081700, 7536525, 12352200},
     {199, 119, 29}},
    {{90, 201, 17},
     {6304260, 15298215, 13172736},
     {90, 201, 17},
     {6304260, 7143315, 14105325},
     {89, 200, 16},
     {6304320, 7143315, 14105325},
     {89, 200, 16}},
    {{10, 130, 77},
     {10059780, 15425970, 8519680},
     {10, 130, 77},
     {10059780, 4587450, 14324370},
     {9, 129, 76},
     {10059720, 4587450, 14324370},
     {9, 129, 76}},
    {{40, 99, 250},
     {14623920, 14037750, 16384000},
     {40, 98, 250},
     {14623920, 9502575, 15951525},
     {39, 98, 250},
     {14623920, 9502575, 15952035},
     {39, 98, 250}},
    {{180, 160, 254},
     {16565280, 6184515, 16646144},
     {180, 160, 254},
     {16565280, 13565745, 16362075},
     {179, 159, 253},
     {16565280, 13566000, 16363605},
     {179, 159, 254}},
    {{255, 3, 100},
     {22079400, 16514820, 16711680},
     {255, 3, 100},
     {22079400, 8454015, 16711680},
     {255, 2, 99},
     {22079400, 8454015, 16711680},
     {255, 2, 99}},
};

TEST(Color, HueModelsConvertToTheLastBit) {
    for (const SColorCase& color : kColors) {
        SCOPED_TRACE(rgbToPixel(color.rgb));
        EXPECT_EQ(rgbToHsv(color.rgb), color.hsv);
        EXPECT_EQ(hsvToRgb(color.hsv), color.fromHsv);
        EXPECT_EQ(rgbToHls(color.rgb), color.hls);
        EXPECT_EQ(hlsToRgb(color.hls), color.fromHls);
        EXPECT_EQ(rgbToHlsInt(color.rgb), color.olderHls);
        EXPECT_EQ(hlsIntToRgb(color.olderHls), color.fromOlderHls);
    }
}

TEST(Color, GraysHaveNoHueAndPixelsKeepTheirAlpha) {
    EXPECT_EQ(pixelToHsv(0xFF000000), SHsvColor{});
    EXPECT_EQ(pixelToHsv(0x12808080), (SHsvColor{0, 0, 128 << 16}));
    EXPECT_EQ(pixelToHls(0x12808080), (SHlsColor{0, 128 << 16, 0}));
    // With zero saturation the hue of 77 has no effect, and only the alpha 0x12 is taken from the
    // second pixel.
    EXPECT_EQ(hsvToPixel({77 << 16, 0, 128 << 16}, 0x12345678), 0x12808080u);
    EXPECT_EQ(hlsToPixel({77 << 16, 128 << 16, 0}, 0x12345678), 0x12808080u);
}

TEST(Color, AnyHueWrapsAndOtherComponentsAreHeldToTheirRange) {
    // A turn is 360 x 65536 = 23592960, and 91 turns, 2146959360, are the most that fit in an int.
    for (const int hue : {kFullHueTurn, -2 * kFullHueTurn, 91 * kFullHueTurn}) {
        EXPECT_EQ(hsvToPixel({hue, kFullComponent, kFullComponent}), 0xFF0000u);
        EXPECT_EQ(hlsToPixel({hue, kFullComponent / 2, kFullComponent}), 0xFF0000u);
    }
    EXPECT_EQ(hsvToPixel({0, INT32_MAX, INT32_MAX}), 0xFF0000u);
    // Lightness is held to 0, which gives black for any hue and saturation.
    EXPECT_EQ(hlsToPixel({INT32_MAX, INT32_MIN, INT32_MAX}), 0u);
}

TEST(Color, InksAndTheDefaultPalette) {
    EXPECT_EQ(cmykToRgb({}), (SRgb{255, 255, 255}));
    EXPECT_EQ(cmykToRgb({.black = kFullComponent}), SRgb{});
    // 155, 255 and 0, each times 0.8.
    EXPECT_EQ(cmykToRgb({100 << 16, 0, kFullComponent, 51 << 16}), (SRgb{124, 204, 0}));

    const auto palette = makePalette332();
    EXPECT_EQ(palette[1], makeRgb(36, 0, 0));
    // Red sits in the low three bits, green in the next three and blue in the top two. Index 83
    // has red 3 x 255 / 7 = 109, green 2 x 255 / 7 = 72 and blue 1 x 255 / 3 = 85, rounded down.
    EXPECT_EQ(palette[64 + 2 * 8 + 3], makeRgb(109, 72, 85));
    EXPECT_EQ(palette[255], kRgbMask);
}

} // namespace
} // namespace pictarelle
