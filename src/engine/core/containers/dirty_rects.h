// A short list of the areas of a canvas that need work, merged when they touch or when there are too many.
#pragma once

#include "engine/core/geometry.h"

#include <array>
#include <span>

namespace pictarelle {

// The order of the rectangles and of their merges shows in dissolve patterns, so it must not change.
struct SDirtyRects {
    static constexpr int kCapacity = 4;

    SSize canvas;
    int count = 0;
    std::array<SEdges, kCapacity> rects{};

    bool isEmpty() const { return count == 0; }
    std::span<const SEdges> list() const { return {rects.data(), static_cast<size_t>(count)}; }
};

constexpr SDirtyRects dirtyRectsInit(SSize canvas) {
    return {.canvas = canvas};
}

// False, and nothing changes, when no part of the area lies on the canvas.
bool dirtyRectsAdd(SDirtyRects& dirty, SEdges area);

} // namespace pictarelle
