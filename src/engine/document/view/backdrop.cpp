#include "engine/document/view/backdrop.h"

#include "engine/core/drawing/checker.h"

namespace pictarelle {

void flattenForDisplay(TMTC& raster, const SRect& area, eBackdrop backdrop, SPoint origin) {
    constexpr SChecker kChecker{.cell = {8, 8}, .evenColor = 0xFFC8C8C8, .oddColor = 0xFFE0E0E0};
    switch (backdrop) {
    // Averaging can leave an opaque picture with an alpha just short of full.
    case eBackdrop::None: raster.setAlphaRect(area, 255); break;
    case eBackdrop::White: flattenOnColor(raster, rectToEdges(area), kOpaqueWhite); break;
    case eBackdrop::Checkerboard: flattenOnChecker(raster, rectToEdges(area), origin, kChecker); break;
    }
}

} // namespace pictarelle
