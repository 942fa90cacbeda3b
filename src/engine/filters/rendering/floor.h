// A view in perspective of two endless textured planes, one above and one below the viewer, that fade with distance.
#pragma once

#include "engine/filters/params/rendering.h"

namespace pictarelle {

struct SFltContext;

bool floorLayer(const SFltContext& context, const SFltFloor& floor);

} // namespace pictarelle
