/*
 * Works out one colour from several pixels: means over areas, mixes of two colours, and bilinear
 * samples. CAreaSampler cuts a 16.16 box to its bounds before sampleInside takes the mean, and
 * sampleAreaClamped then fades the result by the share of the area that was kept.
 */
#include "engine/filters/kernels/samplers.h"

#include <algorithm>

namespace pictarelle {
namespace {

int64_t fixArea(const SFixBox& box) {
    // The product has 32 fraction bits, and the shift brings it back to 16. For 1.5 by 2 pixels,
    // 98304 * 131072 >> 16 is 196608, or 3 pixels.
    return ((box.right - box.left) * (box.bottom - box.top)) >> kFixShift;
}

// The lower limit wins, should the two have crossed.
int64_t holdTo(int64_t value, int64_t low, int64_t high) {
    return std::max(std::min(value, high), low);
}

} // namespace

std::optional<uint32_t> SAlphaSums::mean(int64_t count) const {
    // Also keeps the colour divisions below from dividing by 0. The count must not be 0 either.
    if (alpha == 0) return std::nullopt;
    return makeArgb(alpha / count, red / alpha, green / alpha, blue / alpha);
}

uint32_t averageColor(const CSourcePixels& source, const SEdges& area) {
    double red = 0, green = 0, blue = 0;
    int64_t alpha = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        SAlphaSums row;
        for (const uint32_t pixel : source.row(y, area.left, area.width())) row.add(pixel);
        if (row.alpha == 0) continue;
        const auto weight = static_cast<double>(row.alpha);
        red += static_cast<double>(row.red) / weight;
        green += static_cast<double>(row.green) / weight;
        blue += static_cast<double>(row.blue) / weight;
        alpha += row.alpha;
    }
    // Divides by all rows, skipped ones too: an opaque row of red 200 and a transparent one give
    // red 100. The area must not be empty.
    const auto mean = [&](double sum) { return clampByte(truncToInt(sum / area.height())); };
    return makeArgb(alpha / edgesArea(area), mean(red), mean(green), mean(blue));
}

uint32_t lerpColor(uint32_t pixel, uint32_t other, float kept) {
    const double share = kept;
    return mixRgb(pixel, other, [share](uint8_t own, uint8_t others) {
        return clampByte(roundToInt(share * own + (1 - share) * others));
    });
}

uint32_t scaleAlpha(uint32_t pixel, float kept) {
    return withAlpha(pixel, clampByte(roundToInt(alphaOf(pixel) * double{kept})));
}

uint32_t CAreaSampler::sampleInside(const SFixBox& box) const {
    const auto pixelAt = [this](int x, int y) { return m_source.at(x, y); };
    return makeScaler<SColorSamples>(m_source.size(), pixelAt).sampleEdges(narrowBox(box));
}

uint32_t CAreaSampler::samplePointInset(SFixPoint point) const {
    // For bounds from 0 to 10 pixels and a point at -3, the box from -3.5 to -2.5 becomes 0 to
    // 0.5, so it never shrinks to nothing at the border.
    const SFixBox box = pixelBoxAround(point);
    return sampleInside({holdTo(box.left, m_bounds.left, m_bounds.right - kFixHalf),
                         holdTo(box.top, m_bounds.top, m_bounds.bottom - kFixHalf),
                         holdTo(box.right, m_bounds.left + kFixHalf, m_bounds.right),
                         holdTo(box.bottom, m_bounds.top + kFixHalf, m_bounds.bottom)});
}

uint32_t CAreaSampler::sampleAreaClamped(const SFixBox& box, const SFade& fade) const {
    const SFixBox inside{
        holdTo(box.left, m_bounds.left, m_bounds.right), holdTo(box.top, m_bounds.top, m_bounds.bottom),
        holdTo(box.right, m_bounds.left, m_bounds.right), holdTo(box.bottom, m_bounds.top, m_bounds.bottom)};
    const int64_t whole = fixArea(box);
    const int64_t kept = fixArea(inside);
    // A box wholly outside collapses onto the border and has no area to sample. The background is
    // given as it is, whatever keepAlpha says.
    if (kept < 1) return fade.background;
    const uint32_t sample = sampleInside(inside);
    if (kept >= whole) return sample;
    return fade(sample, static_cast<float>(static_cast<double>(kept) / static_cast<double>(whole)));
}

uint32_t sampleBilinearImage(const CSourcePixels& source, SPoint position) {
    const int x0 = wrapCoord(position.x / kFixOne, source.width());
    const int y0 = wrapCoord(position.y / kFixOne, source.height());
    const int x1 = wrapCoord(x0 + 1, source.width());
    const int y1 = wrapCoord(y0 + 1, source.height());
    // The upper eight of the 16 fraction bits: position 1.5 is 0x18000, which gives column 1 and a
    // share of 128.
    const uint32_t across = position.x >> 8 & 0xFF;
    const uint32_t down = position.y >> 8 & 0xFF;
    const uint32_t topLeft = source.at(x0, y0), topRight = source.at(x1, y0);
    const uint32_t bottomLeft = source.at(x0, y1), bottomRight = source.at(x1, y1);
    uint32_t mixed = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const auto alongRow = [&](uint32_t left, uint32_t right) {
            return (left >> shift & 0xFF) * (255 - across) + (right >> shift & 0xFF) * across;
        };
        // The four weights add up to 255 * 255, so the sum fits in 32 bits and the quotient in its
        // byte. Between 0 and 200 with across 128 and down 0, it is 6528000 / 65025, cut to 100.
        mixed |= (alongRow(topLeft, topRight) * (255 - down) + alongRow(bottomLeft, bottomRight) * down) / (255 * 255)
                 << shift;
    }
    return mixed;
}

} // namespace pictarelle
