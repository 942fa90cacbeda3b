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

} // namespace

void renderView(TMTC& target, const SRect& area, const TMTC& composite, const CPaperView& view, eBackdrop backdrop) {
    SRect rect = area;
    if (!target.clipRect(rect)) return;

    const SRotatedView rotated{view.viewOrigin(), view.getZoomScale(), view.viewAngle(), kOutsideColor};
    if (view.isRotated() && view.useSmoothView())
        renderRotatedView(target, rect, composite, rotated);
    else if (view.isRotated())
        drawRotatedZoomed(target, rect, composite, rotated);
    else if (view.useSmoothView())
        renderAveraged(target, rect, composite, view);
    else
        renderNearest(target, rect, composite, view);

    const bool checkerFollowsPicture = !view.isRotated() && (view.isDirectView() || view.smoothView());
    flattenForDisplay(target, rect, backdrop, checkerFollowsPicture ? view.canvasToWindow({}) : SPoint{});
}

} // namespace pictarelle
