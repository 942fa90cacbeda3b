/*
 * Samples the composite into the clipped window area in one of four ways, by rotation and
 * smoothing, and the overload that takes a backdrop then flattens that same area over it. Upright
 * views work from an SUprightGrid of 16.16 canvas positions, while rotated ones are handed on with
 * the view's anchor and shift. Bands of rows run in parallel, share the grid and the composite for
 * reading, and write only their own rows of the target.
 */
#include "engine/document/view/view_render.h"

#include "engine/core/parallel.h"
#include "engine/core/scale/scale_image.h"
#include "engine/document/view/paper_view.h"

namespace pictarelle {

// Each edge is worked out from its own window position, not added up from the last, so a column
// gets the same edge whichever area it is drawn in. With scale 2, offset 10 and scroll 5, the
// edges from window column 12 are 6, 6.5 and 7.
std::vector<int> canvasEdges(int first, int count, int offset, int scroll, double scale) {
    std::vector<int> edges(static_cast<size_t>(count) + 1);
    for (int i = 0; i <= count; ++i) edges[i] = floorToInt(((first + i - 1.0 * offset) / scale + scroll) * kFixOne);
    return edges;
}

namespace {

struct SUprightGrid {
    std::vector<int> columns;
    std::vector<int> rows;

    // Indices count from the corner of the area, not of the window. The extra edge makes [x + 1]
    // valid for the last column and row.
    SUprightGrid(const SRect& area, const CPaperView& view)
        : columns(canvasEdges(area.left, area.width, view.viewOffset().x, view.scrollPos().x, view.getZoomScale())),
          rows(canvasEdges(area.top, area.height, view.viewOffset().y, view.scrollPos().y, view.getZoomScale())) {}
};

uint32_t pixelOrOutside(const TMTC& composite, int x, int y) {
    return composite.contains(x, y) ? composite.getPixel(x, y) : kOutsideColor;
}

// Rows are shared among the threads; a band copies only the rows that it has drawn itself.
void renderNearest(TMTC& target, const SRect& area, const TMTC& composite, const CPaperView& view) {
    const SUprightGrid grid(area, view);
    forEachBand({0, 0, area.width, area.height}, {.rowCost = area.width}, [&](const SEdges& band) {
        for (int y = band.top; y < band.bottom; ++y) {
            const std::span<uint32_t> pixels = target.row(area.top + y, area.left, area.width);
            const int row = fixToInt(grid.rows[y]);
            // At scale 2 two window rows fall in one canvas row, and the second is copied. The
            // first row of a band is sampled anyway, since the row above may still be in work on
            // another thread.
            if (y > band.top && row == fixToInt(grid.rows[y - 1])) {
                std::ranges::copy(target.row(area.top + y - 1, area.left, area.width), pixels.begin());
                continue;
            }
            for (int x = 0; x < area.width; ++x) pixels[x] = pixelOrOutside(composite, fixToInt(grid.columns[x]), row);
        }
    });
}

void renderAveraged(TMTC& target, const SRect& area, const TMTC& composite, const CPaperView& view) {
    const SUprightGrid grid(area, view);
    const CScaleImageTMTC scaler(composite);
    // A pixel reads the source pixels that its square lies on, about (1 / scale + 1) squared.
    const int64_t across = truncToInt(1 / view.getZoomScale()) + 2;
    forEachBand({0, 0, area.width, area.height}, {.rowCost = area.width * across * across}, [&](const SEdges& band) {
        for (int y = band.top; y < band.bottom; ++y) {
            const std::span<uint32_t> pixels = target.row(area.top + y, area.left, area.width);
            for (int x = 0; x < area.width; ++x) {
                const SEdges covered{grid.columns[x], grid.rows[y], grid.columns[x + 1], grid.rows[y + 1]};
                pixels[x] = scaler.sampleClipped(covered).value_or(kOutsideColor);
            }
        }
    });
}

} // namespace

void renderView(TMTC& target, const SRect& area, const TMTC& composite, const CPaperView& view) {
    SRect rect = area;
    if (!target.clipRect(rect)) return;

    const SRotatedView rotated{view.viewAnchor(), view.getZoomScale(), view.viewAngle(), kOutsideColor,
                               view.viewShift()};
    // With smoothing on, an upright direct view still takes the nearest pixel, because
    // useSmoothView() is false for it.
    if (view.isRotated() && view.useSmoothView())
        renderRotatedView(target, rect, composite, rotated);
    else if (view.isRotated())
        drawRotatedZoomed(target, rect, composite, rotated);
    else if (view.useSmoothView())
        renderAveraged(target, rect, composite, view);
    else
        renderNearest(target, rect, composite, view);
}

SPoint checkerOrigin(const CPaperView& view) {
    // In the other views the checkerboard stays fixed to the window's corner.
    const bool checkerFollowsPicture = !view.isRotated() && (view.isDirectView() || view.smoothView());
    return checkerFollowsPicture ? view.canvasToWindow({}) : SPoint{};
}

void renderView(TMTC& target, const SRect& area, const TMTC& composite, const CPaperView& view, eBackdrop backdrop) {
    SRect rect = area;
    if (!target.clipRect(rect)) return;
    renderView(target, rect, composite, view);
    flattenForDisplay(target, rect, backdrop, checkerOrigin(view));
}

} // namespace pictarelle
