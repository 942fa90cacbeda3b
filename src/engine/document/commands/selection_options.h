// What the selection, bucket and wand commands are told by the tools and menus that run them.
#pragma once

#include "engine/core/geometry.h"

namespace pictarelle {

struct SSelectKeys {
    bool shift = false;
    bool control = false;
};

// What a mask is made from. Events store these numbers.
enum class eMaskSource { Darkness, Alpha };

// A click of the bucket or the wand, with that tool's settings.
struct SSeedClick {
    SPoint point{};
    int tolerance = 0;
    bool sampleFlattened = false; // Looks at the whole visible picture, not only at the layer.
    bool antiAlias = false;
};

} // namespace pictarelle
