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

// Treats the pixels as plain bytes, each with a coverage of its own: no channel has to be unpacked, and the arithmetic
// stays in 16-bit lanes. The alpha bytes get coverage 0, which keeps them.
template <class Mode>
void blendRow(uint32_t* __restrict below, const uint32_t* __restrict above, int count, uint8_t opacity) {
    uint32_t alphas[kKernelRun];
    for (int x = 0; x < count; ++x) alphas[x] = (above[x] >> 24) * makeGray(1);

    auto* belowBytes = reinterpret_cast<uint8_t*>(below);
    const auto* aboveBytes = reinterpret_cast<const uint8_t*>(above);
    const auto* alphaBytes = reinterpret_cast<const uint8_t*>(alphas);
    for (int i = 0; i < count * 4; ++i)
        belowBytes[i] = blendChannel<Mode>(belowBytes[i], aboveBytes[i], mul255(alphaBytes[i], opacity));
}

// plotModeWithAlpha over an area, for a rule that treats the channels alike.
template <class Mode>
PICTARELLE_VECTORIZE void channelKernel(SPixelArea<uint32_t> below, SPixelSource<uint32_t> above, uint8_t opacity) {
    forEachRun(below, above,
               [opacity](uint32_t* to, const uint32_t* from, int count) { blendRow<Mode>(to, from, count, opacity); });
}

} // namespace pictarelle
