// Scaled copies of one raster into another, for thumbnails and previews.
// Each returns false and draws nothing when either side is empty or the source is beyond the 16.16 range.
#pragma once

#include "engine/core/raster.h"

namespace pictarelle {

// Fills the destination; each of its pixels is the mean of 4 x 4 samples.
bool supersampleTo(const TMTC& source, TMTC& destination);

// Fills `area` of the destination with its part of the whole source scaled to the whole destination. Each pixel is the
// mean of a box that is one pixel wider and higher than the whole-number ratio.
bool boxScaleTo(const TMTC& source, TMTC& destination, SRect area);

// Written with its field names at the call, so that the two rectangles cannot be swapped unnoticed.
struct SStretch {
    SRect destination;
    SRect source;
};

// Nearest neighbour. Each rectangle is cut to its raster first, which changes the scale.
bool stretchFrom(TMTC& destination, const TMTC& source, SStretch rects);

} // namespace pictarelle
