#include "engine/document/view/view_render.h"

#include "engine/core/scale/scale_image.h"
#include "engine/document/view/paper_view.h"

#include <vector>

namespace pictarelle {
namespace {

// Where each window column, or row, of a view that is not rotated begins on the canvas, in 16.16. One more is given
// for where the last ends.
std::vector<int> canvasEdges(int first, int count, int offset, int scroll, double scale) {
    std::vector<int> edges(static_cast<size_t>(count) + 1);
    for (int i = 0; i <= count; ++i) edges[i] = floorToInt(((first + i - 1.0 * offset) / scale + scroll) * kFixOne);
    return edges;
}

struct SUprightGrid {
    std::vector<int> columns;
    std::vector<int> rows;

    SUprightGrid(const SRect& area, const CPaperView& view)
        : columns(canvasEdges(area.left, area.width, view.viewOffset().x, view.scrollPos().x, view.getZoomScale())),
          rows(canvasEdges(area.top, area.height, view.viewOffset().y, view.scrollPos().y, view.getZoomScale())) {}
};

uint32_t pixelOrOutside(const TMTC& composite, int x, int y) {
    return composite.contains(x, y) ? composite.getPixel(x, y) : kOutsideColor;
}

void renderNearest(TMTC& target, const SRect& area, const TMTC& composite, const CPaperView& view) {
    const SUprightGrid grid(area, view);
    for (int y = 0; y < area.height; ++y) {
        const std::span<uint32_t> pixels = target.row(area.top + y, area.left, area.width);
        const int row = fixToInt(grid.rows[y]);
        if (y > 0 && row == fixToInt(grid.rows[y - 1])) {
            std::ranges::copy(target.row(area.top + y - 1, area.left, area.width), pixels.begin());
            continue;
        }
        for (int x = 0; x < area.width; ++x) pixels[x] = pixelOrOutside(composite, fixToInt(grid.columns[x]), row);
    }
}

void renderAveraged(TMTC& target, const SRect& area, const TMTC& composite, const CPaperView& view) {
    const SUprightGrid grid(area, view);
    const CScaleImageTMTC scaler(composite);
    for (int y = 0; y < area.height; ++y) {
        const std::span<uint32_t> pixels = target.row(area.top + y, area.left, area.width);
        for (int x = 0; x < area.width; ++x) {
            const SEdges covered{grid.columns[x], grid.rows[y], grid.columns[x + 1], grid.rows[y + 1]};
            pixels[x] = scaler.sampleClipped(covered).value_or(kOutsideColor);
        }
    }
}

// Each pixel shows the canvas pixel under its middle.
void renderRotatedNearest(TMTC& target, const SRect& area, const TMTC& composite, const CPaperView& view) {
    const int64_t stepX = floatToFix(view.viewCos() / view.getZoomScale());
    const int64_t stepY = floatToFix(view.viewSin() / view.getZoomScale());
    const int middle = target.width() / 2;
    for (int y = area.top; y < area.bottom(); ++y) {
        // Stepping from one fixed column keeps a pixel the same whatever area it is drawn in.
        const SPointF start = view.windowToCanvasF({static_cast<float>(middle) + 0.5f, static_cast<float>(y) + 0.5f});
        int64_t canvasX = floatToFix(start.x) + stepX * (area.left - middle);
        int64_t canvasY = floatToFix(start.y) + stepY * (area.left - middle);
        for (uint32_t& pixel : target.row(y, area.left, area.width)) {
            pixel = pixelOrOutside(composite, saturateToInt(canvasX >> kFixShift), saturateToInt(canvasY >> kFixShift));
            canvasX += stepX;
            canvasY += stepY;
        }
    }
}

} // namespace

void renderView(TMTC& target, const SRect& area, const TMTC& composite, const CPaperView& view, eBackdrop backdrop) {
    SRect rect = area;
    if (!target.clipRect(rect)) return;

    if (view.isRotated() && view.useSmoothView())
        renderRotatedView(target, rect, composite,
                          {view.viewOrigin(), view.getZoomScale(), view.viewAngle(), kOutsideColor});
    else if (view.isRotated())
        renderRotatedNearest(target, rect, composite, view);
    else if (view.useSmoothView())
        renderAveraged(target, rect, composite, view);
    else
        renderNearest(target, rect, composite, view);

    const bool checkerFollowsPicture = !view.isRotated() && (view.isDirectView() || view.smoothView());
    flattenForDisplay(target, rect, backdrop, checkerFollowsPicture ? view.canvasToWindow({}) : SPoint{});
}

} // namespace pictarelle
