#include "engine/document/view/backdrop.h"

#include "engine/core/drawing/checker.h"

namespace pictarelle {

void flattenForDisplay(TMTC& raster, const SRect& area, eBackdrop backdrop, SPoint origin) {
    constexpr SChecker kChecker{.cell = {8, 8}, .evenColor = 0xFFC8C8C8, .oddColor = 0xFFE0E0E0};
    if (backdrop == eBackdrop::Checkerboard) flattenOnChecker(raster, rectToEdges(area), origin, kChecker);
    if (backdrop == eBackdrop::White) flattenOnColor(raster, rectToEdges(area), kOpaqueWhite);
}

} // namespace pictarelle
