/*
 * Adds up weighted neighbours for a whole row of pixels at once, then turns the sums into colours.
 * A tap is an offset with a weight; along a row it amounts to a shifted copy of a source row. Taps
 * are summed in groups of kTapsAtOnce where a whole group lies inside the source, and one by one
 * near the edges, where pixels repeat outward. Both results, alphaWeightedMean and plainSum,
 * overwrite the member sums and the scratch row, so one object cannot work on two rows at the same
 * time.
 */
#include "engine/filters/kernels/row_sums.h"

#include "engine/core/vectorize.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

namespace pictarelle {
namespace {

struct SShares {
    int alpha = 0, red = 0, green = 0, blue = 0;
};

// With ByAlpha a colour counts by weight times alpha: weight 2, alpha 128 and red 100 add 256 to
// the alpha sum and 25600 to the red one, whose quotient is 100 again. An int holds the sums while
// the weights' sizes add up to 33025 at most, as each unit can bring 255 * 255.
template <bool ByAlpha, size_t Count>
SShares sharesAt(const std::array<const uint32_t*, Count>& rows, const std::array<int, Count>& weights, size_t i) {
    SShares sums;
    for (size_t tap = 0; tap < Count; ++tap) {
        const auto pixel = static_cast<int>(rows[tap][i]);
        const int share = ByAlpha ? weights[tap] * (pixel >> 24 & 0xFF) : weights[tap];
        sums.alpha += share;
        sums.red += share * (pixel >> 16 & 0xFF);
        sums.green += share * (pixel >> 8 & 0xFF);
        sums.blue += share * (pixel & 0xFF);
    }
    return sums;
}

// The rows are the taps' shifted copies of the row that is made, as long as the sums.
template <bool ByAlpha, size_t Count>
PICTARELLE_VECTORIZE void addShares(std::array<const uint32_t*, Count> rows, std::array<int, Count> weights,
                                    size_t length, int* __restrict alpha, int* __restrict red, int* __restrict green,
                                    int* __restrict blue) {
    for (size_t i = 0; i < length; ++i) {
        const SShares sums = sharesAt<ByAlpha>(rows, weights, i);
        alpha[i] += sums.alpha;
        red[i] += sums.red;
        green[i] += sums.green;
        blue[i] += sums.blue;
    }
}

// Exactly the integer quotient, but with instructions that come in vectors. A float holds it exactly while the
// dividend's size is below 2^24: the quotient then lies at least 1 / divisor from any integer that it is not, farther
// than a float's rounding moves it.
template <class Real> int quotient(int dividend, int divisor) {
    return static_cast<int>(static_cast<Real>(dividend) / static_cast<Real>(divisor));
}

// Alpha is divided by the weights but colours by the alpha sum, so transparent pixels do not tint
// the mean: an opaque red of 200 and a fully transparent pixel, both of weight 1, give alpha 127
// and red 200. The weight sum must not be 0.
template <class Real> uint32_t meanOf(uint32_t source, int weightSum, const SShares& sums) {
    // An alpha sum of 0 makes the divisor 1, which keeps the division valid; the mask below then
    // discards that mean for the source pixel.
    const int divisor = sums.alpha + (sums.alpha == 0);
    const uint32_t mean =
        makeArgb(clampByte(quotient<Real>(sums.alpha, weightSum)), clampByte(quotient<Real>(sums.red, divisor)),
                 clampByte(quotient<Real>(sums.green, divisor)), clampByte(quotient<Real>(sums.blue, divisor)));
    const uint32_t useSource = sums.alpha == 0 ? ~0U : 0U;
    return (source & useSource) | (mean & ~useSource);
}

template <class Real>
PICTARELLE_VECTORIZE void divideByAlpha(std::span<const uint32_t> source, int weightSum, const int* alpha,
                                        const int* red, const int* green, const int* blue,
                                        uint32_t* __restrict colors) {
    for (size_t i = 0; i < source.size(); ++i)
        colors[i] = meanOf<Real>(source[i], weightSum, {alpha[i], red[i], green[i], blue[i]});
}

// addShares and divideByAlpha in one sweep, which keeps the alpha sums.
template <class Real, size_t Count>
PICTARELLE_VECTORIZE void meansOfShares(std::array<const uint32_t*, Count> rows, std::array<int, Count> weights,
                                        std::span<const uint32_t> source, int weightSum, int* __restrict alpha,
                                        uint32_t* __restrict colors) {
    for (size_t i = 0; i < source.size(); ++i) {
        const SShares sums = sharesAt<true>(rows, weights, i);
        alpha[i] = sums.alpha;
        colors[i] = meanOf<Real>(source[i], weightSum, sums);
    }
}

} // namespace

CRowSums::CRowSums(const SFltContext& context, std::vector<STap> taps)
    : m_source(context.source), m_taps(std::move(taps)), m_scratch(context.workRect.width()) {
    std::erase_if(m_taps, [](const STap& tap) { return tap.weight == 0; });
    int64_t sizes = 0;
    for (const STap& tap : m_taps) {
        m_weightSum += tap.weight;
        sizes += std::abs(int64_t{tap.weight});
    }
    // Floats serve while the sizes add up to 258 at most, as 258 * 255 * 255 is 16776450 and 2^24
    // is 16777216. The signed sum would not do as a bound, since negative weights cancel out in
    // it. Doubles, which hold each int exactly, take over beyond that.
    m_quotientsInFloat = sizes * 255 * 255 < int64_t{1} << 24;
    for (std::vector<int>* sums : {&m_alpha, &m_red, &m_green, &m_blue}) sums->resize(m_scratch.size());
}

template <bool ByAlpha, size_t Count>
void CRowSums::addTaps(std::array<const uint32_t*, Count> rows, std::array<int, Count> weights, int from,
                       size_t length) {
    addShares<ByAlpha, Count>(rows, weights, length, m_alpha.data() + from, m_red.data() + from, m_green.data() + from,
                              m_blue.data() + from);
}

// The part of the row, from `from` to `to`, where the tap lies inside the source.
CRowSums::SInside CRowSums::inside(const SFilterRow& row, const STap& tap, int from, int to) const {
    // A row from column 3 with a tap at -5 has left -2, so places 0 and 1 fall outside and begin
    // is 2. A tap that lies wholly outside gives an empty range.
    const int left = row.left + tap.offset.x;
    const int begin = clampInt(-left, from, to);
    return {begin, clampInt(m_source.width() - left, begin, to)};
}

// Narrows the range tap by tap. Even an empty result keeps its ends within the row, so the parts
// before and after it still cover each place once.
CRowSums::SInside CRowSums::commonInside(const SFilterRow& row, std::span<const STap> taps) const {
    SInside common{0, static_cast<int>(m_scratch.size())};
    for (const STap& tap : taps) common = inside(row, tap, common.begin, common.end);
    return common;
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

// Adds the edge parts to the sums straight away, but only returns pointers and weights for the
// common part, which the caller has to add. The sums must therefore be cleared first.
template <bool ByAlpha> CRowSums::SPass CRowSums::beginPass(const SFilterRow& row, std::span<const STap> taps) {
    // Together where all of them lie inside the source, one by one elsewhere.
    const int count = static_cast<int>(m_scratch.size());
    SPass pass{.common = commonInside(row, taps)};
    for (size_t index = 0; index < taps.size(); ++index) {
        const STap& tap = taps[index];
        pass.weights[index] = tap.weight;
        addTap<ByAlpha>(row, tap, 0, pass.common.begin);
        addTap<ByAlpha>(row, tap, pass.common.end, count);
        if (pass.common.begin == pass.common.end) continue;
        // The edge rows repeat outward.
        const int y = clampInt(row.y + tap.offset.y, 0, m_source.height() - 1);
        pass.rows[index] = m_source.row(y, row.left + tap.offset.x + pass.common.begin, 0).data();
    }
    // Unused places repeat the first row with a weight of 0, so the loop of fixed length reads
    // valid pixels and adds nothing for them.
    std::fill(pass.rows.begin() + static_cast<ptrdiff_t>(taps.size()), pass.rows.end(), pass.rows[0]);
    return pass;
}

template <bool ByAlpha> void CRowSums::sumTaps(const SFilterRow& row) {
    for (std::vector<int>* sums : {&m_alpha, &m_red, &m_green, &m_blue}) std::ranges::fill(*sums, 0);
    for (size_t first = 0; first < m_taps.size(); first += kTapsAtOnce) {
        const SPass pass =
            beginPass<ByAlpha>(row, std::span(m_taps).subspan(first, std::min(kTapsAtOnce, m_taps.size() - first)));
        if (pass.common.begin < pass.common.end)
            addTaps<ByAlpha, kTapsAtOnce>(pass.rows, pass.weights, pass.common.begin,
                                          pass.common.end - pass.common.begin);
    }
}

template <class Real> void CRowSums::meansInOnePass(const SFilterRow& row) {
    // The sums are stored only where some tap lies outside the source.
    const auto [common, commonEnd] = commonInside(row, m_taps);
    const int count = static_cast<int>(row.source.size());
    // The cuts to count allow a source shorter than the sums. Whenever begin is below end it is
    // the common start itself, where the pass's row pointers begin.
    const int end = std::min(commonEnd, count);
    const int begin = std::min(common, end);
    for (std::vector<int>* sums : {&m_alpha, &m_red, &m_green, &m_blue}) {
        std::fill(sums->begin(), sums->begin() + begin, 0);
        std::fill(sums->begin() + end, sums->end(), 0);
    }
    // Adds to the parts cleared above. In the middle only m_alpha is renewed afterwards; the
    // colour sums there are left over and must not be read.
    const SPass pass = beginPass<true>(row, m_taps);
    const auto divide = [&](int from, int to) {
        divideByAlpha<Real>(row.source.subspan(from, to - from), m_weightSum, m_alpha.data() + from,
                            m_red.data() + from, m_green.data() + from, m_blue.data() + from, row.colors.data() + from);
    };
    divide(0, begin);
    if (begin < end)
        meansOfShares<Real>(pass.rows, pass.weights, row.source.subspan(begin, end - begin), m_weightSum,
                            m_alpha.data() + begin, row.colors.data() + begin);
    divide(end, count);
}

void CRowSums::alphaWeightedMean(const SFilterRow& row) {
    if (m_weightSum != 0 && m_taps.size() <= kTapsAtOnce)
        return m_quotientsInFloat ? meansInOnePass<float>(row) : meansInOnePass<double>(row);
    sumTaps<true>(row);
    // Weights such as 1 and -1 have no mean, so the row keeps its own pixels; m_alpha still holds
    // the sums.
    if (m_weightSum == 0)
        std::ranges::copy(row.source, row.colors.begin());
    else if (m_quotientsInFloat)
        divideByAlpha<float>(row.source, m_weightSum, m_alpha.data(), m_red.data(), m_green.data(), m_blue.data(),
                             row.colors.data());
    else
        divideByAlpha<double>(row.source, m_weightSum, m_alpha.data(), m_red.data(), m_green.data(), m_blue.data(),
                              row.colors.data());
}

// The pixels' alpha plays no part here. The division cuts toward zero before the offset is added:
// a sum of -510 with divisor 4 and offset 128 gives -127 + 128 = 1. The divisor must not be 0.
void CRowSums::plainSum(const SFilterRow& row, int divisor, int offset) {
    sumTaps<false>(row);
    const auto level = [=](int sum) { return clampByte(offset + sum / divisor); };
    for (int i = 0; i < row.width(); ++i) row.colors[i] = makeRgb(level(m_red[i]), level(m_green[i]), level(m_blue[i]));
}

} // namespace pictarelle
