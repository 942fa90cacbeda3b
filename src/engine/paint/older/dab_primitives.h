// The dabs of the two older engines. A pixel's centre is half a pixel right of and below its coordinates.
#pragma once

#include "engine/core/geometry.h"
#include "engine/paint/plot/blur_window.h"
#include "engine/paint/plot/plot_tables.h"

#include <cstdint>
#include <optional>

namespace pictarelle {

class CPenTC;
class CPlotChain;
class TChannel;
class TMTC;

struct SRoundDab {
    SPointF center;
    float radius = 0;
    float opacity = 1; // 0..1
};

struct SDabBox {
    SEdges box;
    SPoint clip; // How far clipping moved the box's corner.
};

// The pixels of a raster that the dab can touch.
std::optional<SDabBox> dabBox(SSize raster, const SRoundDab& dab);

void drawSoftDab(TMTC& image, const CPlotChain& chain, const TFalloffTable& falloff, const SRoundDab& dab,
                 uint32_t color);
// Paints the patch's pixels, and `color` where those are transparent. Nothing when the patch is too small.
void drawPatchSoft(TMTC& image, const CPlotChain& chain, const TFalloffTable& falloff, const SRoundDab& dab,
                   const CPenTC& patch, uint32_t color);

// A run of one row or column, with smooth ends.
struct SChannelSpan {
    int line = 0;
    double center = 0;
    double halfLength = 0;
    double opacity = 1;
};

void channelSpanRow(TChannel& channel, const CPlotChain& chain, const SChannelSpan& span, uint8_t value);
void channelSpanCol(TChannel& channel, const CPlotChain& chain, const SChannelSpan& span, uint8_t value);
// A disc made of such runs, so smooth at their ends only.
void drawDiscRowsChannel(TChannel& channel, const CPlotChain& chain, const SRoundDab& dab, uint8_t value);
void drawDiscColsChannel(TChannel& channel, const CPlotChain& chain, const SRoundDab& dab, uint8_t value);

// Paints the blurred layer, fading toward the rim.
void blurDab(TMTC& image, const CPlotChain& chain, const CBlockVMTC& layer, const SRoundDab& dab, int blurRadius,
             eBlurKind kind);
// The segment drawer's blur: it measures in quarter pixels, takes no opacity and passes through no chain.
void blurDabQuarter(TMTC& image, const CBlockVMTC& layer, const SRoundDab& dab, int blurRadius);

} // namespace pictarelle
