// Fills a new layer or mask image from an old one. The compact forms work through a stretch of block rows at a time,
// so a large, mostly empty image is never allocated whole. False means that memory was short.
#pragma once

#include "engine/core/blocks/mask_blocks.h"
#include "engine/core/geometry.h"

namespace pictarelle {

// The whole source laid at `at`. It may miss the target.
bool placeMaskImage(CBlockVCH& target, const CBlockVCH& source, SPoint at);
bool placeLayerImageCompact(CBlockVMTC& target, const CBlockVMTC& source, SPoint at);

// The whole source, by area averaging, into `size` pixels from the target's top left corner.
bool scaleImageCompact(CBlockVCH& target, SSize size, const CBlockVCH& source);
bool scaleImageCompact(CBlockVMTC& target, SSize size, const CBlockVMTC& source);

} // namespace pictarelle
