/*
 * Exercises three ways to resize a raster: averaging, box filtering and repeating pixels. Expected
 * values are small enough to work out by hand, and untouched target pixels are compared too. A
 * final case puts the same unusable rasters through all three, which must return false.
 */
#include "engine/core/drawing/scaling.h"
#include "support/rasters.h"

namespace pictarelle {
namespace {

TEST(Scaling, SupersamplingAveragesEveryByte) {
    const TMTC source = randomRaster({7, 5});
    TMTC same(7, 5);
    supersampleTo(source, same);
    EXPECT_TRUE(samePixels(same, source));

    TMTC single(1, 1);
    supersampleTo(rasterOf({{0xFF000000, 0x00800000}, {0x00004000, 0x00000023}}), single);
    // Each byte is averaged apart from the others and truncated: 0xFF / 4 gives 0x3F and 0x23 / 4
    // gives 8.
    EXPECT_EQ(single.getPixel(0, 0), 0x3F201008u);
}

TEST(Scaling, BoxesAreOnePixelTooWideAndRepeatTheEdge) {
    const TMTC source = rasterOf({{0, 9, 18, 90}, {0, 9, 18, 90}, {90, 99, 108, 180}, {90, 99, 108, 180}});
    TMTC target(2, 2);
    // Only row 1 of the target lies in this area, so row 0 keeps its zeros.
    boxScaleTo(source, target, {0, 1, 9, 9});
    EXPECT_TRUE(samePixels(target, rasterOf({{0, 0}, {99, 156}})));
    boxScaleTo(source, target, target.getBounds());
    // A box covers 3 by 3 pixels although the scale is 2. The first is 9 across plus 30 down = 39;
    // the second reads 18, 90 and the repeated 90, mean 66, plus 30 = 96.
    EXPECT_TRUE(samePixels(target, rasterOf({{39, 96}, {99, 156}})));
}

TEST(Scaling, StretchingRepeatsPixelsOfTheClippedSource) {
    TMTC target(5, 4);
    // The source is cut to 2 by 2 before the scale is taken, so each pixel doubles and the 9s stay
    // out.
    stretchFrom(target, rasterOf({{9, 1, 2}, {9, 3, 4}}), {.destination = {1, 0, 4, 4}, .source = {1, 0, 9, 9}});
    EXPECT_TRUE(samePixels(target, rasterOf({{0, 1, 1, 2, 2}, {0, 1, 1, 2, 2}, {0, 3, 3, 4, 4}, {0, 3, 3, 4, 4}})));
}

TEST(Scaling, StretchingFarFillsTheLastColumnsAndRows) {
    // A step of 1/416 rounded to 65536ths is 158, and 415 such steps make 65570, beyond a source
    // one row high. The last row must be filled all the same.
    for (const auto& [from, to] : {std::pair<SSize, SSize>{{100, 1}, {5000, 2}}, {{1, 1}, {2, 416}}}) {
        TMTC target(to);
        stretchFrom(target, filledRaster(from, 7), {.destination = rectFromSize(to), .source = rectFromSize(from)});
        EXPECT_TRUE(samePixels(target, filledRaster(to, 7)));
    }
}

TEST(Scaling, EmptyAndOversizedImagesAreRefused) {
    TMTC small(2, 2);
    TMTC empty;
    TMTC oversized(kFixMaxWhole + 1, 1);
    for (const auto& [source, target] : {std::pair{&small, &empty}, {&empty, &small}, {&oversized, &small}}) {
        EXPECT_FALSE(supersampleTo(*source, *target));
        EXPECT_FALSE(boxScaleTo(*source, *target, {0, 0, 2, 2}));
        EXPECT_FALSE(stretchFrom(*target, *source, {.destination = {0, 0, 2, 2}, .source = {0, 0, 2, 2}}));
    }
}

} // namespace
} // namespace pictarelle
