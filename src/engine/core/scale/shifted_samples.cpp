/*
 * Averages 2 x 2 neighbouring pixels, with one set of weights for a whole row. The constructor
 * splits the offset into whole pixels and a fraction; fourPixelColumns finds the columns of a row
 * that this covers, and sampleRow needs that range together with the same y. Pixels outside the
 * range are left to the caller.
 */
#include "engine/core/scale/shifted_samples.h"

#include "engine/core/vectorize.h"

namespace pictarelle {
namespace {

// How much of an area lies on each column and each row of its four pixels, as CScaleImage works it out.
struct SShares {
    float left, right, top, bottom;
};

PICTARELLE_VECTORIZE void meanRow(const uint32_t* __restrict above, const uint32_t* __restrict below, SShares shares,
                                  std::span<uint32_t> means) {
    constexpr float kWholePixel = 1;
    for (size_t i = 0; i < means.size(); ++i) {
        uint32_t mean = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const auto channel = [shift](uint32_t pixel) { return static_cast<float>((pixel >> shift) & 0xFF); };
            const float top = channel(above[i]) * shares.left + channel(above[i + 1]) * shares.right;
            const float bottom = channel(below[i]) * shares.left + channel(below[i + 1]) * shares.right;
            const float value = SColorSamples::meanOf(top * shares.top + bottom * shares.bottom, kWholePixel);
            // Without the cap, a sum that comes out at 256 would set a bit of the next channel.
            mean |= static_cast<uint32_t>(static_cast<int>(value < 255.0f ? value : 255.0f)) << shift;
        }
        means[i] = mean;
    }
}

// In single precision, as CScaleImage divides.
float shareOf(int fixed) {
    return static_cast<float>(fixed) / kFixOne;
}

} // namespace

// The shift rounds down, so the fraction is not negative: -16384, a quarter pixel to the left,
// becomes whole -1 and fraction 49152.
CShiftedSamples::CShiftedSamples(const TMTC& image, SPoint offset)
    : m_image(image), m_whole{offset.x >> kFixShift, offset.y >> kFixShift}, m_fraction{offset.x & kFixFractionMask,
                                                                                        offset.y & kFixFractionMask} {}

CShiftedSamples::SColumns CShiftedSamples::fourPixelColumns(int y) const {
    // An area that begins on a pixel's edge lies on only one.
    const int top = y + m_whole.y;
    if (m_fraction.x == 0 || m_fraction.y == 0 || top < 0 || top + 1 >= m_image.height()) return {};
    const int begin = std::max(-m_whole.x, 0);
    // Each column also reads the pixel to its right: at width 10 and whole offset 3 the range is 0
    // to 6, and column 5 reads pixels 8 and 9.
    return {begin, std::max(begin, m_image.width() - 1 - m_whole.x)};
}

void CShiftedSamples::sampleRow(int y, SColumns columns, std::span<uint32_t> means) const {
    // Rows that reach off the image have an empty range and must stop here, before their addresses
    // are taken.
    if (columns.begin == columns.end) return;
    const SShares shares{shareOf(kFixOne - m_fraction.x), shareOf(m_fraction.x), shareOf(kFixOne - m_fraction.y),
                         shareOf(m_fraction.y)};
    const int left = columns.begin + m_whole.x, top = y + m_whole.y;
    meanRow(m_image.pixelAddress(left, top), m_image.pixelAddress(left, top + 1), shares,
            means.first(static_cast<size_t>(columns.end - columns.begin)));
}

} // namespace pictarelle
