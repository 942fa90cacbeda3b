// The rendering family's kernels that make each pixel from those around it. With a strength of 0 or less, each changes
// nothing and succeeds.
#pragma once

#include "engine/filters/params/rendering.h"

namespace pictarelle {

struct SFltContext;

// Colour is weighted by the bell and by alpha, but alpha is the plain mean of the taps.
bool gaussBlurLayer(const SFltContext& context, const SFltGauss& params);
// The picture repeats beyond its edges.
bool embossLayer(const SFltContext& context, const SFltRenderEmboss& params);
bool sharpCustomLayer(const SFltContext& context, const SFltSharpCustom& params);

} // namespace pictarelle
