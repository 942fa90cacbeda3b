// Makes a selection larger or smaller. A grey mask grows and shrinks as a grey image: by maximum and minimum.
#pragma once

#include "engine/core/channel.h"
#include "engine/document/masks/mask_data.h"

#include <memory>
#include <optional>

namespace pictarelle {

inline constexpr SRange kGrowAmounts{1, 32};

enum class eGrowth { Shrink, Grow };

struct SPlacedChannel {
    TChannel channel;
    SPoint offset; // Where the canvas origin lies in it.
};

// By an octagon of that radius. Nothing for a mask that selects nothing, for an amount outside kGrowAmounts, and when
// memory is short.
std::optional<SPlacedChannel> dilateMask(const CMaskData& mask, int amount);
std::optional<SPlacedChannel> erodeMask(const CMaskData& mask, int amount);

// By one pixel, with the image enlarged on every side that the selection touches. Null for a mask that selects nothing.
std::unique_ptr<CMaskData> makeSteppedMask(const CMaskData& mask, eGrowth growth);
// The form that earlier recordings use: it never leaves the blocks that are in use. Null for a mask without image.
std::unique_ptr<CMaskData> makeSteppedMaskInBlocks(const CMaskData& mask, eGrowth growth);

} // namespace pictarelle
