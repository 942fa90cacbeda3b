/*
 * Draws lines and frames into tiny rasters and compares every pixel with a written-out table, so a
 * stray write fails like a missing one. Two small callbacks stand in for the pixel operation and
 * reveal how often a pixel is plotted and which parameter reaches it. The smooth lines need no
 * callback: their coverage shows in the blue byte.
 */
#include "engine/core/drawing/lines.h"
#include "support/rasters.h"

namespace pictarelle {
namespace {

constexpr uint32_t kBlue = 255;

// Adds instead of overwriting, so a pixel plotted twice would show a doubled colour.
void addColor(uint32_t& pixel, uint32_t color, int /*parameter*/) {
    pixel += color;
}

void storeParameter(uint32_t& pixel, uint32_t /*color*/, int parameter) {
    pixel = parameter;
}

TEST(Line, StepsTruncateTowardTheStartAndCarryTheParameter) {
    TMTC raster(4, 2);
    lineCallback(raster, {{0, 0}, 10}, {{3, 1}, 20}, 0, storeParameter);
    EXPECT_TRUE(samePixels(raster, rasterOf({{10, 13, 16, 0}, {0, 0, 0, 20}})));
    raster.fillAll(0);
    // The parameter drops by 10/3 a step, and the distance from the start is what gets truncated:
    // 20 - 3 = 17 in row 1, 20 - 6 = 14 in row 0. Rows 2 and -1 are clipped.
    lineCallback(raster, {{3, 2}, 20}, {{2, -1}, 10}, 0, storeParameter);
    // With no step to take, the start's parameter wins: 5, not 6.
    lineCallback(raster, {{0, 1}, 5}, {{0, 1}, 6}, 0, storeParameter);
    EXPECT_TRUE(samePixels(raster, rasterOf({{0, 0, 0, 14}, {5, 0, 0, 17}})));
}

TEST(Frame, PlotsEachOutlinePixelOnce) {
    const auto framed = [](const SRect& rect) {
        TMTC raster(3, 3);
        frameRectColours(raster, rect, {.topLeft = 1, .bottomRight = 5}, 255, addColor);
        return raster;
    };
    // The bottom left corner belongs to topLeft, the other two shared corners to bottomRight.
    EXPECT_TRUE(samePixels(framed({0, 0, 3, 3}), rasterOf({{1, 1, 5}, {1, 0, 5}, {1, 5, 5}})));
    EXPECT_TRUE(samePixels(framed({1, 1, 2, 2}), rasterOf({{0, 0, 0}, {0, 1, 5}, {0, 1, 5}})));
    EXPECT_TRUE(samePixels(framed({1, 0, 1, 2}), rasterOf({{0, 1, 0}, {0, 1, 0}, {0, 0, 0}})));
    EXPECT_TRUE(samePixels(framed({-1, -1, 3, 9}), rasterOf({{0, 5, 0}, {0, 5, 0}, {0, 5, 0}})));
    EXPECT_TRUE(samePixels(framed({1, 1, 0, 2}), TMTC(3, 3)));
}

TEST(SmoothLine, IsOneStepFlatterThanItsEndsInEitherDirection) {
    TMTC wide(4, 2);
    // The slope is 1/(3 + 1), not 1/3, so the last column is still split 63 to 192. Swapping the
    // ends changes nothing.
    drawLineAA(wide, kBlue, true, {3, 1}, {0, 0});
    EXPECT_TRUE(samePixels(wide, rasterOf({{255, 191, 127, 63}, {0, 64, 128, 192}})));
    TMTC steep(2, 4);
    drawLineAA(steep, kBlue, true, {0, 0}, {1, 3});
    EXPECT_TRUE(samePixels(steep, rasterOf({{255, 0}, {191, 64}, {127, 128}, {63, 192}})));
}

TEST(SmoothLine, FadesFromItsLowerEnd) {
    TMTC raster(4, 2);
    // Opacity falls by a quarter a pixel from x = 0 and so never reaches 0 at the far end.
    drawLineAAFade(raster, kBlue, false, {{3, 0.5f}, 0}, {{0, 0.5f}, 1});
    EXPECT_TRUE(samePixels(raster, rasterOf({{255, 191, 127, 63}, {0, 0, 0, 0}})));
}

TEST(SmoothLine, DrawsNothingFromAboveTheRasterOrFromAbsurdEnds) {
    TMTC raster(4, 2);
    drawLineAA(raster, kBlue, true, {0, -0.5f}, {3, -0.5f});
    drawLineAA(raster, kBlue, true, {0, 0}, {1e30f, 0});
    drawLineAA(raster, kBlue, true, {0, 0}, {std::numeric_limits<float>::quiet_NaN(), 0});
    EXPECT_TRUE(samePixels(raster, TMTC(4, 2)));
}

} // namespace
} // namespace pictarelle
