// The quick reductions of rasters and block images: plain means of a grid of samples. Unlike area averaging they give
// no pixel a partial weight.
#pragma once

#include "engine/core/raster.h"
#include "engine/core/scale/scale_rects.h"

#include <array>
#include <cstdint>

namespace pictarelle {

// The mean of each byte of a pixel, rounded down.
template <class Pixel> class CPixelMean {
public:
    void add(Pixel pixel, uint64_t times = 1) {
        for (size_t byte = 0; byte < sizeof(Pixel); ++byte) m_sums[byte] += (pixel >> (8 * byte) & 0xFF) * times;
        m_count += times;
    }

    // Adds the part of the rectangle that lies on a block image, an unallocated block at one go.
    template <class Blocks> void addRect(const Blocks& image, const SRect& rect, uint64_t times = 1) {
        image.forEachPieceInRect(rect, [&](const SRect& piece, typename Blocks::SPieceSource source) {
            if (source.isUniform()) return add(*source.pixels.first, piece.size().area() * times);
            for (size_t byte = 0; byte < sizeof(Pixel); ++byte) {
                uint32_t sum = 0;
                for (int y = 0; y < piece.height; ++y)
                    for (int x = 0; x < piece.width; ++x) sum += source.pixels.row(y)[x] >> (8 * byte) & 0xFF;
                m_sums[byte] += sum * times;
            }
            m_count += piece.size().area() * times;
        });
    }

    uint64_t count() const { return m_count; }

    Pixel mean() const {
        Pixel pixel = 0;
        if (m_count == 0) return pixel;
        for (size_t byte = 0; byte < sizeof(Pixel); ++byte) pixel |= m_sums[byte] / m_count << (8 * byte);
        return pixel;
    }

private:
    std::array<uint64_t, sizeof(Pixel)> m_sums{};
    uint64_t m_count = 0;
};

// Finds the source pixels of a target pixel, in steps of 1024ths. The steps are rounded down; recordings rely on it.
class CSampleGrid {
public:
    // Neither size is empty.
    CSampleGrid(SSize source, SSize target)
        : m_stepX((int64_t{source.width} << kShift) / target.width),
          m_stepY((int64_t{source.height} << kShift) / target.height) {}

    // Its sides exceed the whole-number ratio of the sizes by one, so it may reach past the source.
    SRect boxAt(int x, int y) const {
        return {whole(m_stepX * x), whole(m_stepY * y), whole(m_stepX + kOne), whole(m_stepY + kOne)};
    }

    // The mean of sourcePixel(x, y) at 4 x 4 places, all of which lie on the source.
    template <class Source> auto supersample(int x, int y, Source sourcePixel) const {
        constexpr int kSamples = 4;
        CPixelMean<decltype(sourcePixel(0, 0))> samples;
        for (int down = 0; down < kSamples; ++down) {
            const int row = whole(m_stepY * y + m_stepY / kSamples * down);
            for (int across = 0; across < kSamples; ++across)
                samples.add(sourcePixel(whole(m_stepX * x + m_stepX / kSamples * across), row));
        }
        return samples.mean();
    }

private:
    static constexpr int kShift = 10;
    static constexpr int kOne = 1 << kShift;

    static int whole(int64_t position) { return saturateToInt(position >> kShift); }

    int64_t m_stepX;
    int64_t m_stepY;
};

// Sets each pixel of `area` to average(its box of the source), at the ratio of the two rectangles.
template <class Average> bool drawBoxMeans(TMTC& target, SRect area, const SScaleRects& rects, Average average) {
    if (rects.source.isEmpty() || rects.target.isEmpty() || !target.clipRect(area)) return false;
    const CSampleGrid grid(rects.source.size(), rects.target.size());
    for (int y = area.top; y < area.bottom(); ++y) {
        for (int x = area.left; x < area.right(); ++x) {
            const SRect box = grid.boxAt(x, y);
            target.setPixel(x, y, average(rectFromPointSize(box.topLeft() + rects.source.topLeft(), box.size())));
        }
    }
    return true;
}

} // namespace pictarelle
