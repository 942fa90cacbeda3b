// A pattern of squares or triangles in up to three colours, from the corner of the filter rectangle. Any coverage
// counts as full.
#pragma once

#include "engine/filters/params/rendering.h"

namespace pictarelle {

struct SFltContext;

bool tileLayer(const SFltContext& context, const SFltTile& tile);

} // namespace pictarelle
