#include "engine/filters/kernels/row_sums.h"

#include "engine/core/vectorize.h"

#include <algorithm>
#include <array>
#include <utility>

namespace pictarelle {
namespace {

// Taps added in one pass. Each pass reads and writes the four sums once, which takes longer than adding a tap.
constexpr size_t kTapsAtOnce = 3;

// The rows are the taps' shifted copies of the row that is made, as long as the sums.
template <bool ByAlpha, size_t Count>
PICTARELLE_VECTORIZE void addShares(std::array<const uint32_t*, Count> rows, std::array<int, Count> weights,
                                    size_t length, int* __restrict alpha, int* __restrict red, int* __restrict green,
                                    int* __restrict blue) {
    for (size_t i = 0; i < length; ++i) {
        for (size_t tap = 0; tap < Count; ++tap) {
            const auto pixel = static_cast<int>(rows[tap][i]);
            const int share = ByAlpha ? weights[tap] * (pixel >> 24 & 0xFF) : weights[tap];
            alpha[i] += share;
            red[i] += share * (pixel >> 16 & 0xFF);
            green[i] += share * (pixel >> 8 & 0xFF);
            blue[i] += share * (pixel & 0xFF);
        }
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

template <bool ByAlpha, size_t Count>
void CRowSums::addTaps(std::array<const uint32_t*, Count> rows, std::array<int, Count> weights, int from,
                       size_t length) {
    addShares<ByAlpha, Count>(rows, weights, length, m_alpha.data() + from, m_red.data() + from, m_green.data() + from,
                              m_blue.data() + from);
}

// The part of the row, from `from` to `to`, where the tap lies inside the source.
CRowSums::SInside CRowSums::inside(const SFilterRow& row, const STap& tap, int from, int to) const {
    const int left = row.left + tap.offset.x;
    const int begin = clampInt(-left, from, to);
    return {begin, clampInt(m_source.width() - left, begin, to)};
}

template <bool ByAlpha> void CRowSums::addTap(const SFilterRow& row, const STap& tap, int from, int to) {
    // Only the pixels beyond the source's edges are copied.
    const auto [begin, end] = inside(row, tap, from, to);
    for (const auto& [partFrom, partTo] : {std::pair{from, begin}, {begin, end}, {end, to}}) {
        if (partFrom == partTo) continue;
        const auto part = std::span(m_scratch).subspan(partFrom, partTo - partFrom);
        const std::span<const uint32_t> pixels =
            m_source.nearestRow(row.y + tap.offset.y, row.left + tap.offset.x + partFrom, part);
        addTaps<ByAlpha, 1>({pixels.data()}, {tap.weight}, partFrom, pixels.size());
    }
}

template <bool ByAlpha> void CRowSums::sumTaps(const SFilterRow& row) {
    const int count = static_cast<int>(m_scratch.size());
    for (std::vector<int>* sums : {&m_alpha, &m_red, &m_green, &m_blue}) sums->assign(m_scratch.size(), 0);
    size_t first = 0;
    for (; first + kTapsAtOnce <= m_taps.size(); first += kTapsAtOnce) {
        // Together where all of them lie inside the source, one by one elsewhere.
        const auto taps = std::span(m_taps).subspan(first, kTapsAtOnce);
        SInside common{0, count};
        for (const STap& tap : taps) common = inside(row, tap, common.begin, common.end);
        std::array<const uint32_t*, kTapsAtOnce> rows{};
        std::array<int, kTapsAtOnce> weights{};
        for (size_t index = 0; index < kTapsAtOnce; ++index) {
            const STap& tap = taps[index];
            weights[index] = tap.weight;
            addTap<ByAlpha>(row, tap, 0, common.begin);
            addTap<ByAlpha>(row, tap, common.end, count);
            if (common.begin == common.end) continue;
            // The edge rows repeat outward.
            const int y = clampInt(row.y + tap.offset.y, 0, m_source.height() - 1);
            rows[index] = m_source.row(y, row.left + tap.offset.x + common.begin, 0).data();
        }
        if (common.begin < common.end)
            addTaps<ByAlpha, kTapsAtOnce>(rows, weights, common.begin, common.end - common.begin);
    }
    for (; first < m_taps.size(); ++first) addTap<ByAlpha>(row, m_taps[first], 0, count);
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
