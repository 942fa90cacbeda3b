// What the commands that change layers and the canvas are told by the tools, dialogs and menus that run them.
#pragma once

#include "engine/core/geometry.h"

#include <cstdint>
#include <optional>

namespace pictarelle {

struct SDissolve {
    bool on = false;
    uint8_t density = 255;
    std::optional<int32_t> seed = {}; // Unless given, the layer keeps its pattern.
};

// The axes along which a layer's image grows when it is moved.
struct SGrowthAxes {
    bool x = false;
    bool y = false;

    bool any() const { return x || y; }
    bool operator==(const SGrowthAxes&) const = default;
};

// Where the old picture lies in a canvas of another size. Anchors count down the columns of a 3 x 3 grid, from 0 at the
// top left to 8 at the bottom right; any other number is the top left.
constexpr SPoint anchorOffset(int anchor, SSize from, SSize to) {
    if (!inRange(anchor, 0, 8)) return {};
    return {(to.width - from.width) * (anchor / 3) / 2, (to.height - from.height) * (anchor % 3) / 2};
}

} // namespace pictarelle
