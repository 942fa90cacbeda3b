// The previews that dialogs make from a copy of the layer, scaled or cropped, which is filtered as a picture of its
// own. A raster that is not valid stands for a lack of memory, and passes through all of these.
#pragma once

#include "engine/core/raster.h"
#include "engine/filters/filter_params.h"

namespace pictarelle {

class CFlt4Core;

// The image's proportions in a square box, the longer side filling it, and then times `factor`. At least one pixel.
SSize fittedPreviewSize(SSize image, int boxSide, double factor = 1);
// The whole layer without any preview, resampled; a side is at least one pixel.
TMTC makeScaledCopy(const CFlt4Core& core, SSize size);

// Filters a scaled copy without the selection. The parameters are those for the layer itself: wave amplitudes and
// floor textures are scaled here. Parameters that are refused leave the copy as it is.
TMTC filterScaledCopy(const CFlt4Core& core, const TMTC& copy, const TFilterParams& params);

enum class eCropSelection { Applied, Ignored };

// Filters CFlt4Core::copyArea(area), so that nothing beyond the area is seen.
TMTC filterCroppedCopy(const CFlt4Core& core, const SRect& area, const TFilterParams& params, eCropSelection selection);

// An opaque picture of `size`: the dialogs' checkerboard, moved by `scroll`, with the image laid over it at `at`.
TMTC showOnCheckerboard(const TMTC& image, SSize size, SPoint at = {}, SPoint scroll = {});

// The older zoom blur's preview: a speckled stand-in of the layer's shape, on which the centre is picked.
inline constexpr int kZoomBlurPickerSide = 128;
// Blurred about a point of the picker, which is marked with a cross.
TMTC renderCentrePicker(const CFlt4Core& core, float strength, SPoint pickedCenter);
// The point of the layer that a point of the picker stands for.
SPoint pickerToLayer(SSize layerSize, SPoint picked);

} // namespace pictarelle
