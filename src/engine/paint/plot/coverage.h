// Laying paint through a coverage channel. Pencils and text collect their shape there first, so that overlapping dabs
// do not darken one another.
#pragma once

#include "engine/core/geometry.h"

#include <cstdint>

namespace pictarelle {

class CBlockVCH;
class CBlockVMTC;
class CGradation;
class CPenRender;
class CPlotChain;
class TChannel;
class TMTC;
class TStroke;
enum class eColorWriter;
struct SPaintTarget;

// Both lay the channel's rectangle `from` with its corner at `at`, and return false when nothing of it is left.
bool plotColorThroughMask(TMTC& image, const CPlotChain& chain, const TChannel& channel, SPoint at, const SRect& from,
                          uint32_t color, uint8_t opacity);
// Takes only a writer: mask and tone have no say here.
bool plotGradationThroughMask(TMTC& image, eColorWriter writer, const TChannel& channel, SPoint at, const SRect& from,
                              const CGradation& gradation, uint8_t opacity);

// The effect of the blur2 pen: the rectangle of the working image becomes the layer's pixels, blurred where covered.
// The mask is read where the plots read it, at the point of the working image plus the offset.
void blurThroughCoverage(TMTC& image, const CBlockVMTC& layer, const TChannel& coverage, const CBlockVCH* mask,
                         SPoint maskOffset, const SRect& rect);

// Whether the stroke's dabs go into the coverage channel at the target's engine level.
bool strokeUsesCoverage(const TStroke& stroke, const CPenRender& render, const SPaintTarget& target);

// Lays the stroke's colour or gradation, at its opacity, through the target's coverage. The rectangle is in the working
// image's coordinates, and the caller has read the layer's pixels back into it.
void layCoverage(const TStroke& stroke, const SPaintTarget& target, const CPlotChain& chain, const SRect& rect);

} // namespace pictarelle
