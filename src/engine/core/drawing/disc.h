// A dab's disc measured on a grid finer than the pixels: which pixels it may touch, and how far it covers each.
#pragma once

#include "engine/core/geometry.h"

namespace pictarelle {

enum class eCover { None, Partial, Full };

// `Steps` grid lines cross each pixel in each direction. Centre and radius are truncated to that grid.
template <int Steps> class CDisc {
public:
    static constexpr int kSamples = Steps * Steps;

    // A disc that is not finite, or absurdly large or far away, touches no pixel.
    CDisc(SPointF center, float radius, SSize imageSize)
        : m_center{toGrid(center.x), toGrid(center.y)}, m_radiusSq(square(toGrid(radius))) {
        if (!isMeasurable(center.x) || !isMeasurable(center.y) || !isMeasurable(radius)) return;
        const double reach = radius;
        m_area = {truncToInt(center.x - reach), truncToInt(center.y - reach), truncToInt(center.x + reach) + 1,
                  truncToInt(center.y + reach) + 1};
        clipEdgesToSize(m_area, imageSize);
    }

    // Calls visit(x, y) for each pixel of the bounding square that lies in the image, row by row.
    template <class Visit> void forEachPixel(Visit&& visit) const {
        for (int y = m_area.top; y < m_area.bottom; ++y)
            for (int x = m_area.left; x < m_area.right; ++x) visit(x, y);
    }

    // Judged by the four corners alone, so a disc that lies between them covers nothing.
    eCover cornerCover(int x, int y) const {
        const int inside =
            isInside(x, y, 0, 0) + isInside(x, y, Steps, 0) + isInside(x, y, 0, Steps) + isInside(x, y, Steps, Steps);
        return inside == 4 ? eCover::Full : inside == 0 ? eCover::None : eCover::Partial;
    }

    // 0 to kSamples.
    int samplesInside(int x, int y) const {
        int inside = 0;
        for (int i = 0; i < Steps; ++i)
            for (int j = 0; j < Steps; ++j) inside += isInside(x, y, j, i);
        return inside;
    }

    // At the pixel's top-left corner: 255 at the centre, falling with the squared distance to 0 at the rim.
    int falloff(int x, int y) const {
        const int64_t distance = distanceSq(x, y, 0, 0);
        return distance >= m_radiusSq ? 0 : static_cast<int>(255 - distance * 255 / m_radiusSq);
    }

private:
    static bool isMeasurable(float value) {
        constexpr float kLimit = 1 << 22; // Keeps 255 times a squared distance within 64 bits.
        return std::abs(value) <= kLimit;
    }
    static int toGrid(float value) { return truncToInt(double{value} * Steps); }
    static int64_t square(int64_t value) { return value * value; }

    int64_t distanceSq(int x, int y, int stepX, int stepY) const {
        return square(x * Steps + stepX - m_center.x) + square(y * Steps + stepY - m_center.y);
    }
    bool isInside(int x, int y, int stepX, int stepY) const { return distanceSq(x, y, stepX, stepY) < m_radiusSq; }

    SPoint m_center;
    int64_t m_radiusSq;
    SEdges m_area;
};

} // namespace pictarelle
