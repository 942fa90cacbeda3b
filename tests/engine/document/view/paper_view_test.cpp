/*
 * Checks how a view places and draws a picture: zoom, turning, conversion between window and
 * canvas, pans and partial repaints. Expected values are fixed numbers or are worked out again
 * here from the placing. An upright view is placed by offset and scroll position, a turned one by
 * the canvas point at the middle of the window. Most tests drive a CPaperView directly; EveryView
 * goes through a TPaper and rebuilds a screen from the areas its observer collected.
 */
#include "engine/core/fixed.h"
#include "engine/document/view/paper_view.h"
#include "support/rasters.h"
#include "support/test_picture.h"

#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

namespace pictarelle {
namespace {

constexpr SSize kWindow{61, 44};

// Levels beyond the range are clamped, and a zoom step returns whether it changed anything. One
// step out from -7 still succeeds and the next fails, so -8 is the lowest level.
TEST(PaperView, HoldsTheZoomToItsLevels) {
    CPaperView view;
    view.setZoomLevel(20);
    EXPECT_EQ(view.getZoomScale(), 8);
    EXPECT_FALSE(view.zoomIn());
    view.setZoomLevel(-7);
    EXPECT_TRUE(view.zoomOut());
    EXPECT_EQ(static_cast<int>(view.getZoomScale() * 100.0), 6);
    EXPECT_FALSE(view.zoomOut());
}

// Without smoothing, levels from 0 up only repeat pixels, so all of them are direct. With
// smoothing, 1, 2, 3 and 5 drop out, because at a fractional scale a window pixel can straddle two
// canvas pixels and has to mix them.
TEST(PaperView, IsDirectOnlyWhereNoPixelsAreMixedOrDropped) {
    for (const bool smooth : {false, true}) {
        CPaperView view;
        view.setSmoothView(smooth);
        std::vector<int> direct;
        for (int level = kMinZoomLevel; level <= kMaxZoomLevel; ++level) {
            view.setZoomLevel(level);
            if (view.isDirectView()) direct.push_back(level);
        }
        EXPECT_EQ(direct, smooth ? (std::vector{0, 4, 6, 7, 8, 9}) : (std::vector{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    }
}

// Angles are kept above -360 and up to 0, so 90 becomes -270, and NAN falls back to 0. The exact
// comparisons require quarter turns to give a sine and cosine of exactly 0, 1 or -1, which a sine
// taken of rounded radians would miss.
TEST(PaperView, KeepsItsAngleWithinOneBackwardTurn) {
    const struct {
        float given, kept, sin, cos;
    } cases[] = {{360, 0, 0, 1}, {90, -270, 1, 0}, {-450, -90, -1, 0}, {180, -180, 0, -1}, {NAN, 0, 0, 1}};
    for (const auto& angle : cases) {
        CPaperView view;
        view.setViewAngleDeg(angle.given);
        EXPECT_EQ(view.viewAngleDeg(), angle.kept);
        EXPECT_EQ(view.viewSin(), angle.sin);
        EXPECT_EQ(view.viewCos(), angle.cos);
        EXPECT_EQ(view.isRotated(), angle.kept != 0);
    }
}

TEST(PaperView, ConvertsBetweenWindowAndCanvas) {
    CPaperView view;
    view.setViewSize({200, 100});
    view.setZoomLevel(4);
    view.setViewOffset({30, 0});
    view.setScrollPos({0, 7});
    // Upright, canvas = (window - offset) / scale + scroll. At scale 2 that is (41 - 30) / 2 + 0 =
    // 5.5 and (10 - 0) / 2 + 7 = 12.
    EXPECT_EQ(view.windowToCanvasF({41, 10}), (SPointF{5.5f, 12}));
    EXPECT_EQ(view.canvasToWindow({5, 12}), (SPoint{40, 10}));
    EXPECT_EQ(view.getViewCenter(), (SPoint{35, 32}));
    view.setZoomLevel(-3);
    EXPECT_EQ(view.canvasToWindow({1, 7}), (SPoint{31, 0})); // A half rounds up.

    view.setZoomLevel(4);
    view.setViewOrigin({50, 60});
    view.setViewAngleDeg(-90);
    // The window's middle (100, 50) shows the origin (50, 60). Ten pixels to its right are 5
    // canvas pixels at scale 2, which the turn by -90 points up the canvas, giving (50, 55).
    EXPECT_EQ(view.windowToCanvasF({110, 50}), (SPointF{50, 55}));
    EXPECT_EQ(view.canvasToWindowF({50, 55}), (SPointF{110, 50}));
    // The step is in canvas pixels along the turned axes: 4 moves the centre by 4, not by 2,
    // although the scale is 2.
    view.moveViewCenter({4, 0});
    EXPECT_EQ(view.getViewCenter(), (SPoint{50, 64}));
}

// A turned view moved by whole pixels is drawn on the lattice of the view as placed. After a long pan of small moves,
// the conversions that the pointer and the overlays use still find the picture where it is drawn, to a tenth of a
// pixel at the zoom where the 16.16 steps are furthest off; once the pan goes too far the view is placed afresh.
TEST(PaperView, AViewMovedByWholePixelsStaysWhereThePointerFindsIt) {
    CPaperView view;
    view.setViewSize(kWindow);
    view.setZoomLevel(8);
    view.setViewAngleDeg(43);
    view.setViewOrigin({5000, 4000});
    for (int move = 0; move < 2000; ++move) view.moveViewBy({1, move % 3 == 0 ? -1 : 0});
    // The shift runs against the pans. Of the 2000 moves, those numbered 0, 3, up to 1998 also go
    // up by one, which makes 667.
    EXPECT_EQ(view.viewShift(), (SPoint{-2000, 667}));
    EXPECT_EQ(view.viewAnchor(), (SPointF{5000, 4000}));

    const double radians = 43 * std::numbers::pi / 180;
    const int64_t sine = floatToFix(static_cast<float>(std::sin(radians)));
    const int64_t cosine = floatToFix(static_cast<float>(std::cos(radians)));
    const int64_t side = floatToFix(1 / view.getZoomScale());
    // Canvas distance of a pixel's centre from the window's middle, in 16.16. The product needs 64
    // bits: 2000 pixels in 16.16 already take up most of an int before they are multiplied by the
    // side.
    const auto fromMiddle = [&](int64_t at, int length) {
        return ((at - length / 2) * kFixOne + kFixHalf) * side >> 16;
    };
    for (const SPoint pixel : {SPoint{0, 0}, {30, 22}, {60, 43}}) {
        const int64_t across = fromMiddle(pixel.x + view.viewShift().x, kWindow.width);
        const int64_t down = fromMiddle(pixel.y + view.viewShift().y, kWindow.height);
        const double drawnX = (floatToFix(5000) - (down * sine >> 16) + (across * cosine >> 16)) / double{kFixOne};
        const double drawnY = (floatToFix(4000) + (down * cosine >> 16) + (across * sine >> 16)) / double{kFixOne};
        const SPointF pointed = view.windowToCanvasF({pixel.x + 0.5f, pixel.y + 0.5f});
        // Multiplying by the scale turns the canvas distance into window pixels, the unit of the
        // tolerance.
        EXPECT_LT(std::hypot(drawnX - pointed.x, drawnY - pointed.y) * view.getZoomScale(), 0.1);
    }

    // This brings the pan to 2049 pixels, past the limit that 2000 stayed within, so the current
    // origin becomes the new anchor and the shift starts again from zero.
    view.moveViewBy({49, 0});
    EXPECT_EQ(view.viewShift(), (SPoint{}));
    EXPECT_EQ(view.viewAnchor(), view.viewOrigin());
    // A small move first, so that the zero shift below has to come from the change of zoom.
    view.moveViewBy({3, 0});
    view.setZoomLevel(7);
    EXPECT_EQ(view.viewShift(), (SPoint{}));
}

// The view is taken by value, so setting the window size here leaves the caller's view as it was.
TMTC rendered(CPaperView view, const TMTC& composite, SSize size, eBackdrop backdrop = eBackdrop::None) {
    view.setViewSize(size);
    return view.render(composite, backdrop);
}

TEST(PaperView, RepeatsMixesOrTurnsPixels) {
    constexpr uint32_t kOut = kOutsideColor;
    constexpr uint32_t kA = 0xFF000000, kB = 0xFF000028, kC = 0xFF000050, kD = 0xFF000078, kE = 0xFF0000A0;
    const TMTC strip = rasterOf({{kA, kB, kC, kD, kE}});
    CPaperView view;
    view.setViewOffset({1, 0});
    view.setZoomLevel(1);
    EXPECT_TRUE(samePixels(rendered(view, strip, {9, 1}), rasterOf({{kOut, kA, kA, kB, kC, kD, kE, kE, kOut}})));
    view.setZoomLevel(-3);
    EXPECT_TRUE(samePixels(rendered(view, strip, {5, 1}), rasterOf({{kOut, kA, kC, kE, kOut}})));
    view.setSmoothView(true);
    // Each window pixel covers two canvas pixels: 0 and 40 average to 20 (0x14), 80 and 120 to 100
    // (0x64). The last one lies half off the picture, and only the covered half counts, so kE
    // stays unchanged.
    EXPECT_TRUE(samePixels(rendered(view, strip, {5, 1}), rasterOf({{kOut, 0xFF000014, 0xFF000064, kE, kOut}})));

    view.resetZoom();
    view.setViewOrigin({3, 1});
    view.setViewAngleDeg(-90);
    for (const bool smooth : {false, true}) {
        view.setSmoothView(smooth);
        // At scale 1 a quarter turn puts each window pixel exactly over one canvas pixel, so
        // smoothing must change nothing. The window's middle is row 3, which shows column 3, kD;
        // row 5 falls past the strip's end.
        EXPECT_TRUE(samePixels(rendered(view, strip, {1, 6}), rasterOf({{kA}, {kB}, {kC}, {kD}, {kE}, {kOut}})));
    }
}

TEST(PaperView, ShowsTransparencyOverWhiteOrACheckerboard) {
    TMTC composite = filledRaster({40, 40}, kTransparentWhite);
    composite.setPixel(1, 0, 0x80000000);
    CPaperView view;
    view.setViewOffset({3, 0});
    // Canvas column 1 appears at window column 4 because of the offset. Black at alpha 128 over
    // white leaves 255 - 128 = 127, or 0x7F.
    EXPECT_EQ(rendered(view, composite, kWindow, eBackdrop::White).getPixel(4, 0), 0xFF7F7F7F);

    const TMTC upright = rendered(view, composite, kWindow, eBackdrop::Checkerboard);
    EXPECT_EQ(upright.getPixel(2, 0), kOutsideColor);
    // Cells are 8 pixels wide. With the picture starting at window column 3, the first cell ends
    // at column 10.
    EXPECT_EQ(upright.getPixel(10, 0), 0xFFC8C8C8); // The cells start at the picture's corner.
    EXPECT_EQ(upright.getPixel(11, 0), 0xFFE0E0E0);

    view.setViewOrigin({20, 20});
    view.setViewAngleDeg(-30);
    const TMTC turned = rendered(view, composite, kWindow, eBackdrop::Checkerboard);
    EXPECT_EQ(turned.getPixel(31, 20), 0xFFE0E0E0); // Here they start at the window's.
    EXPECT_EQ(turned.getPixel(32, 20), 0xFFC8C8C8);
}

// Red up to column 120 and blue from there; the lower half, from row 100, has green added.
uint32_t quarterColor(double x, double y) {
    return makeArgb(255, x < 120 ? 200 : 0, y < 100 ? 0 : 100, x < 120 ? 0 : 200);
}

// Worked out apart from the view: every window pixel that lies well within one quarter, or outside, has that colour.
testing::AssertionResult showsQuarters(const TMTC& shown, double scale, double degrees, SPoint middle) {
    const double radians = degrees * M_PI / 180;
    // One window pixel in canvas units. Pixels closer than this to a seam or border are skipped,
    // as smoothing or rounding may rightly give them another colour.
    const double reach = 1 / scale;
    int checked = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const double dx = (x + 0.5 - middle.x) / scale;
            const double dy = (y + 0.5 - middle.y) / scale;
            const double canvasX = 120 + std::cos(radians) * dx - std::sin(radians) * dy;
            const double canvasY = 100 + std::sin(radians) * dx + std::cos(radians) * dy;
            const auto nearEdge = [reach](double value, double half) {
                // The first test finds the seam in the middle, the second both outer edges: with a
                // half of 120 these are 120, and 0 and 240.
                return std::abs(value - half) < reach || std::abs(std::abs(value - half) - half) < reach;
            };
            if (nearEdge(canvasX, 120) || nearEdge(canvasY, 100)) continue;
            const bool inside = std::abs(canvasX - 120) < 120 && std::abs(canvasY - 100) < 100;
            // Only pixels inside the picture count, so a window that shows nothing but the outside
            // colour cannot pass.
            checked += inside;
            if (shown.getPixel(x, y) != (inside ? quarterColor(canvasX, canvasY) : kOutsideColor))
                return testing::AssertionFailure()
                       << "at " << x << ", " << y << ": " << std::hex << shown.getPixel(x, y);
        }
    }
    return checked > 50 ? testing::AssertionSuccess() : testing::AssertionFailure() << "hardly anything was checked";
}

// What a window would have on its screen if it painted only the areas it is told of.
void paintAreas(TMTC& screen, CTestPicture& picture) {
    // The exchange empties the observer's list, so the next call sees only areas reported after
    // this one. A changed pixel that was not reported stays old on the screen and shows up in the
    // final comparison.
    for (const SRect& area : std::exchange(picture.observer.areas, {}))
        screen.copyRectFrom(picture.paper.paintWindow(), area.topLeft(), area);
}

class EveryView : public testing::TestWithParam<std::tuple<float, bool, bool>> {};

TEST_P(EveryView, IsRightAtEachZoomAlsoAfterPartialRepaints) {
    const auto [degrees, opaque, smooth] = GetParam();
    CTestPicture picture({240, 200});
    TPaper& paper = picture.paper;
    paper.setBackgroundMode(opaque, true);
    TMTC quarters(240, 200);
    for (const SPoint at : {SPoint{0, 0}, {120, 0}, {0, 100}, {120, 100}})
        quarters.fillRect(rectFromPointSize(at, {120, 100}), quarterColor(at.x, at.y));

    const SPoint middle{kWindow.width / 2, kWindow.height / 2};
    CPaperView& view = paper.view();
    view.setViewSize(kWindow);
    view.setSmoothView(smooth);
    // Offset and scroll place the upright view, the origin the turned one. Both put canvas point
    // (120, 100) at the window's middle, so one expectation serves all angles.
    view.setViewOffset(middle);
    view.setScrollPos({120, 100});
    view.setViewOrigin({120, 100});
    view.setViewAngleDeg(degrees);
    for (int level = kMinZoomLevel; level <= kMaxZoomLevel; ++level) {
        SCOPED_TRACE(level);
        view.setZoomLevel(level);
        // Puts back the picture that the random writes of the previous level spoiled.
        picture.setLayerPixels(0, quarters);
        TMTC screen = paper.paintWindow();
        EXPECT_TRUE(showsQuarters(screen, view.getZoomScale(), degrees, middle));

        // Drops the areas reported by the zoom and the refill, leaving only those of the writes
        // below to be painted.
        picture.observer.areas.clear();
        for (const SRect rect : {SRect{121, 101, 1, 1}, {117, 98, 2, 1}, {90, 103, 70, 9}, {239, 0, 1, 200}}) {
            paper.writeToLayer(0, randomRaster(rect.size()), rect.topLeft(), rectFromSize(rect.size()));
            paper.updateRect(0, rect);
            paintAreas(screen, picture);
        }
        // Marks everything out of date so that the comparison is with a full redraw, not with
        // pixels kept from the partial ones.
        view.markStale(rectFromSize(kWindow));
        EXPECT_TRUE(samePixels(screen, paper.paintWindow()));
    }
}

// Three angles, with and without an opaque background and smoothing, make 12 runs through all zoom
// levels.
INSTANTIATE_TEST_SUITE_P(PaperView, EveryView,
                         testing::Combine(testing::Values(0.0f, -45.0f, -200.0f), testing::Bool(), testing::Bool()));

} // namespace
} // namespace pictarelle
