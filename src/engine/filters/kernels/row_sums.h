// Weighted sums of shifted copies of a row: the body of the integer convolutions and of the older motion blur.
#pragma once

#include "engine/filters/kernels/rows.h"

#include <array>
#include <span>
#include <vector>

namespace pictarelle {

// One pixel of a neighbourhood, by its offset from the pixel that is made.
struct STap {
    SPoint offset;
    int weight = 0;
};

// The sizes of the weights must add up to less than 2^31 / 255, or 2^31 / 255^2 where alpha counts.
class CRowSums {
public:
    CRowSums(const SFltContext& context, std::vector<STap> taps);

    // The mean in which each colour counts by its alpha as well. Where there is nothing to divide by, the source pixel.
    void alphaWeightedMean(const SFilterRow& row);
    // After alphaWeightedMean: whether the taps of that pixel of the row met no alpha.
    bool isTransparent(int index) const { return m_alpha[index] == 0; }

    // offset + sum / divisor for each colour, without regard to alpha.
    void plainSum(const SFilterRow& row, int divisor, int offset);

private:
    struct SInside {
        int begin, end;
    };
    // Taps added in one pass; a pass lends those that it lacks weight 0. Each pass reads and writes the four sums
    // once, which takes longer than adding a tap. Taps that fit in one pass are divided as they are added, and their
    // sums are stored only where some of them lie outside the source.
    static constexpr size_t kTapsAtOnce = 9;
    struct SPass {
        std::array<const uint32_t*, kTapsAtOnce> rows{};
        std::array<int, kTapsAtOnce> weights{};
        SInside common;
    };
    SInside inside(const SFilterRow& row, const STap& tap, int from, int to) const;
    // Where all the taps lie inside the source.
    SInside commonInside(const SFilterRow& row, std::span<const STap> taps) const;
    // To the sums from `from` on.
    template <bool ByAlpha, size_t Count>
    void addTaps(std::array<const uint32_t*, Count> rows, std::array<int, Count> weights, int from, size_t length);
    template <bool ByAlpha> void addTap(const SFilterRow& row, const STap& tap, int from, int to);
    // Adds the taps' pixels outside their common part to the sums, and gives the rows of that part.
    template <bool ByAlpha> SPass beginPass(const SFilterRow& row, std::span<const STap> taps);
    template <bool ByAlpha> void sumTaps(const SFilterRow& row);
    // alphaWeightedMean for taps that fit in one pass, with quotients taken in that type.
    template <class Real> void meansInOnePass(const SFilterRow& row);

    CSourcePixels m_source;
    std::vector<STap> m_taps;
    int m_weightSum = 0;
    // Whether no sum can reach 2^24 in size, so that a float holds each exactly.
    bool m_quotientsInFloat = false;
    std::vector<uint32_t> m_scratch;
    std::vector<int> m_alpha, m_red, m_green, m_blue;
};

} // namespace pictarelle
