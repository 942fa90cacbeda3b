// The kernels that fetch each pixel from a displaced point of the picture, which repeats beyond its edges. Unless alpha
// is locked, any coverage counts as full.
#pragma once

#include "engine/filters/params/rendering.h"

namespace pictarelle {

struct SFltContext;

bool waveLayer(const SFltContext& context, const SFltWave& wave);
bool twistLayer(const SFltContext& context, const SFltTwist& twist);

} // namespace pictarelle
