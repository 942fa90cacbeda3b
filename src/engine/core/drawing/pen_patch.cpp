/*
 * Keeps a square copy of the canvas around the pen's centre and tells where in it a dab begins.
 * grab sets the centre, margin, origin and fraction and then calls copyPatch, which can also run
 * alone to refresh the pixels. The dab offsets are worked out from that margin and fraction.
 */
#include "engine/core/drawing/pen_patch.h"

namespace pictarelle {
namespace {

constexpr int kBorder = 3;

int offsetWithin(int margin, int reach) {
    return std::max(saturateToInt(int64_t{margin} - reach), 0);
}

} // namespace

void CPenTC::clearPen() {
    center = {};
    margin = 0;
    radius = 0;
}

bool CPenTC::grab(const TMTC& canvas, SPointF penCenter, float penRadius) {
    center = penCenter;
    radius = penRadius;
    // A radius of 2.5 gives a margin of 3 + 3 = 6 and a side of 13.
    margin = saturateToInt(int64_t{ceilToInt(radius)} + kBorder);
    // The origin truncates while the fraction floors; left of the canvas they disagree by a pixel, as recordings
    // expect.
    origin = SPoint{truncToInt(center.x), truncToInt(center.y)} - SPoint{margin, margin};
    fraction = {center.x - std::floor(center.x), center.y - std::floor(center.y)};
    const int side = saturateToInt(2 * int64_t{margin} + 1);
    patchSize = {side, side};
    return copyPatch(canvas);
}

bool CPenTC::copyPatch(const TMTC& canvas) {
    if (!canvas.isValid() || !resize(patchSize)) return false;
    const auto patchColumn = [&](int canvasX) {
        return clampInt(saturateToInt(int64_t{canvasX} - origin.x), 0, width());
    };
    // Patch columns before `begin` lie left of the canvas, those from `end` on lie right of it; an
    // origin.x of -2 makes `begin` 2. A patch wholly to one side has begin == end, and the copy is
    // skipped because its start would lie outside the row.
    const int begin = patchColumn(0);
    const int end = patchColumn(canvas.width());
    for (int y = 0; y < height(); ++y) {
        const int canvasY = clampInt(saturateToInt(int64_t{origin.y} + y), 0, canvas.height() - 1);
        const std::span<const uint32_t> source = canvas.row(canvasY);
        const std::span<uint32_t> target = row(y);
        std::ranges::fill(target.first(begin), source.front());
        if (begin < end) std::ranges::copy(source.subspan(origin.x + begin, end - begin), target.begin() + begin);
        std::ranges::fill(target.subspan(end), source.back());
    }
    return true;
}

std::optional<SPoint> CPenTC::dabOffset(float dabRadius) const {
    if (ceilToInt(dabRadius) > margin) return std::nullopt;
    // The horizontal fraction serves both axes, as recordings expect.
    const int offset = offsetWithin(margin, ceilToInt(double{dabRadius} - fraction.x));
    return SPoint{offset, offset};
}

// Unlike dabOffset, each axis uses its own fraction here.
std::optional<SPoint> CPenTC::dabOffsetFix(SPoint dabRadius) const {
    if (fixCeil(dabRadius.x) > margin || fixCeil(dabRadius.y) > margin) return std::nullopt;
    const SPoint reach = dabRadius - SPoint{floatToFix(fraction.x), floatToFix(fraction.y)};
    return SPoint{offsetWithin(margin, fixCeil(reach.x)), offsetWithin(margin, fixCeil(reach.y))};
}

} // namespace pictarelle
