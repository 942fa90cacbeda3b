// How a layer is merged into pixels that have an alpha of their own: by a routine made for the pair of modes where
// there is one, else by a descriptor built from the two rows of the mode table.
#pragma once

#include "engine/core/blend/blend_mode.h"

#include <cstdint>
#include <optional>

namespace pictarelle {

// Events store it as one word: the level in the low half, skipTransparent in the lowest bit of the high half.
struct SMergeKind {
    static constexpr int kHighestLevel = 3;

    // Higher levels merge more pairs of modes by routines of their own. Merging down at level 0 is mergePlain.
    uint8_t level = 0;
    // In a descriptor merge, fully transparent upper pixels leave the lower ones alone.
    bool skipTransparent = false;

    static constexpr std::optional<SMergeKind> fromStored(uint32_t stored) {
        if ((stored & 0xFFFF) > kHighestLevel) return std::nullopt;
        return SMergeKind{static_cast<uint8_t>(stored), (stored >> 16 & 1) != 0};
    }
};

// The kind with which transparent pictures are composed and flattened, and the word that events hold for it.
inline constexpr uint32_t kStoredMergeOverTransparency = 0x30003;
inline constexpr SMergeKind kMergeOverTransparency = *SMergeKind::fromStored(kStoredMergeOverTransparency);

// Lays the lower pixel onto a start colour in one mode, then the upper pixel in another, and divides by the new alpha.
struct SMergeDesc {
    uint32_t neutral = 0;
    eBlendMode baseMode = eBlendMode::Normal;
    eBlendMode mode = eBlendMode::Normal;
    bool startFromSource = false; // The upper pixel is the start colour, in place of `neutral`.
    bool skipTransparent = false;
};

SMergeDesc makeMergeDesc(eBlendMode lower, eBlendMode upper, SMergeKind kind);

void mergeWithDescriptor(uint32_t& pixel, uint32_t color, uint8_t coverage, const SMergeDesc& desc);
void mergeWithDescriptor(SPixelArea<uint32_t> below, SPixelSource<uint32_t> above, uint8_t opacity,
                         const SMergeDesc& desc);

// The routine made for this pair of modes at this level, or null.
TBlendKernel findMergePair(eBlendMode lower, eBlendMode upper, SMergeKind kind);

// How the compatibility engine draws a mode: multiply, add and subtract ignore alpha; all others draw as normal.
TBlendKernel getMergePair(eBlendMode mode);

} // namespace pictarelle
