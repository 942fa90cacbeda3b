/*
 * Checks where the checker pattern is anchored and how pixels are flattened on it or on a single
 * colour.
 */
#include "engine/core/drawing/checker.h"
#include "support/rasters.h"

namespace pictarelle {
namespace {

constexpr SChecker kChecker{.cell = {2, 1}, .evenColor = 1, .oddColor = 2};

TEST(Checker, StartsAtTheRectangleOrAtTheRaster) {
    TMTC raster(5, 2);
    // The pattern starts at the corner after clipping, (1, 0), whereas the aligned call counts
    // cells from the raster's origin.
    fillChecker(raster, {1, -1, 3, 9}, kChecker);
    EXPECT_TRUE(samePixels(raster, rasterOf({{0, 1, 1, 2, 0}, {0, 2, 2, 1, 0}})));
    fillCheckerAligned(raster, {1, -1, 3, 9}, kChecker);
    EXPECT_TRUE(samePixels(raster, rasterOf({{0, 1, 2, 2, 0}, {0, 2, 1, 1, 0}})));
    EXPECT_FALSE(fillChecker(raster, raster.getBounds(), {.cell = {0, 4}}));
}

TEST(Checker, TheCellAtTheOriginReachesToBothSides) {
    TMTC raster(9, 1);
    // Column 4 is at -1 from the origin, and -1 / 2 truncates to 0, so the origin's cell is three
    // wide, 4 to 6.
    flattenOnChecker(raster, {0, 0, 9, 1}, {5, 0}, kChecker);
    EXPECT_TRUE(samePixels(raster, rasterOf({{1, 1, 2, 2, 1, 1, 1, 2, 2}})));
}

TEST(Checker, FlatteningLeavesOpaquePixelsAndGivesTheRestTheBackgroundsAlpha) {
    TMTC raster = rasterOf({{0xFF123456, 0x00123456, 0x80FF0000, 0}});
    // Half-transparent red over blue gives 0x80 red and 0x7F blue.
    flattenOnColor(raster, {kIntMin, 0, 3, 1}, 0x110000FF);
    EXPECT_TRUE(samePixels(raster, rasterOf({{0xFF123456, 0x110000FF, 0x1180007F, 0}})));
}

} // namespace
} // namespace pictarelle
