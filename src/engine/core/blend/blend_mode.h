// The 22 ways in which a layer acts on what lies below it, and the table that says what belongs to each.
#pragma once

#include "engine/core/blend/pixel_area.h"
#include "engine/core/pixel.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace pictarelle {

// Files and events store these numbers. Dodge darkens and Burn brightens: pictures rely on it.
enum class eBlendMode : uint8_t {
    Multiply,
    Add,
    Subtract,
    Normal,
    Screen,
    Overlay,
    HardLight,
    SoftLight,
    Difference,
    Exclusion,
    Darken,
    Lighten,
    Dodge,
    Burn,
    Hue,
    Saturation,
    Color,
    Luminosity,
    NegSubtract,
    LinearLight,
    VividLight,
    PinLight,
};
inline constexpr int kBlendModeCount = 22;

// The mode that a stored number stands for; only its low 7 bits count. Every mode from outside comes through here.
constexpr std::optional<eBlendMode> toBlendMode(uint32_t stored) {
    const uint32_t number = stored & 0x7F;
    if (number >= kBlendModeCount) return std::nullopt;
    return static_cast<eBlendMode>(number);
}

// Applies a pixel rule to a whole area, with `opacity` as every pixel's coverage.
using TBlendKernel = void (*)(SPixelArea<uint32_t> below, SPixelSource<uint32_t> above, uint8_t opacity);

// Bits of SLayerParam::flags.
inline constexpr uint32_t kModeInvertsMerge = 0x01;     // Colours are inverted after a descriptor merge into this mode.
inline constexpr uint32_t kModeMergesFromSource = 0x08; // A descriptor merge starts from the upper pixel.
inline constexpr uint32_t kModeOffersBaseColor = 0x20;  // New layers may start as the base colour.

struct SLayerParam {
    eBlendMode id;
    std::string_view name;
    uint32_t baseColor;   // What new layers are filled with; alpha 0.
    uint32_t secondColor; // What a descriptor merge starts from.
    uint32_t flags;
    TPlotFn plot;             // Ignores the colour's alpha and keeps the pixel's.
    TPlotFn plotWithAlpha;    // The same with the coverage scaled by the colour's alpha.
    TPlotFn merge;            // Onto a pixel that has an alpha of its own, which grows.
    TBlendKernel blendKernel; // plotWithAlpha over an area.
    TBlendKernel mergeKernel; // merge over an area.
};

std::span<const SLayerParam, kBlendModeCount> layerParams();

// These throw std::out_of_range for a value that is not one of the enumerators.
const SLayerParam& getLayerParam(eBlendMode mode);
std::string_view getLayerModeName(eBlendMode mode);
uint32_t getLayerModeBaseColor(eBlendMode mode);

} // namespace pictarelle
