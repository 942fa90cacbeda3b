// The older event stream numbers the nine anchors of a canvas resize row by row; our commands, column by column.
#pragma once

#include <optional>

namespace pictarelle {

// None for a number that is no anchor.
constexpr std::optional<int> anchorFromOlder(int older) {
    constexpr int kSide = 3;
    if (older < 0 || older >= kSide * kSide) return std::nullopt;
    return older % kSide * kSide + older / kSide;
}

} // namespace pictarelle
