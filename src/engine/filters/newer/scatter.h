// The newer family's kernels that scatter or regroup pixels. Each gives a point the same colour whatever part of the
// filter rectangle is being made, so a preview shows the result.
#pragma once

#include "engine/filters/params/newer.h"

namespace pictarelle {

struct SFltContext;

bool noiseKernel(const SFltContext& context, const SFltNoise& params);
// Refused when `keepAlpha` is not the layer's.
bool diffuseKernel(const SFltContext& context, const SFltDiffuse& params);
bool mosaicKernel(const SFltContext& context, const SFltMosaic& params);
bool colorHalftoneKernel(const SFltContext& context, const SFltHalftone& params);

} // namespace pictarelle
