/*
 * Draws one-pixel frames and straight lines, plain or anti-aliased, into a raster. The frame
 * functions lead to frameRectColours, which cuts the outline into four strips for a plot function.
 * Lines go to stepAlongX, which walks the longer axis in 16.16 steps and hands coverage to a blend
 * callback.
 */
#include "engine/core/drawing/lines.h"

#include <utility>

namespace pictarelle {
namespace {

// NaN fails the comparison and counts as outside. Within the limit a coordinate times kFixOne
// still fits an int.
bool inFixRange(SPointF point) {
    return std::abs(point.x) <= kFixMaxWhole && std::abs(point.y) <= kFixMaxWhole;
}

// Steps along x and calls blend(x, y, coverage). The spare 1 in the length leaves the line one step flatter than its
// ends say; recorded strokes depend on it.
template <class Blend> void stepAlongX(SFadeEnd start, SFadeEnd end, bool antialias, Blend blend) {
    if (end.point.x < start.point.x) std::swap(start, end);
    // At least 1 after the swap, so a single point does not divide by 0. From (0, 0) to (4, 2) it
    // is 5 and the slope 26214; at x = 4 the position is 104856, which is row 1 with a share of
    // 153.
    const double length = double{end.point.x} - start.point.x + 1;
    const int slope = truncToInt((double{end.point.y} - start.point.y) / length * kFixOne);
    const auto opacityStep = static_cast<float>((double{end.opacity} - start.opacity) / length);

    // Unsigned, so that a position above the raster reads as a row far below it.
    auto position = static_cast<uint32_t>(truncToInt(double{start.point.y} * kFixOne));
    float opacity = start.opacity;
    for (int x = truncToInt(start.point.x); x <= truncToInt(end.point.x); ++x) {
        const auto y = static_cast<int>(position >> kFixShift);
        const int share = antialias ? static_cast<uint8_t>(position >> 8) : 0;
        // At full opacity the two coverages add up to 255: a share of 153 leaves 102 for row y.
        blend(x, y, truncToInt(double{opacity} * (255 - share)));
        if (antialias) blend(x, y + 1, truncToInt(double{opacity} * share));
        position += static_cast<uint32_t>(slope);
        opacity += opacityStep;
    }
}

SFadeEnd transposed(SFadeEnd end) {
    return {{end.point.y, end.point.x}, end.opacity};
}

} // namespace

void frameRectColours(TMTC& raster, const SRect& rect, SFrameColors colors, int parameter, TPlotFn plot) {
    if (rect.isEmpty()) return;
    const auto side = [&](const SRect& line, uint32_t color) { raster.forEachPixel(line, color, parameter, plot); };
    if (rect.width == 1 || rect.height == 1) return side(rect, colors.topLeft);
    const SPoint inner = rect.topLeft() + SPoint{1, 1};
    // Each side stops one pixel short, so that each corner belongs to one side: a 4 x 3 frame
    // takes 3 + 2 + 3 + 2 = 10 pixels. The top-right corner gets the bottom-right colour, the
    // bottom-left corner the top-left one.
    side({rect.left, rect.top, rect.width - 1, 1}, colors.topLeft);
    side({rect.right() - 1, rect.top, 1, rect.height - 1}, colors.bottomRight);
    side({inner.x, rect.bottom() - 1, rect.width - 1, 1}, colors.bottomRight);
    side({rect.left, inner.y, 1, rect.height - 1}, colors.topLeft);
}

void frameRectFn(TMTC& raster, const SRect& rect, uint32_t color, int parameter, TPlotFn plot) {
    frameRectColours(raster, rect, {color, color}, parameter, plot);
}

void frameRect(TMTC& raster, const SRect& rect, uint32_t color, int coverage) {
    frameRectFn(raster, rect, color, coverage, plotNormal);
}

void frameRect3D(TMTC& raster, const SRect& rect, SFrameColors colors, int coverage) {
    frameRectColours(raster, rect, colors, coverage, plotNormal);
}

void frameBorder3D(TMTC& raster, SFrameColors colors, int coverage) {
    frameRect3D(raster, raster.getBounds(), colors, coverage);
}

bool fillAndFrameRect(TMTC& raster, SRect rect, const SFillAndFrame& style) {
    if (!raster.clipRect(rect)) return false;
    raster.fillRect(rect, style.fill);
    frameRect(raster, rect, style.frame, style.frameCoverage);
    return true;
}

void drawLineAA(TMTC& raster, uint32_t color, bool antialias, SPointF from, SPointF to) {
    drawLineAAFade(raster, color, antialias, {.point = from}, {.point = to});
}

void drawLineAAFade(TMTC& raster, uint32_t color, bool antialias, SFadeEnd from, SFadeEnd to) {
    if (!inFixRange(from.point) || !inFixRange(to.point)) return;
    // An exact diagonal takes the second branch. There the callback swaps its arguments back, so a
    // steep line shares its coverage between neighbours in x.
    if (std::abs(double{to.point.x} - from.point.x) > std::abs(double{to.point.y} - from.point.y))
        stepAlongX(from, to, antialias, [&](int x, int y, int coverage) { raster.blendPixel(x, y, color, coverage); });
    else
        stepAlongX(transposed(from), transposed(to), antialias,
                   [&](int y, int x, int coverage) { raster.blendPixel(x, y, color, coverage); });
}

} // namespace pictarelle
