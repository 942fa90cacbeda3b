// The newer family's kernels that make each pixel from those around it. The layer's edge pixels repeat outward.
#pragma once

#include "engine/filters/params/newer.h"

namespace pictarelle {

struct SFltContext;

bool blurKernel(const SFltContext& context);
bool blurStrongKernel(const SFltContext& context);
bool sharpenKernel(const SFltContext& context);
bool sharpenStrongKernel(const SFltContext& context);
bool sharpenCustomKernel(const SFltContext& context, const SFltSharpenCustom& params);
bool custom5x5Kernel(const SFltContext& context, const SFltCustomKernel& kernel);
bool findEdgeKernel(const SFltContext& context);
bool embossKernel(const SFltContext& context, const SFltEmboss& params);
// Coverage decides only whether a pixel changes, not how much.
bool motionBlurKernel(const SFltContext& context, const SFltMotionBlur& params);

} // namespace pictarelle
