/*
 * Computes box means with running sums. The constructor copies the layer's region and loads each
 * column with all but the last row of the first window. Each nextRow call then adds the row that
 * enters, slides a window across the columns, and takes out the row that leaves. The calls must
 * therefore come once per row of the box, from top to bottom.
 */
#include "engine/paint/plot/blur_window.h"

#include "engine/core/blocks/layer_blocks.h"
#include "engine/core/pixel.h"

namespace pictarelle {
namespace {

// The sums of a window of this radius still fit 32 bits.
constexpr int kLargestRadius = 2000;

} // namespace

// At the largest radius a window has 4001 x 4001 pixels, and times 255 that is 4,082,040,255, just
// below the 32-bit limit. The buffers reach beyond the box by the radius on each side: a box 10
// wide with radius 2 needs 14 columns.
CBlurWindow::CBlurWindow(const CBlockVMTC& layer, const SEdges& box, int radius, eBlurKind kind)
    : m_layer(layer), m_box(box), m_reach(clampInt(radius, 1, kLargestRadius)), m_side(2 * m_reach + 1), m_kind(kind),
      m_columns(box.width() + m_side - 1), m_region(int64_t{box.width() + m_side - 1} * (box.height() + m_side - 1)) {
    if (!isSliding()) return;
    copyRegion();
    for (int row = 0; row < m_side - 1; ++row) {
        const std::span<const uint32_t> pixels = regionRow(row);
        for (size_t x = 0; x < pixels.size(); ++x) m_columns[x].sums += termsOf(pixels[x]);
    }
}

std::span<uint32_t> CBlurWindow::regionRow(int row) {
    return m_region.span().subspan(row * m_columns.size(), m_columns.size());
}

void CBlurWindow::copyRegion() {
    const int left = m_box.left - m_reach;
    const int width = static_cast<int>(m_columns.size());
    // Columns before `begin` and from `end` on lie outside the layer. With a layer 10 wide, a box
    // from 1 to 13 and reach 3, `left` is -2 and the region is 18 wide: columns 2..11 are read, 0
    // and 1 repeat the first pixel, and 12..17 the last.
    const int begin = clampInt(-left, 0, width);
    const int end = clampInt(m_layer.width() - left, begin, width);
    for (int row = 0; row < m_box.height() + m_side - 1; ++row) {
        const int y = clampInt(m_box.top - m_reach + row, 0, m_layer.height() - 1);
        const std::span<uint32_t> pixels = regionRow(row);
        m_layer.readRow(left + begin, y, pixels.subspan(begin, end - begin));
        std::ranges::fill(pixels.first(begin), m_layer.pixelAt(0, y));
        std::ranges::fill(pixels.subspan(end), m_layer.pixelAt(m_layer.width() - 1, y));
    }
}

CBlurWindow::TSums CBlurWindow::termsOf(uint32_t pixel) const {
    // Weighting by alpha keeps the colour of transparent pixels out of the mean.
    const uint8_t weight = m_kind == eBlurKind::WeightedByAlpha ? alphaOf(pixel) : 255;
    return TSums{mul255(weight, blueOf(pixel)), mul255(weight, greenOf(pixel)), mul255(weight, redOf(pixel)), weight};
}

// With KeepAlpha every weight is 255, so the one division gives the plain mean too.
uint32_t CBlurWindow::meanOf(TSums sums, uint32_t lastPixel) const {
    // The product needs 64 bits. The weight sum is not 0 here, since nextRow clears the coverage
    // of such pixels first. If one opaque pixel of red 200 is alone in a 3 x 3 window, the mean
    // has red 200 and alpha 255 / 9 = 28.
    const auto channel = [&](int index) { return static_cast<uint8_t>(uint64_t{sums[index]} * 255 / sums[3]); };
    const uint8_t alpha = m_kind == eBlurKind::KeepAlpha ? alphaOf(lastPixel) : sums[3] / (m_side * m_side);
    return makeArgb(alpha, channel(2), channel(1), channel(0));
}

CBlurWindow::TSums CBlurWindow::sumAfresh(int x, int y) const {
    TSums sums{};
    for (int dy = -m_reach; dy <= m_reach; ++dy)
        for (int dx = -m_reach; dx <= m_reach; ++dx) sums += termsOf(m_layer.pixelClamped(x + dx, y + dy));
    return sums;
}

void CBlurWindow::nextRow(std::span<uint8_t> coverage, std::span<uint32_t> colors) {
    const auto give = [&](int x, TSums sums, uint32_t lastPixel) {
        if (sums[3] == 0) coverage[x] = 0;
        if (coverage[x] != 0) colors[x] = meanOf(sums, lastPixel);
    };
    const int row = m_row++;
    if (!isSliding()) {
        for (int x = 0; x < m_box.width(); ++x) {
            const SPoint at = m_box.topLeft() + SPoint{x, row};
            // Uncovered pixels are skipped before summing, because each one would cost a whole
            // window.
            if (coverage[x] != 0) give(x, sumAfresh(at.x, at.y), m_layer.pixelClamped(at.x + m_reach, at.y + m_reach));
        }
        return;
    }

    const std::span<const uint32_t> top = regionRow(row);
    const std::span<const uint32_t> bottom = regionRow(row + m_side - 1);
    for (size_t x = 0; x < bottom.size(); ++x) m_columns[x].sums += termsOf(bottom[x]);
    TSums window{};
    // Starts one column short, as the loop adds the right column before each mean and removes the
    // left one after it.
    for (int x = 0; x < m_side - 1; ++x) window += m_columns[x].sums;
    for (int x = 0; x < m_box.width(); ++x) {
        window += m_columns[x + m_side - 1].sums;
        give(x, window, bottom[x + m_side - 1]);
        window -= m_columns[x].sums;
    }
    for (size_t x = 0; x < top.size(); ++x) m_columns[x].sums -= termsOf(top[x]);
}

} // namespace pictarelle
