// Bare rectangles of pixels in memory, so that one kernel serves rasters, blocks and single values alike.
#pragma once

#include "engine/core/dib_core.h"

#include <algorithm>
#include <cstddef>
#include <span>

namespace pictarelle {

// Pixels to be changed. Strides count pixels from one row to the next below it, and may be negative.
template <class Pixel> struct SPixelArea {
    Pixel* first;
    ptrdiff_t stride;
    int width, height;

    std::span<Pixel> row(int y) const { return {first + y * stride, static_cast<size_t>(width)}; }
};

// Pixels to be read, as many as the area they go with has, and not overlapping it. A stride of 0 repeats one row.
template <class Pixel> struct SPixelSource {
    const Pixel* first;
    ptrdiff_t stride;

    const Pixel* row(int y) const { return first + y * stride; }
};

// The rectangle or point lies inside the raster.
template <class Pixel> SPixelArea<Pixel> rasterArea(CDibCore<Pixel>& raster, const SRect& rect) {
    return {raster.pixelAddress(rect.left, rect.top), raster.rowStep(), rect.width, rect.height};
}
template <class Pixel> SPixelSource<Pixel> rasterSource(const CDibCore<Pixel>& raster, SPoint topLeft) {
    return {raster.pixelAddress(topLeft.x, topLeft.y), raster.rowStep()};
}

template <class Pixel> SPixelArea<Pixel> singlePixelArea(Pixel& pixel) {
    return {&pixel, 0, 1, 1};
}

template <class Pixel> void copyPixels(SPixelArea<Pixel> area, SPixelSource<Pixel> source) {
    for (int y = 0; y < area.height; ++y) std::copy_n(source.row(y), area.width, area.row(y).begin());
}

template <class Pixel, class Change> void forEachPixel(SPixelArea<Pixel> area, Change change) {
    for (int y = 0; y < area.height; ++y)
        for (Pixel& pixel : area.row(y)) change(pixel);
}

template <class Pixel, class SourcePixel, class Combine>
void forEachPixel(SPixelArea<Pixel> area, SPixelSource<SourcePixel> source, Combine combine) {
    for (int y = 0; y < area.height; ++y) {
        const SourcePixel* from = source.row(y);
        for (Pixel& pixel : area.row(y)) combine(pixel, *from++);
    }
}

} // namespace pictarelle
