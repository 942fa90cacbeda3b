// The zoom levels of a picture's view and their display scales.
#pragma once

#include <array>

namespace pictarelle {

inline constexpr int kMinZoomLevel = -8;
inline constexpr int kMaxZoomLevel = 9;

// From the lowest level up. The first lies just above 0.06, so that its percentage truncates to 6.
inline constexpr std::array<float, kMaxZoomLevel - kMinZoomLevel + 1> kZoomLevelScales{
    0.06001f, 0.1f, 0.15f, 0.25f, 0.333f, 0.5f, 0.666f, 0.75f, 1, 1.25f, 1.5f, 1.75f, 2, 2.5f, 3, 4, 6, 8};

// 1 for a number that is not a level.
constexpr float zoomLevelScale(int level) {
    return level < kMinZoomLevel || level > kMaxZoomLevel ? 1 : kZoomLevelScales[level - kMinZoomLevel];
}

} // namespace pictarelle
