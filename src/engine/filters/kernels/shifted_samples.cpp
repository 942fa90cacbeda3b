#include "engine/filters/kernels/shifted_samples.h"

#include "engine/core/vectorize.h"

namespace pictarelle {
namespace {

// How much of an area lies on each column and each row of its four pixels, as CScaleImage works it out.
struct SShares {
    float left, right, top, bottom;
};

// What CScaleImage<SColorSamples> makes of the areas, each as large as a pixel.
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

CShiftedSamples::CShiftedSamples(const CSourcePixels& image, SFixPoint offset)
    : m_image(image), m_sampler(image, edgesFromSize(image.size())), m_offset(offset),
      m_means(static_cast<size_t>(image.width())) {
    // The area is a pixel wide and centred on the sample point. Farther away than the image is wide or high, no pixel's
    // area lies on it.
    const SFixPoint corner{offset.x - kFixHalf, offset.y - kFixHalf};
    const SFixPoint whole{corner.x >> kFixShift, corner.y >> kFixShift};
    if (std::abs(whole.x) > image.width() || std::abs(whole.y) > image.height()) return;
    m_whole = {static_cast<int>(whole.x), static_cast<int>(whole.y)};
    m_fraction = {static_cast<int>(corner.x & kFixFractionMask), static_cast<int>(corner.y & kFixFractionMask)};
}

void CShiftedSamples::loadRow(int y) {
    m_y = y;
    m_begin = m_end = 0;
    // An area that begins on a pixel's edge lies on only one.
    const int top = y + m_whole.y;
    if (m_fraction.x == 0 || m_fraction.y == 0 || top < 0 || top + 1 >= m_image.height()) return;
    m_begin = std::max(-m_whole.x, 0);
    m_end = std::min(std::max(m_begin, m_image.width() - 1 - m_whole.x), m_image.width());
    if (m_begin == m_end) return;

    const SShares shares{shareOf(kFixOne - m_fraction.x), shareOf(m_fraction.x), shareOf(kFixOne - m_fraction.y),
                         shareOf(m_fraction.y)};
    const auto length = static_cast<size_t>(m_end - m_begin);
    const int left = m_begin + m_whole.x;
    meanRow(m_image.row(top, left, length + 1).data(), m_image.row(top + 1, left, length + 1).data(), shares,
            std::span(m_means).first(length));
}

} // namespace pictarelle
