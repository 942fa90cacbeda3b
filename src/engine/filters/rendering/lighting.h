// Lights the layer from above. A pixel keeps its colour, gains the light that reaches it, and is shifted by the ambient
// term, which at 0 per cent takes a whole 255 away.
#pragma once

#include "engine/filters/params/rendering.h"

namespace pictarelle {

struct SFltContext;

bool lightingLayer(const SFltContext& context, const SFltLighting& params);

} // namespace pictarelle
