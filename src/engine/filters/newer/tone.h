// The newer family's kernels that change each pixel by itself.
#pragma once

#include "engine/filters/params/newer.h"

namespace pictarelle {

struct SFltContext;

bool levelsKernel(const SFltContext& context, const SFltLevels& levels);
bool hueSatKernel(const SFltContext& context, const SFltHueSat& params);
bool brightContrastKernel(const SFltContext& context, const SFltBrightContrast& params);
bool gammaKernel(const SFltContext& context, const SFltGamma& gamma);
bool posterizeKernel(const SFltContext& context, const SFltPosterize& params);
bool thresholdKernel(const SFltContext& context, const SFltThreshold& params);
bool solarizeKernel(const SFltContext& context);
// Darkness becomes alpha, in the pen's colour. Refused where alpha is locked.
bool densityToAlphaKernel(const SFltContext& context);
bool gradientMapKernel(const SFltContext& context, const SFltGradientMap& params);

} // namespace pictarelle
