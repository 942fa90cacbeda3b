// Lines and one-pixel frames on a raster. Points outside the raster are left out.
#pragma once

#include "engine/core/raster.h"

#include <cstdlib>

namespace pictarelle {

// An end of a line, with the plot's parameter there.
struct SLineEnd {
    SPoint point;
    int parameter = 255;
};

// Calls plot(pixel, colour, parameter) from one end to the other, both included; the parameter changes evenly.
template <class Plot> void lineCallback(TMTC& raster, SLineEnd from, SLineEnd to, uint32_t color, Plot&& plot) {
    const SPoint delta = to.point - from.point;
    const int64_t steps = std::max(std::abs(int64_t{delta.x}), std::abs(int64_t{delta.y}));
    for (int64_t step = 0; step <= steps; ++step) {
        const auto along = [&](int start, int64_t change) {
            return static_cast<int>(step == 0 ? start : start + change * step / steps);
        };
        const int x = along(from.point.x, delta.x);
        const int y = along(from.point.y, delta.y);
        if (raster.contains(x, y))
            plot(*raster.pixelAddress(x, y), color, along(from.parameter, int64_t{to.parameter} - from.parameter));
    }
}

struct SFrameColors {
    uint32_t topLeft = 0;
    uint32_t bottomRight = 0;
};

// Plots each pixel of the outline once. A rectangle one pixel wide or high is all in the top-left colour.
void frameRectColours(TMTC& raster, const SRect& rect, SFrameColors colors, int parameter, TPlotFn plot);
void frameRectFn(TMTC& raster, const SRect& rect, uint32_t color, int parameter, TPlotFn plot);
void frameRect(TMTC& raster, const SRect& rect, uint32_t color, int coverage = 255);
void frameRect3D(TMTC& raster, const SRect& rect, SFrameColors colors, int coverage = 255);
void frameBorder3D(TMTC& raster, SFrameColors colors, int coverage = 255);

struct SFillAndFrame {
    uint32_t fill = 0;
    uint32_t frame = 0;
    int frameCoverage = 255;
};

// The frame follows the part of the rectangle that lies in the raster.
bool fillAndFrameRect(TMTC& raster, SRect rect, const SFillAndFrame& style);

struct SFadeEnd {
    SPointF point;
    float opacity = 1; // 0 to 1.
};

// With anti-aliasing each step is shared between two pixels. A line with an end beyond the 16.16 range is not drawn.
void drawLineAA(TMTC& raster, uint32_t color, bool antialias, SPointF from, SPointF to);
void drawLineAAFade(TMTC& raster, uint32_t color, bool antialias, SFadeEnd from, SFadeEnd to);

} // namespace pictarelle
