// The order in which lists and menus offer the blend modes.
#pragma once

#include "engine/core/blend/blend_mode.h"

#include <algorithm>
#include <array>

namespace pictarelle {

inline constexpr auto kLayerModeMenu = [] {
    using enum eBlendMode;
    return std::array{Normal,    Multiply,    Add,        Subtract,   NegSubtract, Screen,    Overlay, HardLight,
                      SoftLight, LinearLight, VividLight, PinLight,   Difference,  Exclusion, Darken,  Lighten,
                      Dodge,     Burn,        Hue,        Saturation, Color,       Luminosity};
}();
static_assert(kLayerModeMenu.size() == kBlendModeCount);

constexpr int layerModeMenuPos(eBlendMode mode) {
    return static_cast<int>(std::find(kLayerModeMenu.begin(), kLayerModeMenu.end(), mode) - kLayerModeMenu.begin());
}

// Normal for a position outside the list.
constexpr eBlendMode layerModeAtMenuPos(int position) {
    return position >= 0 && position < kBlendModeCount ? kLayerModeMenu[position] : eBlendMode::Normal;
}

} // namespace pictarelle
