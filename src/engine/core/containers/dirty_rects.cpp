#include "engine/core/containers/dirty_rects.h"

#include <utility>

namespace pictarelle {
namespace {

// The first entry from `first` on that overlaps or touches the area.
std::optional<int> dirtyRectsFindTouching(const SDirtyRects& dirty, const SEdges& area, int first) {
    for (int i = first; i < dirty.count; ++i)
        if (edgesGapSq(dirty.rects[i], area) == 0) return i;
    return std::nullopt;
}

// Among equally near entries the smallest, and among those the first.
int dirtyRectsNearest(const SDirtyRects& dirty, const SEdges& area) {
    const auto rank = [&](const SEdges& entry) { return std::pair(edgesGapSq(entry, area), edgesArea(entry)); };
    const std::span<const SEdges> entries = dirty.list();
    return static_cast<int>(std::ranges::min_element(entries, {}, rank) - entries.begin());
}

// Unites the first pair of entries that touch; false when there is none.
bool dirtyRectsMergeOne(SDirtyRects& dirty) {
    for (int i = 0; i + 1 < dirty.count; ++i) {
        const std::optional<int> other = dirtyRectsFindTouching(dirty, dirty.rects[i], i + 1);
        if (!other) continue;
        unionEdges(dirty.rects[i], dirty.rects[*other]);
        std::shift_left(dirty.rects.begin() + *other, dirty.rects.end(), 1);
        --dirty.count;
        return true;
    }
    return false;
}

void dirtyRectsMergeInto(SDirtyRects& dirty, int index, const SEdges& area) {
    unionEdges(dirty.rects[index], area);
    while (dirtyRectsMergeOne(dirty)) {
    }
}

} // namespace

bool dirtyRectsAdd(SDirtyRects& dirty, SEdges area) {
    if (!clipEdgesToSize(area, dirty.canvas)) return false;
    if (const std::optional<int> touching = dirtyRectsFindTouching(dirty, area, 0))
        dirtyRectsMergeInto(dirty, *touching, area);
    else if (dirty.count < SDirtyRects::kCapacity)
        dirty.rects[dirty.count++] = area;
    else
        dirtyRectsMergeInto(dirty, dirtyRectsNearest(dirty, area), area);
    return true;
}

} // namespace pictarelle
