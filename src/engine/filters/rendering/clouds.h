// The cloud and rock textures: a tile of noise, repeated from the corner of the filter rectangle, that mixes two
// colours. Any coverage counts as full, and a contrast of 0 changes nothing.
#pragma once

#include "engine/core/channel.h"
#include "engine/filters/params/rendering.h"

namespace pictarelle {

struct SFltContext;

// The last tile made, so that a preview that changes only the rock's range or the colours is quick.
struct SNoiseCache {
    int32_t seed = 0;
    double strength = 0;
    TChannel tile;
};

bool cloudLayer(const SFltContext& context, const SFltCloud& cloud);
bool rockLayer(const SFltContext& context, const SFltRock& rock);

} // namespace pictarelle
