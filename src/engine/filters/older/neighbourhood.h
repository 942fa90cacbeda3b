// The older family's kernels that make each pixel from others. The layer's edge pixels repeat outward.
#pragma once

#include "engine/filters/params/older.h"

namespace pictarelle {

struct SFltContext;

// These two look only up and down.
bool sharpenOld(const SFltContext& context);
bool sharpenStrongOld(const SFltContext& context);

// These three leave a pixel alone when all that it is made from is transparent.
bool mosaicOld(const SFltContext& context, const SFltMosaicOld& params);
bool motionBlurOld(const SFltContext& context, const SFltMotionBlurOld& params);
bool zoomBlurOld(const SFltContext& context, const SFltZoomBlurOld& params);

} // namespace pictarelle
