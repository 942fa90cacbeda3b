/*
 * Scales the layer's image once, on construction, and composes each later preview from that small
 * copy, so a moved bar costs no new scaling.
 */
#include "ui/dialogs/document/layer_preview.h"

#include "engine/core/blend/plots.h"
#include "engine/core/drawing/checker.h"
#include "engine/document/layers/layer_data.h"

namespace pictarelle {

SPlacement placementOf(const CLayerData& layer) {
    return {layer.canvasSize, layer.imageSize(), layer.offset};
}

CLayerPreview::CLayerPreview(const CLayerData& layer)
    : CPlacementPreview(placementOf(layer)), m_scaled(image().size()) {
    layer.image.drawScaledTo(m_scaled, {.source = layer.imageRect(), .target = m_scaled.getBounds()});
}

void CLayerPreview::drawPreview(const SLayerBlend& look) {
    constexpr SChecker kChecker{{8, 8}, 0xE0E0E0, 0xC8C8C8};
    const SRect all = image().getBounds();
    // The checkerboard must be laid afresh, or each look would be blended over the one before.
    fillChecker(image(), all, kChecker);
    // Starts again from look.random, so no spray state carries over between drawings.
    SSpray spray{look.random, look.density};
    if (look.dissolve)
        m_scaled.combineRectTo(image(), {}, all, look.opacity, plotSpray(spray, plotColorKeepAlpha));
    else
        m_scaled.combineRectTo(image(), {}, all, look.opacity, plotColorKeepAlpha);
    update();
}

} // namespace pictarelle
