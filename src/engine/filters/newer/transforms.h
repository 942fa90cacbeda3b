// The newer family's kernels that move pixels about the middle of the filter rectangle. Each is refused when its
// `keepAlpha` is not the layer's, except where a rotation only copies or mirrors.
#pragma once

#include "engine/filters/params/newer.h"

namespace pictarelle {

struct SFltContext;

bool rotateKernel(const SFltContext& context, const SFltRotate& params);
bool scaleKernel(const SFltContext& context, const SFltScale& params);
bool polarKernel(const SFltContext& context, const SFltPolar& params);

} // namespace pictarelle
