// The blend modes and merges written out plainly, with branches and integer division, to hold the fast ones against.
#pragma once

#include "engine/core/blend/merge.h"

#include <cstdint>

namespace pictarelle {

// Ignores the colour's alpha.
uint32_t plainBlend(eBlendMode mode, uint32_t pixel, uint32_t color, int coverage);
uint32_t plainMerge(eBlendMode mode, uint32_t pixel, uint32_t color, int coverage);
uint32_t plainMerge(const SMergeDesc& desc, uint32_t pixel, uint32_t color, int coverage);

} // namespace pictarelle
