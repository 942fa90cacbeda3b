#include "engine/filters/kernels/row_sums.h"

#include "engine/core/vectorize.h"

#include <algorithm>

namespace pictarelle {
namespace {

template <bool ByAlpha>
PICTARELLE_VECTORIZE void addTap(std::span<const uint32_t> pixels, int weight, int* __restrict alpha,
                                 int* __restrict red, int* __restrict green, int* __restrict blue) {
    for (size_t i = 0; i < pixels.size(); ++i) {
        const auto pixel = static_cast<int>(pixels[i]);
        const int share = ByAlpha ? weight * (pixel >> 24 & 0xFF) : weight;
        alpha[i] += share;
        red[i] += share * (pixel >> 16 & 0xFF);
        green[i] += share * (pixel >> 8 & 0xFF);
        blue[i] += share * (pixel & 0xFF);
    }
}

// Exactly the integer quotient, but with instructions that come in vectors.
int quotient(int dividend, int divisor) {
    return static_cast<int>(static_cast<double>(dividend) / divisor);
}

PICTARELLE_VECTORIZE void divideByAlpha(std::span<const uint32_t> source, int weightSum, const int* alpha,
                                        const int* red, const int* green, const int* blue,
                                        uint32_t* __restrict colors) {
    for (size_t i = 0; i < source.size(); ++i) {
        const int divisor = alpha[i] + (alpha[i] == 0);
        const uint32_t mean = makeArgb(clampByte(quotient(alpha[i], weightSum)), clampByte(quotient(red[i], divisor)),
                                       clampByte(quotient(green[i], divisor)), clampByte(quotient(blue[i], divisor)));
        const uint32_t useSource = alpha[i] == 0 ? ~0U : 0U;
        colors[i] = (source[i] & useSource) | (mean & ~useSource);
    }
}

} // namespace

CRowSums::CRowSums(const SFltContext& context, std::vector<STap> taps)
    : m_source(context.source), m_taps(std::move(taps)), m_scratch(context.workRect.width()) {
    std::erase_if(m_taps, [](const STap& tap) { return tap.weight == 0; });
}

template <bool ByAlpha> void CRowSums::sumTaps(const SFilterRow& row) {
    for (std::vector<int>* sums : {&m_alpha, &m_red, &m_green, &m_blue}) sums->assign(m_scratch.size(), 0);
    for (const STap& tap : m_taps)
        addTap<ByAlpha>(m_source.nearestRow(row.y + tap.offset.y, row.left + tap.offset.x, m_scratch), tap.weight,
                        m_alpha.data(), m_red.data(), m_green.data(), m_blue.data());
}

void CRowSums::alphaWeightedMean(const SFilterRow& row) {
    sumTaps<true>(row);
    int weightSum = 0;
    for (const STap& tap : m_taps) weightSum += tap.weight;
    if (weightSum == 0)
        std::ranges::copy(row.source, row.colors.begin());
    else
        divideByAlpha(row.source, weightSum, m_alpha.data(), m_red.data(), m_green.data(), m_blue.data(),
                      row.colors.data());
}

void CRowSums::plainSum(const SFilterRow& row, int divisor, int offset) {
    sumTaps<false>(row);
    const auto level = [=](int sum) { return clampByte(offset + sum / divisor); };
    for (int i = 0; i < row.width(); ++i) row.colors[i] = makeRgb(level(m_red[i]), level(m_green[i]), level(m_blue[i]));
}

} // namespace pictarelle
