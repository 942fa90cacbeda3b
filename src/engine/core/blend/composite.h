// Draws and merges whole layers, or the working image that stands in for one, according to their blend modes.
//
// Everywhere here `rect` is an area of the layer's image and `at` is where its top left corner lands on the target.
// Both are clipped together, and false means that nothing was drawn or that a block could not be allocated.
#pragma once

#include "engine/core/blend/blend_mode.h"
#include "engine/core/blend/merge.h"
#include "engine/core/geometry.h"
#include "engine/core/random.h"

#include <cstdint>

namespace pictarelle {

class CBlockVMTC;
class TMTC;

// What drawing needs to know of a layer besides its pixels.
struct SLayerBlend {
    eBlendMode mode = eBlendMode::Normal;
    uint8_t opacity = 255;
    bool dissolve = false;
    uint8_t density = 255;
    SRandom random{}; // Every draw starts from a copy, so an unchanged layer dissolves alike each time.
    bool operator==(const SLayerBlend&) const = default;
};

// Onto an opaque target, whose alpha stays. Only these dissolve. A dissolve pattern depends on the rectangle drawn;
// without one, a rectangle may be drawn in bands with the same result.
bool drawLayerComposite(TMTC& target, SPoint at, const CBlockVMTC& image, const SRect& rect, const SLayerBlend& layer);
bool drawLayerCompositeAt(TMTC& target, SPoint at, const CBlockVMTC& image, const SLayerBlend& layer);
bool drawFlowLayerComposite(TMTC& target, SPoint at, const TMTC& image, const SRect& rect, const SLayerBlend& layer);
// drawLayerComposite and drawFlowLayerComposite onto an area that is all `paper`, which is filled with it as they draw:
// the area that `rect` covers at `at` ends as a fill and a draw would leave it, the rest of the target as it was. Only
// for a normal layer that does not dissolve, and a rectangle that lies wholly on the image and the target; false, and
// nothing drawn, otherwise.
bool drawLayerOverPaper(TMTC& target, SPoint at, const CBlockVMTC& image, const SRect& rect, const SLayerBlend& layer,
                        uint32_t paper);
bool drawFlowLayerOverPaper(TMTC& target, SPoint at, const TMTC& image, const SRect& rect, const SLayerBlend& layer,
                            uint32_t paper);

// Onto a target with transparency, which counts as an opaque normal layer.
bool mergeLayerToImage(TMTC& target, SPoint at, const CBlockVMTC& image, const SRect& rect, const SLayerBlend& layer,
                       SMergeKind kind);
bool mergeRasterToImage(TMTC& target, SPoint at, const TMTC& image, const SRect& rect, const SLayerBlend& layer,
                        SMergeKind kind);

// Into another layer. The lower layer's opacity goes into all its pixels, and `lower.opacity` becomes 255.
bool mergePlain(CBlockVMTC& target, SLayerBlend& lower, SPoint at, const CBlockVMTC& image, const SRect& rect,
                const SLayerBlend& upper);
bool mergeWithModes(CBlockVMTC& target, SLayerBlend& lower, SPoint at, const CBlockVMTC& image, const SRect& rect,
                    const SLayerBlend& upper, SMergeKind kind);

// Into a block image that counts as opaque, and keeps its alpha.
bool mergeLayerFrom(CBlockVMTC& target, SPoint at, const CBlockVMTC& image, const SRect& rect,
                    const SLayerBlend& layer);

// The compatibility engine's forms; see getMergePair.
bool drawLayerMerge(TMTC& target, SPoint at, const CBlockVMTC& image, const SRect& rect, const SLayerBlend& layer);
bool drawLayerMergeAt(TMTC& target, SPoint at, const CBlockVMTC& image, const SLayerBlend& layer);
bool drawLayerMergeRect(TMTC& target, const CBlockVMTC& image, const SRect& rect, const SLayerBlend& layer);
// Draws nothing in the modes after Normal.
bool mergeRasterByMode(TMTC& target, SPoint at, const TMTC& image, const SRect& rect, const SLayerBlend& layer);
// Also makes opaque every piece that it draws on pixel by pixel.
bool mergeLayerBlocks(CBlockVMTC& target, SPoint at, const CBlockVMTC& image, const SRect& rect,
                      const SLayerBlend& layer);
bool mergeLayerBlocksAt(CBlockVMTC& target, SPoint at, const CBlockVMTC& image, const SLayerBlend& layer);

// Gives every pixel the mode's base colour and keeps its alpha.
void fillNeutralRaster(TMTC& raster, eBlendMode mode);

} // namespace pictarelle
