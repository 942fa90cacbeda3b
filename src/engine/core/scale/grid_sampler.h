// The quick reductions of rasters and block images: plain means of a grid of samples. Unlike area averaging they give
// no pixel a partial weight.
#pragma once

#include "engine/core/parallel.h"
#include "engine/core/raster.h"
#include "engine/core/scale/scale_rects.h"

#include <array>
#include <cstdint>
#include <limits>
#include <utility>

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

    // The target pixels whose boxes meet an area of the source, unclipped. Each box is computed on its own, so
    // drawing these anew after a change of that area gives what drawing everything would.
    SEdges boxesMeeting(const SEdges& area) const {
        const auto [left, right] = meeting(m_stepX, area.left, area.right);
        const auto [top, bottom] = meeting(m_stepY, area.top, area.bottom);
        return {left, top, right, bottom};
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

    // Box i spans [whole(step x i), that + whole(step + kOne)), so it meets [first, end) from the first i whose start
    // is past first - its width to the first i whose start is at end or beyond.
    static std::pair<int, int> meeting(int64_t step, int first, int end) {
        if (first >= end) return {0, 0};
        // Every box is then the first source pixel.
        if (step == 0) return first <= 0 && end > 0 ? std::pair{0, std::numeric_limits<int>::max()} : std::pair{0, 0};
        const auto firstAt = [step](int64_t start) {
            return start <= 0 ? 0 : saturateToInt(((start << kShift) + step - 1) / step);
        };
        return {firstAt(int64_t{first} - whole(step + kOne) + 1), firstAt(end)};
    }

    int64_t m_stepX;
    int64_t m_stepY;
};

// The pixels of such a reduction that read a rectangle of a source of `sourceSize`, clipped to the target rectangle.
// Where a box leaves the source it reads the edge pixels again, so a change at an edge reaches every box beyond it.
inline SRect boxesReading(const SScaleRects& rects, SSize sourceSize, const SRect& changed) {
    if (rects.source.isEmpty() || rects.target.isEmpty() || changed.isEmpty()) return {};
    constexpr int kFar = std::numeric_limits<int>::max();
    SEdges area = rectToEdges(changed);
    if (area.left <= 0) area.left = -kFar;
    if (area.top <= 0) area.top = -kFar;
    if (area.right >= sourceSize.width) area.right = kFar;
    if (area.bottom >= sourceSize.height) area.bottom = kFar;
    offsetEdges(area, -rects.source.left, -rects.source.top);
    SRect reached = edgesToRect(CSampleGrid(rects.source.size(), rects.target.size()).boxesMeeting(area));
    return intersectRects(reached, rects.target) ? reached : SRect{};
}

// Sets each pixel of `area` to average(its box of the source), at the ratio of the two rectangles. The rows are shared
// among the threads, so `average` must only read: the thumbnail of a large layer reads all of it.
template <class Average> bool drawBoxMeans(TMTC& target, SRect area, const SScaleRects& rects, Average average) {
    if (rects.source.isEmpty() || rects.target.isEmpty() || !target.clipRect(area)) return false;
    const CSampleGrid grid(rects.source.size(), rects.target.size());
    const int64_t readPerRow = int64_t{std::max(rects.source.width, rects.target.width)} *
                               std::max(1, rects.source.height / rects.target.height) * area.width / rects.target.width;
    forEachBand(rectToEdges(area), {.rowCost = std::max<int64_t>(readPerRow, 1)}, [&](const SEdges& band) {
        for (int y = band.top; y < band.bottom; ++y) {
            for (int x = area.left; x < area.right(); ++x) {
                const SRect box = grid.boxAt(x, y);
                target.setPixel(x, y, average(rectFromPointSize(box.topLeft() + rects.source.topLeft(), box.size())));
            }
        }
    });
    return true;
}

} // namespace pictarelle
