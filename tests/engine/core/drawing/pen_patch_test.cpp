/*
 * Checks the square of canvas pixels that grab copies around a pen position. The first case fixes
 * where that square lies and which offsets a dab gets inside it; the second compares its pixels
 * with clamped reads of the canvas. The last covers the ways in which grab reports failure.
 */
#include "engine/core/drawing/pen_patch.h"
#include "support/allocation_failure.h"
#include "support/rasters.h"

namespace pictarelle {
namespace {

TEST(PenPatch, IsPlacedAroundThePensPixel) {
    const TMTC canvas(30, 30);
    CPenTC patch;
    ASSERT_TRUE(patch.grab(canvas, {10.5f, 20.25f}, 2.2f));
    // The sizes here fit a half width of the radius rounded up plus 3: 3 + 3 = 6, thus 2 * 6 + 1 =
    // 13, and the origin is (10 - 6, 20 - 6).
    EXPECT_EQ(patch.size(), (SSize{13, 13}));
    EXPECT_EQ(patch.origin, (SPoint{4, 14}));
    // In y, 6 + 0.25 - 2.4 = 3.85 is rounded to 4 here, but cut to 3 by the fixed-point variant
    // below.
    EXPECT_EQ(patch.dabOffset(2.4f), (SPoint{4, 4}));
    EXPECT_EQ(patch.dabOffsetFix({floatToFix(2.4f), floatToFix(2.4f)}), (SPoint{4, 3}));
    EXPECT_FALSE(patch.dabOffset(6.1f));
    EXPECT_FALSE(patch.dabOffsetFix({0, intToFix(6) + 1}));

    ASSERT_TRUE(patch.grab(canvas, {-1.25f, 0}, 1));
    // The pixel of -1.25 is -1, giving -1 - 4 = -5, while the fraction counts up from -2.
    EXPECT_EQ(patch.origin, (SPoint{-5, -4}));
    EXPECT_EQ(patch.fraction, (SPointF{0.75f, 0}));
}

TEST(PenPatch, RepeatsTheNearestPixelBeyondTheCanvas) {
    const TMTC canvas = randomRaster({12, 5});
    for (const SPointF center : {SPointF{0, 0}, {6, 2}, {11, 4}, {40, 2}, {-40, -40}, {1e30f, -1e30f}}) {
        CPenTC patch;
        ASSERT_TRUE(patch.grab(canvas, center, 1));
        TMTC expected(9, 9);
        for (int y = 0; y < 9; ++y) {
            for (int x = 0; x < 9; ++x) {
                const SPoint at = patch.origin + SPoint{x, y};
                expected.setPixel(x, y, canvas.getPixelClamped(at.x, at.y));
            }
        }
        EXPECT_TRUE(samePixels(patch, expected)) << center.x;
    }
}

TEST(PenPatch, FailsWithoutCanvasOrMemory) {
    const TMTC canvas(4, 4);
    CPenTC patch;
    EXPECT_FALSE(patch.grab(TMTC(), {}, 1));
    EXPECT_FALSE(patch.grab(canvas, {}, 1e30f));
    // Declared after the canvas, whose own allocation must succeed.
    const CAllocationFailure failure;
    EXPECT_FALSE(patch.grab(canvas, {}, 1));
}

} // namespace
} // namespace pictarelle
