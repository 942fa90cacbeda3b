// Checkerboards, and showing transparent pixels over one.
#pragma once

#include "engine/core/raster.h"

namespace pictarelle {

// The cell at the pattern's origin is even. An empty cell size draws nothing.
struct SChecker {
    SSize cell;
    uint32_t evenColor = 0;
    uint32_t oddColor = 0;
};

// The pattern starts at the corner of the clipped rectangle.
bool fillChecker(TMTC& raster, SRect rect, const SChecker& checker);
// The pattern starts at the raster's corner.
bool fillCheckerAligned(TMTC& raster, SRect rect, const SChecker& checker);

// Lays each pixel that is not opaque over the background by its own alpha; it takes the background's alpha byte.
bool flattenOnChecker(TMTC& raster, SEdges area, SPoint origin, const SChecker& checker);
bool flattenOnColor(TMTC& raster, SEdges area, uint32_t color);

} // namespace pictarelle
