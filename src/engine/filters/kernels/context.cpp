/*
 * Reads rows of source pixels and of selection coverage for the kernels, also where a row runs
 * past the edges.
 */
#include "engine/filters/kernels/context.h"

#include <algorithm>

namespace pictarelle {

std::span<const uint32_t> CSourcePixels::nearestRow(int y, int left, std::span<uint32_t> scratch) const {
    y = clampInt(y, 0, height() - 1);
    const int count = static_cast<int>(scratch.size());
    // With left -2, a width of 5 and a scratch of 10, places 2 to 6 lie inside; 0 and 1 repeat the
    // first pixel, 7 to 9 the last.
    const int insideBegin = clampInt(-left, 0, count);
    const int insideEnd = clampInt(width() - left, 0, count);
    if (insideBegin == 0 && insideEnd == count) return row(y, left, scratch.size());

    std::fill_n(scratch.begin(), insideBegin, at(0, y));
    if (insideBegin < insideEnd)
        std::ranges::copy(row(y, left + insideBegin, insideEnd - insideBegin), scratch.begin() + insideBegin);
    std::fill(scratch.begin() + insideEnd, scratch.end(), at(width() - 1, y));
    return scratch;
}

void SFltContext::readCoverage(int x, int y, std::span<uint8_t> row) const {
    const SPoint point = SPoint{x, y} + maskOffset;
    if (mask)
        mask->readRow(point.x, point.y, row);
    else
        std::ranges::fill(row, uint8_t{255});
}

} // namespace pictarelle
