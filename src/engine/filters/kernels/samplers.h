// The ways in which kernels read between and across pixels: means over areas, and bilinear samples.
#pragma once

#include "engine/core/scale/area_sampler.h"
#include "engine/filters/kernels/context.h"

#include <numbers>

namespace pictarelle {

constexpr double degreesToRadians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

// Positions in 16.16. They are wide, because parameters can throw them far outside the picture.
struct SFixPoint {
    int64_t x = 0, y = 0;
};

struct SFixBox {
    int64_t left = 0, top = 0, right = 0, bottom = 0;
};

constexpr int64_t toFix(int pixels) {
    return int64_t{pixels} * kFixOne;
}
constexpr SFixPoint toFix(SPoint point) {
    return {toFix(point.x), toFix(point.y)};
}
constexpr SFixPoint operator+(SFixPoint a, SFixPoint b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr SFixBox toFix(const SEdges& edges) {
    return {toFix(edges.left), toFix(edges.top), toFix(edges.right), toFix(edges.bottom)};
}
constexpr SFixBox pixelBoxAround(SFixPoint point) {
    return {point.x - kFixHalf, point.y - kFixHalf, point.x + kFixHalf, point.y + kFixHalf};
}
constexpr SEdges narrowBox(const SFixBox& box) {
    return {saturateToInt(box.left), saturateToInt(box.top), saturateToInt(box.right), saturateToInt(box.bottom)};
}

// The value passes through single precision, as everything does that is converted to 16.16.
inline int64_t realToFix(double value) {
    return floatToFix(static_cast<float>(value));
}

// Where the older and the rendering family go to 16.16, they truncate.
inline SPoint truncToFix(double x, double y) {
    return {truncToInt(x * kFixOne), truncToInt(y * kFixOne)};
}

// From a pixel's corner to the point at that angle and distance from its middle.
inline SFixPoint sampleOffset(double radians, double distance) {
    return {realToFix(std::cos(radians) * distance) + kFixHalf, realToFix(std::sin(radians) * distance) + kFixHalf};
}

// Sums of pixels in which each colour counts by its alpha.
struct SAlphaSums {
    int64_t alpha = 0, red = 0, green = 0, blue = 0;

    void add(uint32_t pixel) {
        const int weight = alphaOf(pixel);
        alpha += weight;
        red += weight * redOf(pixel);
        green += weight * greenOf(pixel);
        blue += weight * blueOf(pixel);
    }
    // Of `count` pixels; nothing when all were transparent.
    std::optional<uint32_t> mean(int64_t count) const;
};

// The mean of the rows' mean colours, in which a transparent row counts as black; 0 when all are transparent.
uint32_t averageColor(const CSourcePixels& source, const SEdges& area);

// The pixel's colour by the share `kept`, and the other's by the rest. The pixel's alpha stays.
uint32_t lerpColor(uint32_t pixel, uint32_t other, float kept);
uint32_t scaleAlpha(uint32_t pixel, float kept);

// What a sample turns into as it leaves the picture: the background's colour where alpha is locked, else transparency.
struct SFade {
    uint32_t background = 0;
    bool keepAlpha = false;

    uint32_t operator()(uint32_t pixel, float kept) const {
        return keepAlpha ? lerpColor(pixel, background, kept) : scaleAlpha(pixel, kept);
    }
};

// Means of areas that are held to bounds within the source. Colours are not weighted by alpha.
class CAreaSampler {
public:
    CAreaSampler(const CSourcePixels& source, const SEdges& bounds) : m_source(source), m_bounds(toFix(bounds)) {}

    // The pixel-sized box around a point, of which at least half a pixel each way is kept inside the bounds.
    uint32_t samplePointInset(SFixPoint point) const;
    // The part of the box inside the bounds, faded by the share that is missing; the background when all is.
    uint32_t sampleAreaClamped(const SFixBox& box, const SFade& fade) const;

private:
    uint32_t sampleInside(const SFixBox& box) const;

    CSourcePixels m_source;
    SFixBox m_bounds;
};

// For a positive length.
constexpr int wrapCoord(int value, int length) {
    if (inRange(value, 0, length - 1)) return value;
    const int rest = value % length;
    return rest < 0 ? rest + length : rest;
}

// At a 16.16 position of an image that repeats without end. The whole part of a negative position is taken toward zero
// and its fraction is not, so such a sample lies one pixel further on; recordings rely on that.
uint32_t sampleBilinearImage(const CSourcePixels& source, SPoint position);

} // namespace pictarelle
