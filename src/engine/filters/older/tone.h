// The older family's kernels that change each pixel by itself. All leave transparent pixels alone, and keep alpha.
#pragma once

#include "engine/filters/params/older.h"

namespace pictarelle {

struct SFltContext;

bool greyOld(const SFltContext& context);
bool levelsOld(const SFltContext& context, const SFltLevelsOld& levels);
bool contrastOld(const SFltContext& context, const SFltContrastOld& params);
bool hlsOld(const SFltContext& context, const SFltHlsOld& params);
bool posterizeOld(const SFltContext& context, const SFltPosterizeOld& params);
// For the preview only: the filter itself is the newer gamma.
bool gammaOld(const SFltContext& context, const SFltGammaOld& params);
// Numbers are drawn only for the pixels that change, so a preview of a part has another pattern than the result.
bool noiseOld(const SFltContext& context, const SFltNoiseOld& params);

} // namespace pictarelle
