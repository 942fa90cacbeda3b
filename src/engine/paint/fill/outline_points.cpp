#include "engine/paint/fill/outline_points.h"

#include <algorithm>
#include <cmath>

namespace pictarelle {
namespace {

constexpr double kLargestShift = 0.25;
// How many points one kept point may stand for, which bounds the work for each.
constexpr size_t kLongestRun = 64;

struct SVector {
    double x, y;
};

SVector from(SPointF start, SPointF end) {
    return {double{end.x} - start.x, double{end.y} - start.y};
}

double cross(SVector a, SVector b) {
    return a.x * b.y - a.y * b.x;
}

double dot(SVector a, SVector b) {
    return a.x * b.x + a.y * b.y;
}

// On the segment from `start` to `end`, the ends included.
bool liesBetween(SPointF start, SPointF point, SPointF end) {
    const SVector before = from(start, point);
    const SVector after = from(point, end);
    return cross(before, after) == 0 && dot(before, after) >= 0;
}

double distanceToSegment(SPointF point, SPointF start, SPointF end) {
    const SVector along = from(start, end);
    const SVector offset = from(start, point);
    const double length = dot(along, along);
    const double t = length > 0 ? std::clamp(dot(offset, along) / length, 0.0, 1.0) : 0;
    return std::hypot(offset.x - t * along.x, offset.y - t * along.y);
}

// Whether the points strictly between the two lie nearer than `shift` to the segment that would replace them.
bool mayJoin(const std::vector<SPointF>& points, size_t first, size_t last, double shift) {
    for (size_t i = first + 1; i < last; ++i)
        if (distanceToSegment(points[i], points[first], points[last]) >= shift) return false;
    return true;
}

// Each kept point reaches as far on as it can without moving a point that it passes over by `shift` or more.
std::vector<SPointF> thinnedBy(const std::vector<SPointF>& points, double shift) {
    std::vector<SPointF> kept{points.front()};
    for (size_t anchor = 0; anchor + 1 < points.size();) {
        size_t reach = anchor + 1;
        const size_t farthest = std::min(anchor + kLongestRun, points.size() - 1);
        while (reach < farthest && mayJoin(points, anchor, reach + 1, shift)) ++reach;
        kept.push_back(points[reach]);
        anchor = reach;
    }
    return kept;
}

} // namespace

void appendOutlinePoint(std::vector<SPointF>& points, SPointF point) {
    if (!points.empty() && points.back() == point) return;
    if (points.size() >= 2 && liesBetween(points[points.size() - 2], points.back(), point))
        points.back() = point;
    else
        points.push_back(point);
}

void thinOutline(std::vector<SPointF>& points, size_t most) {
    if (points.size() <= most) return;
    std::vector<SPointF> straightened;
    straightened.reserve(points.size());
    for (const SPointF point : points) appendOutlinePoint(straightened, point);
    points = std::move(straightened);
    // The smallest shift that is enough; each try starts again from all the points.
    for (double shift = kLargestShift / 8; points.size() > most && shift <= kLargestShift; shift *= 2) {
        std::vector<SPointF> thinned = thinnedBy(points, shift);
        if (thinned.size() <= most || shift == kLargestShift) points = std::move(thinned);
    }
}

} // namespace pictarelle
