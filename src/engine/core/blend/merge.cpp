/*
 * Merges an upper layer into pixels that keep an alpha of their own. findMergePair gives the upper
 * mode's routine for a listed pair, or null; for null, makeMergeDesc combines the two modes'
 * parameters and mergeWithDescriptor carries them out. That works run by run in a scratch row, so
 * the lower pixels stay untouched until storeMerged reads their alpha and overwrites them.
 */
#include "engine/core/blend/merge.h"

#include "engine/core/blend/kernels.h"
#include "engine/core/blend/merge_rules.h"

#include <algorithm>
#include <array>

namespace pictarelle {
namespace {

using enum eBlendMode;

// Pairs that merge by the upper mode's own routine, from the level given.
struct SMergePair {
    eBlendMode lower, upper;
    int fromLevel;
};

constexpr SMergePair kMergePairs[] = {
    {Multiply, Multiply, 0}, {Subtract, Subtract, 0}, {Normal, Multiply, 2},
    {Multiply, Normal, 2},   {Normal, Normal, 3},     {Add, Add, 3},
};

// The last step of a descriptor merge: the mixed colour divided by the merged alpha.
PICTARELLE_VECTORIZE void storeMerged(uint32_t* __restrict below, const uint32_t* __restrict above,
                                      const uint32_t* __restrict mixed, int count, uint8_t opacity,
                                      bool skipTransparent) {
    // With skipTransparent, an upper alpha that opacity brings to 0 hands mergeChannels an alpha
    // of 0, which makes it keep the whole lower pixel.
    const int leastAlpha = skipTransparent ? 1 : 0;
    for (int x = 0; x < count; ++x) {
        const SMergeAlphas alpha(below[x], above[x], opacity);
        // A mixed channel of 64 at merged alpha 128 becomes 64 * 255 / 128 = 127; larger quotients
        // are clamped to 255.
        mergeChannels(below[x], mixed[x], alpha.above < leastAlpha ? 0 : alpha.merged, alpha.merged,
                      [](int /*old*/, int channel) { return channel * 255; });
    }
}

} // namespace

SMergeDesc makeMergeDesc(eBlendMode lower, eBlendMode upper, SMergeKind kind) {
    const SLayerParam& upperParam = getLayerParam(upper);
    // The larger second colour is picked as a whole value, not channel by channel.
    return {.neutral = std::max(getLayerParam(lower).secondColor, upperParam.secondColor),
            .baseMode = lower,
            .mode = upper,
            .startFromSource = (upperParam.flags & kModeMergesFromSource) != 0,
            .skipTransparent = kind.skipTransparent};
}

void mergeWithDescriptor(uint32_t& pixel, uint32_t color, uint8_t coverage, const SMergeDesc& desc) {
    mergeWithDescriptor(singlePixelArea(pixel), {&color, 0}, coverage, desc);
}

void mergeWithDescriptor(SPixelArea<uint32_t> below, SPixelSource<uint32_t> above, uint8_t opacity,
                         const SMergeDesc& desc) {
    const TBlendKernel layBase = getLayerParam(desc.baseMode).blendKernel;
    const TBlendKernel layMode = getLayerParam(desc.mode).blendKernel;
    forEachRun(below, above, [&](uint32_t* pixels, const uint32_t* colors, int count) {
        std::array<uint32_t, kKernelRun> mixed;
        if (desc.startFromSource)
            std::copy_n(colors, count, mixed.begin());
        else
            mixed.fill(desc.neutral);
        const SPixelArea<uint32_t> mixing{mixed.data(), 0, count, 1};
        // The lower pixels must go first, at full opacity, because the upper mode acts on their
        // result. Only the upper layer takes the opacity.
        layBase(mixing, {pixels, 0}, 255);
        layMode(mixing, {colors, 0}, opacity);
        storeMerged(pixels, colors, mixed.data(), count, opacity, desc.skipTransparent);
    });
}

TBlendKernel findMergePair(eBlendMode lower, eBlendMode upper, SMergeKind kind) {
    const bool listed = std::ranges::any_of(kMergePairs, [&](const SMergePair& pair) {
        // Levels are cumulative and order counts: Multiply over Normal is found at levels 2 and 3,
        // Add over Normal at none.
        return pair.lower == lower && pair.upper == upper && pair.fromLevel <= kind.level;
    });
    return listed ? getLayerParam(upper).mergeKernel : nullptr;
}

TBlendKernel getMergePair(eBlendMode mode) {
    switch (mode) {
    case Multiply: return &plotKernel<plotMultiply>;
    case Add: return &plotKernel<plotAdd>;
    case Subtract: return &plotKernel<plotSubtract>;
    default: return getLayerParam(Normal).blendKernel;
    }
}

} // namespace pictarelle
