// The square of canvas under a pen that mixes with the paint already there.
#pragma once

#include "engine/core/raster.h"

#include <optional>

namespace pictarelle {

// It reaches `margin` pixels to each side of the pen's pixel. Beyond the canvas it repeats the nearest edge pixel.
class CPenTC : public TMTC {
public:
    SPoint origin; // On the canvas, of the patch's pixel (0, 0).
    SSize patchSize;
    SPointF center;
    SPointF fraction; // Of the centre, 0 to 1.
    int margin = 0;
    float radius = 0;

    // Forgets centre, margin and radius; the fraction, the origin and the pixels stay.
    void clearPen();

    // False when the canvas is empty or the patch cannot be had.
    bool grab(const TMTC& canvas, SPointF penCenter, float penRadius);
    // Takes the pixels again from the place of the last grab.
    bool copyPatch(const TMTC& canvas);

    // Where in the patch a dab about the pen's centre begins; nothing when it does not fit.
    std::optional<SPoint> dabOffset(float dabRadius) const;
    // The same for a radius in 16.16 on each axis.
    std::optional<SPoint> dabOffsetFix(SPoint dabRadius) const;
};

} // namespace pictarelle
