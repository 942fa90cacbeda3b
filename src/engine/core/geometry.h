// Points, sizes and the two forms of a rectangle, with the routines that convert, clip, unite and place them.
// Sums are taken in 64 bits and saturate, so coordinates from a file cannot overflow here.
#pragma once

#include "engine/core/fixed.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace pictarelle {

struct SPoint {
    int x = 0, y = 0;
    bool operator==(const SPoint&) const = default;
    constexpr void fields(auto& io) { io(x, y); }
};

struct SPointF {
    float x = 0, y = 0;
    bool operator==(const SPointF&) const = default;
    constexpr void fields(auto& io) { io(x, y); }
};

struct SSize {
    int width = 0, height = 0;
    constexpr bool isEmpty() const { return width <= 0 || height <= 0; }
    constexpr int64_t area() const { return int64_t{width} * height; }
    bool operator==(const SSize&) const = default;
    constexpr void fields(auto& io) { io(width, height); }
};

// Drawing operations take their areas like this.
struct SRect {
    int left = 0, top = 0, width = 0, height = 0;
    constexpr int right() const { return saturateToInt(int64_t{left} + width); }
    constexpr int bottom() const { return saturateToInt(int64_t{top} + height); }
    constexpr SPoint topLeft() const { return {left, top}; }
    constexpr SSize size() const { return {width, height}; }
    constexpr bool isEmpty() const { return width <= 0 || height <= 0; }
    bool operator==(const SRect&) const = default;
    constexpr void fields(auto& io) { io(left, top, width, height); }
};

// Handier than SRect for unions and dirty lists. `right` and `bottom` lie just outside the area.
struct SEdges {
    int left = 0, top = 0, right = 0, bottom = 0;
    constexpr int width() const { return saturateToInt(int64_t{right} - left); }
    constexpr int height() const { return saturateToInt(int64_t{bottom} - top); }
    constexpr SPoint topLeft() const { return {left, top}; }
    constexpr bool isEmpty() const { return right <= left || bottom <= top; }
    bool operator==(const SEdges&) const = default;
    constexpr void fields(auto& io) { io(left, top, right, bottom); }
};

struct SEdgesF {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const SEdgesF&) const = default;
};

// Both ends are inside.
struct SRange {
    int low = 0, high = 0;
    bool operator==(const SRange&) const = default;
};

constexpr SPoint operator+(SPoint a, SPoint b) {
    return {saturateToInt(int64_t{a.x} + b.x), saturateToInt(int64_t{a.y} + b.y)};
}
constexpr SPoint operator-(SPoint a, SPoint b) {
    return {saturateToInt(int64_t{a.x} - b.x), saturateToInt(int64_t{a.y} - b.y)};
}
constexpr SPoint operator-(SPoint point) {
    return SPoint{} - point;
}

constexpr SEdges rectToEdges(const SRect& rect) {
    return {rect.left, rect.top, rect.right(), rect.bottom()};
}
constexpr SRect edgesToRect(const SEdges& edges) {
    return {edges.left, edges.top, edges.width(), edges.height()};
}
constexpr SSize edgesSize(const SEdges& edges) {
    return {edges.width(), edges.height()};
}
constexpr SRect rectFromSize(SSize size) {
    return {0, 0, size.width, size.height};
}
constexpr SEdges edgesFromSize(SSize size) {
    return {0, 0, size.width, size.height};
}
constexpr SRect rectFromPointSize(SPoint point, SSize size) {
    return {point.x, point.y, size.width, size.height};
}
constexpr SEdges edgesFromPointSize(SPoint point, SSize size) {
    return rectToEdges(rectFromPointSize(point, size));
}
constexpr SPointF pointToFloat(SPoint point) {
    return {static_cast<float>(point.x), static_cast<float>(point.y)};
}
constexpr SPointF fixPointToFloat(SPoint point) {
    return {static_cast<float>(fixToFloat(point.x)), static_cast<float>(fixToFloat(point.y))};
}

// The pixel that holds the point; a hundredth short of the next pixel counts as that pixel.
SPoint floatPointToInt(SPointF point);

// Turns a negative width or height round.
void normalizeRect(SRect& rect);
// The larger coordinates are outside: equal points give an empty rectangle.
SRect rectFromTwoPoints(SPoint first, SPoint second);
// Both points are inside.
SEdgesF edgesFFromTwoPoints(SPointF first, SPointF second);
SEdgesF rectToEdgesF(const SRect& rect);
// These two round outward.
SEdges edgesFToEdges(const SEdgesF& edges);
SRect edgesFToRect(const SEdgesF& edges);

// These cut their first argument down and tell whether anything is left of it. After false it means nothing.
constexpr bool intersectEdges(SEdges& edges, const SEdges& other) {
    edges = {std::max(edges.left, other.left), std::max(edges.top, other.top), std::min(edges.right, other.right),
             std::min(edges.bottom, other.bottom)};
    return !edges.isEmpty();
}
constexpr bool intersectRectEdges(SRect& rect, const SEdges& other) {
    SEdges edges = rectToEdges(rect);
    const bool anyLeft = intersectEdges(edges, other);
    rect = edgesToRect(edges);
    return anyLeft;
}
constexpr bool intersectRects(SRect& rect, const SRect& other) {
    return intersectRectEdges(rect, rectToEdges(other));
}
constexpr bool clipEdgesToSize(SEdges& edges, SSize size) {
    return intersectEdges(edges, edgesFromSize(size));
}
constexpr bool clipRectToSize(SRect& rect, SSize size) {
    return intersectRectEdges(rect, edgesFromSize(size));
}
bool intersectEdgesF(SEdgesF& edges, const SEdgesF& other);

// Clips a copy of `sourceRect` to the point `at` against both images. Point and rectangle move together, so the
// pixels that are left keep their pairing. False when nothing is left.
bool clipBlitRects(SSize destinationSize, SSize sourceSize, SPoint& at, SRect& sourceRect);

void inflateRect(SRect& rect, int margin);
void deflateRect(SRect& rect, int margin);
void inflateEdges(SEdges& edges, int margin);
void offsetRect(SRect& rect, int dx, int dy);
void offsetEdges(SEdges& edges, int dx, int dy);

// None of these treats an empty rectangle specially: its coordinates still widen the result.
void edgesAddPoint(SEdges& edges, SPoint point);
void edgesAddCorners(SEdges& edges, const SEdges& other);
void unionEdges(SEdges& edges, const SEdges& other);
void unionRects(SRect& rect, const SRect& other);

// Every edge moved outward to a multiple of `step`, which is positive.
SEdges alignEdges(const SEdges& edges, int step);

constexpr bool edgesContain(const SEdges& edges, SPoint point) {
    return edges.left <= point.x && point.x < edges.right && edges.top <= point.y && point.y < edges.bottom;
}
constexpr bool rectContains(const SRect& rect, SPoint point) {
    return edgesContain(rectToEdges(rect), point);
}
constexpr bool sizeCovers(SSize outer, SSize inner) {
    return outer.width >= inner.width && outer.height >= inner.height;
}
constexpr bool rectInsideSize(const SRect& rect, SSize size) {
    return rect.left >= 0 && rect.top >= 0 && rect.right() <= size.width && rect.bottom() <= size.height;
}
// A negative width or height does not fit.
constexpr bool sizeFitsIn(SSize size, SSize limit) {
    return size.width >= 0 && size.height >= 0 && sizeCovers(limit, size);
}
constexpr bool inGrid(int x, int y, int columns, int rows) {
    return static_cast<unsigned>(x) < static_cast<unsigned>(columns) &&
           static_cast<unsigned>(y) < static_cast<unsigned>(rows);
}
constexpr int64_t edgesArea(const SEdges& edges) {
    return edgesSize(edges).area();
}

// The squared distance between two rectangles: 0 when they overlap or touch.
int64_t edgesGapSq(const SEdges& a, const SEdges& b);

// What is left of `outer` around `inner`, which lies within it: the band above, the parts left and right, the band
// below, each only when it is not empty.
std::vector<SEdges> subtractEdges(const SEdges& inner, const SEdges& outer);

// Into [0, width] x [0, height].
constexpr void clampPointToSize(SPoint& point, SSize size) {
    point = {clampInt(point.x, 0, size.width), clampInt(point.y, 0, size.height)};
}
// Into [0, width - 1] x [0, height - 1].
constexpr void clampPointToPixels(SPoint& point, SSize size) {
    clampPointToSize(point, {size.width - 1, size.height - 1});
}
// Onto one of the rectangle's pixels; an empty side pins the point to the left or top edge.
void clampPointToRect(SPoint& point, const SRect& rect);

// Keeps the size. False, and nothing moves, when the rectangle is larger than `outer`.
bool moveRectInside(SRect& rect, const SRect& outer);

// Written with its field names at the call, so that the two sizes cannot be swapped unnoticed.
struct SFit {
    SSize box;
    SSize image;
};

// The largest rectangle of the image's proportions, centred in the box. Nothing when either size is empty.
std::optional<SRect> fitSizeInBox(const SFit& fit);
// The same, but an image that fits is centred at its own size.
std::optional<SRect> fitSizeInBoxNoEnlarge(const SFit& fit);

constexpr SRange makeRange(int a, int b) {
    return {std::min(a, b), std::max(a, b)};
}
constexpr SRange minMax3(int a, int b, int c) {
    return {std::min({a, b, c}), std::max({a, b, c})};
}
constexpr void extendRange(SRange& range, int value) {
    if (value < range.low)
        range.low = value;
    else if (value > range.high)
        range.high = value;
}
constexpr bool rangeContains(SRange range, int value) {
    return inRange(value, range.low, range.high);
}

} // namespace pictarelle
