// Copies, erases and writes a layer's pixels through a mask. Layer and mask meet on the canvas, each by its own offset.
#pragma once

#include "engine/core/geometry.h"

#include <cstdint>
#include <memory>

namespace pictarelle {

class CLayerData;
class CMaskData;
class TMTC;

// What is left of a pixel's alpha where the mask covers it only in part. Events store these numbers.
enum class eEraseFormula : uint8_t {
    Complement, // As much as gives the old alpha again when the cut piece is laid back over it.
    Scaled,     // The uncovered share.
};

// Scales the alpha by the mask. False for a mask without image, which changes nothing, and for one that misses the
// layer, which leaves it transparent.
bool maskLayerAlpha(CLayerData& layer, const CMaskData& mask);
// The alpha becomes the mask, and 0 outside it. False when a mask with an image misses the layer.
bool applyToLayerAlpha(CLayerData& layer, const CMaskData& mask);
// Null when memory is short.
std::unique_ptr<CLayerData> copyLayerThroughMask(const CLayerData& layer, const CMaskData& mask);
// Lowers the alpha and keeps the colours. False when the mask misses the layer or memory is short.
bool eraseThroughMask(CLayerData& layer, const CMaskData& mask, eEraseFormula formula);

// Mix `sourceRect` of the raster into the layer's image at `at`, weighted by the mask. The second also gives every
// pixel that it touches the source's alpha, scaled by the mask.
bool blendThroughMaskKeepAlpha(CLayerData& layer, const CMaskData& mask, const TMTC& source, SPoint at,
                               const SRect& sourceRect);
bool blendThroughMaskSetAlpha(CLayerData& layer, const CMaskData& mask, const TMTC& source, SPoint at,
                              const SRect& sourceRect);

} // namespace pictarelle
