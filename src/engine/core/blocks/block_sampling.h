// The quick reductions of block images: plain means of a grid of samples, at positions with 10-bit fractions.
#pragma once

#include "engine/core/blocks/block_image.h"
#include "engine/core/raster.h"
#include "engine/core/scale/scale_rects.h"

#include <array>
#include <cstdint>

namespace pictarelle {

inline constexpr int kSampleShift = 10;

// The mean of each byte of a pixel, rounded down.
template <class Pixel> class CPixelMean {
public:
    void add(Pixel pixel, uint64_t times = 1) {
        for (size_t byte = 0; byte < sizeof(Pixel); ++byte) m_sums[byte] += (pixel >> (8 * byte) & 0xFF) * times;
        m_count += times;
    }

    // Adds the part of the rectangle that lies on the image, an unallocated block at one go.
    void add(const CBlockImage<Pixel>& image, const SRect& rect, uint64_t times = 1) {
        image.forEachPieceInRect(rect, [&](const SRect& piece, typename CBlockImage<Pixel>::SPieceSource source) {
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

// Sets each pixel of the target rectangle to average(box of the source). The boxes are one pixel larger than the
// whole-number ratio of the rectangles, and may reach past the source.
template <class Average> bool drawBoxMeans(TMTC& target, const SScaleRects& rects, Average average) {
    const SRect& from = rects.source;
    SRect to = rects.target;
    if (from.isEmpty() || to.isEmpty()) return false;
    const int64_t stepX = (int64_t{from.width} << kSampleShift) / to.width;
    const int64_t stepY = (int64_t{from.height} << kSampleShift) / to.height;
    const SSize box{saturateToInt((stepX >> kSampleShift) + 1), saturateToInt((stepY >> kSampleShift) + 1)};
    if (!target.clipRect(to)) return false;
    for (int y = to.top; y < to.bottom(); ++y) {
        for (int x = to.left; x < to.right(); ++x) {
            const SPoint corner{saturateToInt(from.left + (stepX * x >> kSampleShift)),
                                saturateToInt(from.top + (stepY * y >> kSampleShift))};
            target.setPixel(x, y, average(rectFromPointSize(corner, box)));
        }
    }
    return true;
}

} // namespace pictarelle
