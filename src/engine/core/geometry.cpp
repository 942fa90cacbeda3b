/*
 * Converts, clips, grows, joins, splits and fits rectangles and edges. Coordinate sums are widened
 * to 64 bits and saturate, so values near the int limits stick there and do not wrap. Right and
 * bottom are exclusive, hence the 1 added or taken between an edge and its last pixel. Many
 * functions work in place, and intersectEdgesF and clipBlitRects may change their arguments even
 * when they return false.
 */
#include "engine/core/geometry.h"

#include <cstdlib>

namespace pictarelle {
namespace {

int sum(int64_t a, int64_t b) {
    return saturateToInt(a + b);
}

// One axis of a copy: `length` pixels from `source` go to `destination`.
bool clipBlitAxis(int destinationLimit, int sourceLimit, int& destination, int& source, int& length) {
    // `skipped` and `end` count from the start of the run. With destination -3, source 2, length
    // 10 and limits 8 and 20, they are 3 and 10, so 7 pixels go from source 5 to destination 0. A
    // negative length fails the test below.
    const int64_t skipped = std::max({int64_t{0}, -int64_t{source}, -int64_t{destination}});
    const int64_t end =
        std::min({int64_t{length}, int64_t{sourceLimit} - source, int64_t{destinationLimit} - destination});
    if (end <= skipped) return false;
    source = sum(source, skipped);
    destination = sum(destination, skipped);
    length = sum(end, -skipped);
    return true;
}

// Only one side moves per call. That is enough to take the value in while low <= high; an inverted
// range needs the value twice.
void addCoordinate(int& low, int& high, int value) {
    if (value < low)
        low = value;
    else if (value >= high)
        high = sum(value, 1);
}

// The highs are exclusive, so ranges that touch have no gap: 0 to 5 and 8 to 9 are 3 apart.
int64_t gapBetween(int lowA, int highA, int lowB, int highB) {
    if (highA < lowB) return sum(lowB, -int64_t{highA});
    if (highB < lowA) return sum(lowA, -int64_t{highB});
    return 0;
}

SRect centerInBox(SSize size, SSize box) {
    return {(box.width - size.width) / 2, (box.height - size.height) / 2, size.width, size.height};
}

float aspectRatio(SSize size) {
    return static_cast<float>(static_cast<double>(size.width) / size.height);
}

int scaleSide(int side, int numerator, int denominator) {
    return std::max(saturateToInt(int64_t{side} * numerator / denominator), 1);
}

} // namespace

SPoint floatPointToInt(SPointF point) {
    // Lets a value just under a whole number count as that number: 4.995 gives 5, while 4.98 gives
    // 4.
    constexpr double kTolerance = 0.01;
    return {floorToInt(point.x + kTolerance), floorToInt(point.y + kTolerance)};
}

void normalizeRect(SRect& rect) {
    rect = {std::min(rect.left, rect.right()), std::min(rect.top, rect.bottom()),
            saturateToInt(std::abs(int64_t{rect.width})), saturateToInt(std::abs(int64_t{rect.height}))};
}

SRect rectFromTwoPoints(SPoint first, SPoint second) {
    const SRange x = makeRange(first.x, second.x);
    const SRange y = makeRange(first.y, second.y);
    return edgesToRect({x.low, y.low, x.high, y.high});
}

// The added 1 covers the far point's own pixel: (2, 3) and (5, 3) give the edges 2, 3, 6, 4.
SEdgesF edgesFFromTwoPoints(SPointF first, SPointF second) {
    return {std::min(first.x, second.x), std::min(first.y, second.y), std::max(first.x, second.x) + 1.0f,
            std::max(first.y, second.y) + 1.0f};
}

SEdgesF rectToEdgesF(const SRect& rect) {
    return {static_cast<float>(rect.left), static_cast<float>(rect.top), static_cast<float>(rect.right()),
            static_cast<float>(rect.bottom())};
}

// Rounds outward, so that a partly covered pixel is kept: 1.2 to 3.1 becomes 1 to 4.
SEdges edgesFToEdges(const SEdgesF& edges) {
    return {floorToInt(edges.left), floorToInt(edges.top), ceilToInt(edges.right), ceilToInt(edges.bottom)};
}

SRect edgesFToRect(const SEdgesF& edges) {
    return edgesToRect(edgesFToEdges(edges));
}

bool intersectEdgesF(SEdgesF& edges, const SEdgesF& other) {
    edges = {std::max(edges.left, other.left), std::max(edges.top, other.top), std::min(edges.right, other.right),
             std::min(edges.bottom, other.bottom)};
    return edges.left < edges.right && edges.top < edges.bottom;
}

// The horizontal axis is already clipped when the vertical one fails, so the results hold only on
// true.
bool clipBlitRects(SSize destinationSize, SSize sourceSize, SPoint& at, SRect& sourceRect) {
    return clipBlitAxis(destinationSize.width, sourceSize.width, at.x, sourceRect.left, sourceRect.width) &&
           clipBlitAxis(destinationSize.height, sourceSize.height, at.y, sourceRect.top, sourceRect.height);
}

// A negative margin shrinks the rectangle and can turn its size negative: width 4 with margin -3
// becomes -2.
void inflateRect(SRect& rect, int margin) {
    const int64_t wide = margin;
    rect = {sum(rect.left, -wide), sum(rect.top, -wide), sum(rect.width, 2 * wide), sum(rect.height, 2 * wide)};
}

void deflateRect(SRect& rect, int margin) {
    inflateRect(rect, saturateToInt(-int64_t{margin}));
}

void inflateEdges(SEdges& edges, int margin) {
    const int64_t wide = margin;
    edges = {sum(edges.left, -wide), sum(edges.top, -wide), sum(edges.right, wide), sum(edges.bottom, wide)};
}

void offsetRect(SRect& rect, int dx, int dy) {
    rect.left = sum(rect.left, dx);
    rect.top = sum(rect.top, dy);
}

void offsetEdges(SEdges& edges, int dx, int dy) {
    edges = {sum(edges.left, dx), sum(edges.top, dy), sum(edges.right, dx), sum(edges.bottom, dy)};
}

void edgesAddPoint(SEdges& edges, SPoint point) {
    addCoordinate(edges.left, edges.right, point.x);
    addCoordinate(edges.top, edges.bottom, point.y);
}

// Adds the corner pixels, so an empty `other` still stretches the edges to its position, which
// unionEdges does differently by comparing sides. Each coordinate comes twice, so even edges that
// start at kIntMax and kIntMin end up around `other`.
void edgesAddCorners(SEdges& edges, const SEdges& other) {
    const SPoint first = other.topLeft();
    const SPoint last{sum(other.right, -1), sum(other.bottom, -1)};
    for (const SPoint corner : {first, SPoint{last.x, first.y}, SPoint{first.x, last.y}, last})
        edgesAddPoint(edges, corner);
}

void unionEdges(SEdges& edges, const SEdges& other) {
    edges = {std::min(edges.left, other.left), std::min(edges.top, other.top), std::max(edges.right, other.right),
             std::max(edges.bottom, other.bottom)};
}

// An empty `rect` counts by its position: one at (0, 0) joined with a 2 x 2 one at (5, 5) gives 7
// x 7.
void unionRects(SRect& rect, const SRect& other) {
    SEdges edges = rectToEdges(rect);
    edgesAddCorners(edges, rectToEdges(other));
    rect = edgesToRect(edges);
}

// `step` must be positive. With step 8, the edges -3, 5, 9, 16 become -8, 0, 16, 16.
SEdges alignEdges(const SEdges& edges, int step) {
    const auto down = [step](int64_t value) { return saturateToInt(floorDiv(value, step) * step); };
    const auto up = [&](int64_t value) { return down(value + step - 1); };
    return {down(edges.left), down(edges.top), up(edges.right), up(edges.bottom)};
}

// Each gap is saturated to int, so the sum of the two squares stays below 2^63.
int64_t edgesGapSq(const SEdges& a, const SEdges& b) {
    const int64_t dx = gapBetween(a.left, a.right, b.left, b.right);
    const int64_t dy = gapBetween(a.top, a.bottom, b.top, b.bottom);
    return dx * dx + dy * dy;
}

// `inner` must lie within `outer`. The top and bottom pieces take the full width and the side
// pieces only the rows of `inner`, so none overlap: 2 to 5 cut from 0 to 10 on both axes leaves 20
// + 6 + 15 + 50 = 91 pixels.
std::vector<SEdges> subtractEdges(const SEdges& inner, const SEdges& outer) {
    std::vector<SEdges> rest;
    if (outer.top < inner.top) rest.push_back({outer.left, outer.top, outer.right, inner.top});
    if (outer.left < inner.left) rest.push_back({outer.left, inner.top, inner.left, inner.bottom});
    if (inner.right < outer.right) rest.push_back({inner.right, inner.top, outer.right, inner.bottom});
    if (inner.bottom < outer.bottom) rest.push_back({outer.left, inner.bottom, outer.right, outer.bottom});
    return rest;
}

// An empty rectangle is treated as one pixel, so the point lands on its top left.
void clampPointToRect(SPoint& point, const SRect& rect) {
    point.x = clampInt(point.x, rect.left, sum(rect.left, std::max(rect.width, 1) - 1));
    point.y = clampInt(point.y, rect.top, sum(rect.top, std::max(rect.height, 1) - 1));
}

bool moveRectInside(SRect& rect, const SRect& outer) {
    if (!sizeCovers(outer.size(), rect.size())) return false;
    rect.left = clampInt(rect.left, outer.left, sum(outer.right(), -int64_t{rect.width}));
    rect.top = clampInt(rect.top, outer.top, sum(outer.bottom(), -int64_t{rect.height}));
    return true;
}

// The side that limits the image fills the box and the other is scaled, to at least 1: 400 x 300
// in 200 x 200 becomes 200 x 150 at (0, 25). Ratios that are equal as floats fill the whole box.
std::optional<SRect> fitSizeInBox(const SFit& fit) {
    const auto& [box, image] = fit;
    if (box.isEmpty() || image.isEmpty()) return std::nullopt;
    SSize fitted = box;
    if (aspectRatio(image) > aspectRatio(box))
        fitted.height = scaleSide(image.height, box.width, image.width);
    else if (aspectRatio(image) < aspectRatio(box))
        fitted.width = scaleSide(image.width, box.height, image.height);
    return centerInBox(fitted, box);
}

std::optional<SRect> fitSizeInBoxNoEnlarge(const SFit& fit) {
    // An empty image must not be centred here; it falls through to fitSizeInBox, which returns
    // nothing for it.
    if (!fit.image.isEmpty() && sizeCovers(fit.box, fit.image)) return centerInBox(fit.image, fit.box);
    return fitSizeInBox(fit);
}

} // namespace pictarelle
