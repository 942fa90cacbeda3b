// Samples at one offset from every pixel, a row at a time. Kernels that sample each pixel's surroundings at the same
// distance take nearly all their samples where the pixel-sized area lies on four pixels, and those go many times
// faster together than one by one.
#pragma once

#include "engine/filters/kernels/samplers.h"

#include <vector>

namespace pictarelle {

// CAreaSampler(image, all of it).samplePointInset(pixel + offset) for the pixels of a row.
class CShiftedSamples {
public:
    // The offset is from a pixel's corner, in 16.16.
    CShiftedSamples(const CSourcePixels& image, SFixPoint offset);

    void loadRow(int y);
    // Of pixel x of the row loaded.
    uint32_t at(int x) const {
        if (m_begin <= x && x < m_end) return m_means[static_cast<size_t>(x - m_begin)];
        return m_sampler.samplePointInset(SFixPoint{toFix(x), toFix(m_y)} + m_offset);
    }

private:
    CSourcePixels m_image;
    CAreaSampler m_sampler;
    SFixPoint m_offset;
    // Where a pixel's area begins, from the pixel. A fraction of 0 leaves every sample to the sampler.
    SPoint m_whole, m_fraction;
    // The columns whose areas lie on four pixels of the image, and their means.
    int m_y = 0, m_begin = 0, m_end = 0;
    std::vector<uint32_t> m_means;
};

} // namespace pictarelle
