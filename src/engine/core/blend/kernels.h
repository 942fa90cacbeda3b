// The loops that apply a pixel rule to an area, written so that the compiler vectorises them.
#pragma once

#include "engine/core/blend/mode_rules.h"
#include "engine/core/blend/pixel_area.h"
#include "engine/core/vectorize.h"

#include <algorithm>
#include <cstdint>

namespace pictarelle {

// Kernels that need scratch space work on this many pixels at a time: one row of a block.
inline constexpr int kKernelRun = 32;

// Calls visit(pixels, source pixels, count) for runs of at most kKernelRun pixels, row by row.
template <class Visit> void forEachRun(SPixelArea<uint32_t> area, SPixelSource<uint32_t> source, Visit visit) {
    for (int y = 0; y < area.height; ++y) {
        uint32_t* to = area.row(y).data();
        const uint32_t* from = source.row(y);
        int x = 0;
        // Whole runs are a call of their own, where the count is a constant and the loops unroll.
        for (; x + kKernelRun <= area.width; x += kKernelRun) visit(to + x, from + x, kKernelRun);
        if (x < area.width) visit(to + x, from + x, area.width - x);
    }
}

template <TPlotFn Plot>
PICTARELLE_VECTORIZE void plotKernel(SPixelArea<uint32_t> below, SPixelSource<uint32_t> above, uint8_t opacity) {
    for (int y = 0; y < below.height; ++y) {
        uint32_t* __restrict to = below.row(y).data();
        const uint32_t* __restrict from = above.row(y);
        for (int x = 0; x < below.width; ++x) Plot(to[x], from[x], opacity);
    }
}

// Treats the pixels as plain bytes, each with a coverage of its own, so that the arithmetic stays in 16-bit lanes.
// The alpha bytes get coverage 0, which keeps them.
template <class Mode>
void blendRow(uint32_t* __restrict below, const uint32_t* __restrict above, int count, uint8_t opacity) {
    uint32_t alphas[kKernelRun];
    for (int x = 0; x < count; ++x) alphas[x] = (above[x] >> 24) * makeGray(1);

    auto* to = reinterpret_cast<uint8_t*>(below);
    const auto* from = reinterpret_cast<const uint8_t*>(above);
    const auto* alpha = reinterpret_cast<const uint8_t*>(alphas);
    for (int i = 0; i < 4 * count; ++i) to[i] = blendChannel<Mode>(to[i], from[i], mul255(alpha[i], opacity));
}

// Nearly every layer is a normal one, so it has loops of its own. They take half a pixel, two channels, to a 16-bit
// lane and never narrow a value to a byte, which saves all packing and unpacking. The alpha byte, the high one of a
// pixel's upper lane, stays that of the pixel below.
struct SNormalHalves {
    using THalf [[gnu::may_alias]] = uint16_t;
    static constexpr uint16_t over255(uint16_t value) { return value / 255; }

    static constexpr uint16_t mix(uint16_t below, uint16_t above, uint16_t coverage, uint16_t isColor) {
        const uint16_t rest = 255 - coverage;
        const uint16_t low = over255((above & 0xFF) * coverage + (below & 0xFF) * rest);
        const uint16_t high = over255((above >> 8) * coverage + (below >> 8) * rest);
        return below ^ ((below ^ (low | high << 8)) & isColor);
    }

    // What each lane of a run needs besides the two pixels.
    struct SLanes {
        uint32_t alphas[kKernelRun], colorBits[kKernelRun];
        const THalf* alpha() const { return reinterpret_cast<const THalf*>(alphas); }
        const THalf* isColor() const { return reinterpret_cast<const THalf*>(colorBits); }
    };
    static void fillLanes(SLanes& lanes, const uint32_t* above, int count) {
        for (int x = 0; x < count; ++x) {
            lanes.alphas[x] = (above[x] >> 24) * 0x10001;
            lanes.colorBits[x] = kRgbMask;
        }
    }
};

template <>
inline void blendRow<SNormal>(uint32_t* __restrict below, const uint32_t* __restrict above, int count,
                              uint8_t opacity) {
    using H = SNormalHalves;
    H::SLanes lanes;
    H::fillLanes(lanes, above, count);
    auto* to = reinterpret_cast<H::THalf*>(below);
    const auto* from = reinterpret_cast<const H::THalf*>(above);
    const H::THalf* alpha = lanes.alpha();
    const H::THalf* isColor = lanes.isColor();
    for (int i = 0; i < 2 * count; ++i) to[i] = H::mix(to[i], from[i], H::over255(alpha[i] * opacity), isColor[i]);
}

// The same over pixels that are all `below`, which are written and never read.
inline void blendRowOver(uint32_t below, uint32_t* __restrict target, const uint32_t* __restrict above, int count,
                         uint8_t opacity) {
    using H = SNormalHalves;
    H::SLanes lanes;
    H::fillLanes(lanes, above, count);
    uint32_t belows[kKernelRun];
    std::fill_n(belows, count, below);
    auto* to = reinterpret_cast<H::THalf*>(target);
    const auto* from = reinterpret_cast<const H::THalf*>(above);
    const auto* under = reinterpret_cast<const H::THalf*>(belows);
    const H::THalf* alpha = lanes.alpha();
    const H::THalf* isColor = lanes.isColor();
    for (int i = 0; i < 2 * count; ++i) to[i] = H::mix(under[i], from[i], H::over255(alpha[i] * opacity), isColor[i]);
}

// Asks for the run that lies half a block further on. The processor does not look across a page's end by itself, and
// blocks are a page each and mostly neighbours. The address need not be valid.
inline void prefetchAhead(const uint32_t* run) {
    constexpr uintptr_t kDistance = 2048, kCacheLine = 64;
    for (uintptr_t offset = 0; offset < kKernelRun * sizeof(uint32_t); offset += kCacheLine)
        // NOLINTNEXTLINE(performance-no-int-to-ptr): a pointer may not be moved past its block.
        __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(run) + kDistance + offset));
}

// plotModeWithAlpha over an area, for a rule that treats the channels alike.
template <class Mode>
PICTARELLE_VECTORIZE void channelKernel(SPixelArea<uint32_t> below, SPixelSource<uint32_t> above, uint8_t opacity) {
    forEachRun(below, above, [opacity](uint32_t* to, const uint32_t* from, int count) {
        prefetchAhead(from);
        blendRow<Mode>(to, from, count, opacity);
    });
}

} // namespace pictarelle
