// The Gaussian blur of neighbourhood.h: each row is blurred downward from the source, and then across.
#include "engine/core/vectorize.h"
#include "engine/filters/kernels/rows.h"
#include "engine/filters/rendering/gauss_weights.h"
#include "engine/filters/rendering/neighbourhood.h"

#include <algorithm>

namespace pictarelle {
namespace {

// The taps that have a weight.
SRange tapRange(const SGaussWeights& bell) {
    const int last = static_cast<int>(bell.weights.size()) - 1;
    return {std::max(-bell.reach, -bell.center), std::min(bell.reach, last - bell.center)};
}

// The sums are defined in extended precision, without which a flat colour can drop by one. But they stay below 2^16,
// and a weight of 2^-14 or more has no bit below 2^-37; they are then exact in double precision, which is far quicker.
bool sumsFitDouble(const SGaussWeights& bell) {
    const SRange taps = tapRange(bell);
    return std::min(bell.weights[bell.center + taps.low], bell.weights[bell.center + taps.high]) >= 0x1p-14f;
}

template <class Real>
PICTARELLE_VECTORIZE void addWeighted(std::span<const uint32_t> pixels, Real weight, Real* __restrict shares,
                                      Real* __restrict red, Real* __restrict green, Real* __restrict blue) {
    for (size_t i = 0; i < pixels.size(); ++i) {
        const auto pixel = static_cast<int>(pixels[i]);
        const Real share = weight * (pixel >> 24 & 0xFF);
        shares[i] += share;
        red[i] += share * (pixel >> 16 & 0xFF);
        green[i] += share * (pixel >> 8 & 0xFF);
        blue[i] += share * (pixel & 0xFF);
    }
}

template <class Real> class CTapSums {
public:
    void reset(size_t count) {
        for (std::vector<Real>* sums : {&m_shares, &m_red, &m_green, &m_blue}) sums->assign(count, 0);
        for (std::vector<int>* sums : {&m_alpha, &m_taps}) sums->assign(count, 0);
    }

    // One tap, for the sums from `first` on.
    void add(int first, std::span<const uint32_t> pixels, float weight) {
        addWeighted<Real>(pixels, weight, &m_shares[first], &m_red[first], &m_green[first], &m_blue[first]);
        for (size_t i = 0; i < pixels.size(); ++i) m_alpha[first + i] += alphaOf(pixels[i]);
        for (size_t i = 0; i < pixels.size(); ++i) ++m_taps[first + i];
    }

    // Nothing when no tap that has a weight met any alpha.
    std::optional<uint32_t> mean(int i) const {
        if (m_shares[i] == 0) return std::nullopt;
        const auto level = [&](Real sum) { return clampByte(truncToInt(sum / m_shares[i])); };
        return makeArgb(m_alpha[i] / m_taps[i], level(m_red[i]), level(m_green[i]), level(m_blue[i]));
    }

private:
    std::vector<Real> m_shares, m_red, m_green, m_blue;
    std::vector<int> m_alpha, m_taps;
};

template <class Real> class CGaussBlur {
public:
    CGaussBlur(const SFltContext& context, const SGaussWeights& across, const SGaussWeights& down)
        : m_context(context), m_across(across), m_down(down),
          m_left(std::max(context.workRect.left - across.reach, context.filterRect.left)),
          m_right(std::min(context.workRect.right + across.reach, context.filterRect.right)) {}

    void run() const {
        plotBands(m_context, plotFor(m_context.lockAlpha), [this](const SEdges&) {
            return [this, scratch = SScratch{std::vector<uint32_t>(m_right - m_left, kTransparentWhite), {}}](
                       const SFilterRow& row) mutable {
                blurDown(row.y, scratch);
                blurAcross(row, scratch);
            };
        });
    }

private:
    // What a band's rows are made in, one after the other.
    struct SScratch {
        std::vector<uint32_t> blurredDown; // From m_left to m_right.
        CTapSums<Real> sums;
    };

    // Rows above and below the filter rectangle take part, since the source holds them.
    void blurDown(int y, SScratch& scratch) const {
        const int count = m_right - m_left;
        const SRange taps = tapRange(m_down);
        scratch.sums.reset(count);
        for (int tap = std::max(taps.low, -y); tap <= std::min(taps.high, m_context.source.height() - 1 - y); ++tap)
            scratch.sums.add(0, m_context.source.row(y + tap, m_left, count), m_down.weights[m_down.center + tap]);
        for (int i = 0; i < count; ++i) scratch.blurredDown[i] = scratch.sums.mean(i).value_or(kTransparentWhite);
    }

    // Only the columns of the filter rectangle have been blurred down, so a tap beyond either of its sides is left out,
    // like one beyond the layer; counted as transparent, it would fade an opaque layer along the selection's edge.
    void blurAcross(const SFilterRow& row, SScratch& scratch) const {
        const SRange taps = tapRange(m_across);
        scratch.sums.reset(row.width());
        for (int tap = taps.low; tap <= taps.high; ++tap) {
            const int begin = std::max(row.left + tap, m_left);
            const int end = std::min(row.left + row.width() + tap, m_right);
            if (begin < end)
                scratch.sums.add(begin - tap - row.left,
                                 std::span(scratch.blurredDown).subspan(begin - m_left, end - begin),
                                 m_across.weights[m_across.center + tap]);
        }
        for (int i = 0; i < row.width(); ++i) row.put(i, scratch.sums.mean(i));
    }

    const SFltContext& m_context;
    const SGaussWeights& m_across;
    const SGaussWeights& m_down;
    int m_left, m_right; // The columns that are blurred down: those of the filter rectangle that the taps reach.
};

} // namespace

bool gaussBlurLayer(const SFltContext& context, const SFltGauss& params) {
    if (params.sigma <= 0) return true;
    const std::optional<SGaussWeights> across = makeGaussWeights(context.source.width(), params.sigma);
    const std::optional<SGaussWeights> down = makeGaussWeights(context.source.height(), params.sigma);
    if (!across || !down) return false;
    if (sumsFitDouble(*across) && sumsFitDouble(*down))
        CGaussBlur<double>(context, *across, *down).run();
    else
        CGaussBlur<long double>(context, *across, *down).run();
    return true;
}

} // namespace pictarelle
