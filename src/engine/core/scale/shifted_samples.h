// The means of pixel-sized areas at one offset from every pixel, a row at a time. Blurs that sample each pixel's
// surroundings at the same distance take nearly all their samples this way, many times faster than one by one.
#pragma once

#include "engine/core/raster.h"
#include "engine/core/scale/area_sampler.h"

#include <span>

namespace pictarelle {

class CShiftedSamples {
public:
    // The area of pixel (x, y) begins at (x, y) + offset, in 16.16.
    CShiftedSamples(const TMTC& image, SPoint offset);

    struct SColumns {
        int begin = 0, end = 0;
    };
    // The pixels of a row whose areas lie on four pixels of the image.
    SColumns fourPixelColumns(int y) const;
    // What CScaleImage<SColorSamples> makes of the areas of those pixels, from `columns.begin` on.
    void sampleRow(int y, SColumns columns, std::span<uint32_t> means) const;

private:
    const TMTC& m_image;
    SPoint m_whole;
    SPoint m_fraction;
};

} // namespace pictarelle
