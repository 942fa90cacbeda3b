// The two rectangles of a scaled copy.
#pragma once

#include "engine/core/geometry.h"

namespace pictarelle {

// Written with its field names at the call, so that the two cannot be swapped unnoticed.
struct SScaleRects {
    SRect source;
    SRect target;
};

} // namespace pictarelle
