#include "engine/core/drawing/polygon.h"

#include <utility>
#include <vector>

namespace pictarelle {
namespace {

// Draws a span along a line of `length` bytes that lie `stride` apart.
void drawSpan(uint8_t* line, ptrdiff_t stride, int length, const SSpan& span) {
    constexpr int kSubShift = 6;
    constexpr int64_t kSubPixels = 1 << kSubShift;
    const int64_t level = truncToInt(double{span.opacity} * span.value);
    const int64_t half = truncToInt((double{span.to} - span.from) / 2 * kSubPixels);
    const int64_t center = truncToInt((double{span.from} + span.to) / 2 * kSubPixels);
    // The sub-positions from `begin` up to `end` lie strictly inside the span.
    const int64_t begin = center - half + 1;
    const int64_t end = center + half;

    const int last = std::min(truncToInt(span.to + 1.0), length - 1);
    for (int i = std::max(truncToInt(span.from - 1.0), 0); i <= last; ++i) {
        const int64_t inside = std::min(end, (i + 1) * kSubPixels) - std::max(begin, i * kSubPixels);
        const int64_t value = (std::max<int64_t>(inside, 0) * level) >> kSubShift;
        uint8_t& byte = line[i * stride];
        if (!span.keepMax || byte < value) byte = static_cast<uint8_t>(value);
    }
}

SPointF transposed(SPointF point) {
    return {point.y, point.x};
}

bool isShallow(SPointF from, SPointF to) {
    return std::abs(double{to.x} - from.x) >= std::abs(double{to.y} - from.y);
}

// The fill makes one pass over the rows and one over the columns; these say how the two differ.
struct SRowPass {
    static constexpr auto kAcross = &SPointF::y;
    static constexpr auto kCrossing = rowCrossing;
    static constexpr auto kDrawSpan = drawSpanH;
    static int lineCount(SSize size) { return size.height; }
    static int lineLength(SSize size) { return size.width; }
    static bool isGrazing(const SCrossing& crossing) { return crossing.shallow; }
};

struct SColumnPass {
    static constexpr auto kAcross = &SPointF::x;
    static constexpr auto kCrossing = columnCrossing;
    static constexpr auto kDrawSpan = drawSpanV;
    static int lineCount(SSize size) { return size.width; }
    static int lineLength(SSize size) { return size.height; }
    static bool isGrazing(const SCrossing& crossing) { return !crossing.shallow; }
};

// Its ends are in order across the lines of the pass.
struct SEdge {
    SPointF first, last;
};

// The far end of each edge is pulled in a little, so that a vertex shared by two edges is crossed once.
template <class Pass> std::vector<SEdge> edgesAcross(std::span<const SPoint> outline) {
    constexpr double kPullIn = 0.01;
    std::vector<SEdge> edges;
    for (size_t i = 0; i + 1 < outline.size(); ++i) {
        SEdge edge{pointToFloat(outline[i]), pointToFloat(outline[i + 1])};
        if (edge.first.*Pass::kAcross == edge.last.*Pass::kAcross) continue;
        if (edge.first.*Pass::kAcross > edge.last.*Pass::kAcross) std::swap(edge.first, edge.last);
        edge.last.*Pass::kAcross = static_cast<float>(edge.last.*Pass::kAcross - kPullIn);
        edges.push_back(edge);
    }
    return edges;
}

// The mean of where the edge meets four evenly spaced lines through the row or column.
template <class Pass> std::optional<SCrossing> meanCrossing(const SEdge& edge, float line) {
    if (edge.last.*Pass::kAcross < line || edge.first.*Pass::kAcross >= line + 1) return std::nullopt;
    std::optional<SCrossing> mean;
    float sum = 0;
    int hits = 0;
    for (const float offset : {0.0f, 0.25f, 0.5f, 0.75f}) {
        const std::optional<SCrossing> hit = Pass::kCrossing(line + offset, edge.first, edge.last);
        if (!hit) continue;
        mean = hit;
        sum += hit->position;
        ++hits;
    }
    if (mean) mean->position = static_cast<float>(double{sum} / hits);
    return mean;
}

// The order of crossings at one position decides pixels when their slopes differ. Only then is the exchange sort,
// which defines that order, worth its time.
void sortCrossings(std::vector<SCrossing>& crossings) {
    std::vector<SCrossing> sorted = crossings;
    std::ranges::sort(sorted, {}, &SCrossing::position);
    const auto isAmbiguous = [](const SCrossing& a, const SCrossing& b) {
        return a.position == b.position && (a.slope != b.slope || a.shallow != b.shallow);
    };
    if (std::ranges::adjacent_find(sorted, isAmbiguous) == sorted.end()) {
        crossings = std::move(sorted);
        return;
    }
    for (size_t i = 0; i < crossings.size(); ++i)
        for (size_t j = i + 1; j < crossings.size(); ++j)
            if (crossings[i].position > crossings[j].position) std::swap(crossings[i], crossings[j]);
}

// An edge that grazes the line is left to the other pass, which meets it squarely: the span stops short of it.
template <class Pass> void fillBetween(TChannel& channel, int line, const SCrossing& enter, const SCrossing& leave) {
    float from = std::max(enter.position, 0.0f);
    float to = std::min(leave.position, static_cast<float>(Pass::lineLength(channel.size())));
    if (Pass::isGrazing(enter)) from += enter.slope / 2;
    if (Pass::isGrazing(leave)) to -= leave.slope / 2;
    if (to > from) Pass::kDrawSpan(channel, line, {.from = from, .to = to, .keepMax = true});
}

template <class Pass> void fillPass(TChannel& channel, std::span<const SPoint> outline) {
    const std::vector<SEdge> edges = edgesAcross<Pass>(outline);
    SRange lines{kIntMax, kIntMin};
    for (const SEdge& edge : edges) {
        lines.low = std::min(lines.low, floorToInt(edge.first.*Pass::kAcross));
        lines.high = std::max(lines.high, floorToInt(edge.last.*Pass::kAcross));
    }
    const int lastLine = std::min(lines.high, Pass::lineCount(channel.size()) - 1);

    std::vector<SCrossing> crossings;
    for (int line = std::max(lines.low, 0); line <= lastLine; ++line) {
        crossings.clear();
        for (const SEdge& edge : edges)
            if (const auto crossing = meanCrossing<Pass>(edge, static_cast<float>(line)))
                crossings.push_back(*crossing);
        sortCrossings(crossings);
        for (size_t i = 0; i + 1 < crossings.size(); i += 2)
            fillBetween<Pass>(channel, line, crossings[i], crossings[i + 1]);
    }
}

void fillOutline(TChannel& channel, std::vector<SPoint> outline) {
    constexpr size_t kClosedTriangle = 4;
    outline.erase(std::unique(outline.begin(), outline.end()), outline.end());
    if (outline.size() < kClosedTriangle) return;
    fillPass<SRowPass>(channel, outline);
    fillPass<SColumnPass>(channel, outline);
}

} // namespace

void drawSpanH(TChannel& channel, int y, const SSpan& span) {
    if (channel.contains(0, y)) drawSpan(channel.pixelAddress(0, y), 1, channel.width(), span);
}

void drawSpanV(TChannel& channel, int x, const SSpan& span) {
    if (channel.contains(x, 0)) drawSpan(channel.pixelAddress(x, 0), channel.rowStep(), channel.height(), span);
}

std::optional<SCrossing> rowCrossing(float y, SPointF from, SPointF to) {
    if (from.y > to.y) std::swap(from, to);
    if (from.y == to.y || !inRangeFloat(y, from.y, to.y)) return std::nullopt;
    const double width = double{to.x} - from.x;
    const double height = double{to.y} - from.y;
    return SCrossing{.position = static_cast<float>(from.x + (double{y} - from.y) * width / height),
                     .slope = static_cast<float>(std::abs(width / height)),
                     .shallow = isShallow(from, to)};
}

std::optional<SCrossing> columnCrossing(float x, SPointF from, SPointF to) {
    std::optional<SCrossing> crossing = rowCrossing(x, transposed(from), transposed(to));
    if (crossing) crossing->shallow = isShallow(from, to);
    return crossing;
}

void fillPolylineAA(TChannel& channel, std::span<const SPoint> closedOutline) {
    fillOutline(channel, {closedOutline.begin(), closedOutline.end()});
}

void fillPolygonAA(TChannel& channel, std::span<const SPoint> corners) {
    if (corners.empty()) return;
    std::vector<SPoint> outline(corners.begin(), corners.end());
    outline.push_back(corners.front());
    fillOutline(channel, std::move(outline));
}

} // namespace pictarelle
