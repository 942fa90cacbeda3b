/*
 * Keeps two rasters of equal size and a record of which layer the pixels were copied from.
 * loadLayer uses holds to skip a needless copy, growTo when the layer is too large, then readLayer
 * and clearCoverage. Growing loses the old pixels, which is why it also makes the record stale.
 */
#include "engine/document/flow_image.h"

#include "engine/core/parallel.h"
#include "engine/document/layers/layer_data.h"

#include <new>

namespace pictarelle {

// Index and id must both match, so a held layer that has moved in its list is copied again.
bool TFlowImage::holds(const CLayerData& layer) const {
    return m_state == eState::Layer && m_layerIndex == layer.index && m_layerId == layer.id &&
           sizeCovers(size(), layer.imageSize());
}

void TFlowImage::dropFlattened() {
    if (m_state == eState::Flattened) markStale();
}

bool TFlowImage::growTo(SSize wanted) {
    if (sizeCovers(size(), wanted)) return true;
    const SSize grown{std::max(size().width, wanted.width), std::max(size().height, wanted.height)};
    // Both new rasters exist before either old one is replaced, so a failure leaves the pair
    // intact.
    TMTC pixels(grown);
    TChannel channel(grown);
    if (!pixels.isValid() || !channel.isValid()) return false;
    m_pixels = std::move(pixels);
    m_coverage = std::move(channel);
    // It is as large as the picture's largest layer, so the fill is shared.
    forEachBand(edgesFromSize(grown), {.rowCost = grown.width}, [&](const SEdges& band) {
        for (int y = band.top; y < band.bottom; ++y) std::ranges::fill(m_pixels.row(y), kTransparentWhite);
    });
    markStale();
    return true;
}

bool TFlowImage::loadLayer(CLayerData& layer, bool force) {
    if (!force && holds(layer)) return false;
    if (sizeCovers(size(), layer.imageSize())) {
        layer.image.compact();
    } else if (!growTo(layer.imageSize())) {
        markStale();
        throw std::bad_alloc();
    }
    readLayer(layer);
    clearCoverage();
    return true;
}

void TFlowImage::readLayer(const CLayerData& layer) {
    layer.image.drawAllToShared(m_pixels);
    m_state = eState::Layer;
    m_layerIndex = layer.index;
    m_layerId = layer.id;
}

TChannel& TFlowImage::coverage() {
    m_coverageUsed = true;
    return m_coverage;
}

void TFlowImage::clearCoverage() {
    if (m_coverageUsed) m_coverage.fill(0);
}

void TFlowImage::releaseCoverage() {
    // The clearing comes first, as clearCoverage does nothing once the flag is off.
    clearCoverage();
    m_coverageUsed = false;
}

} // namespace pictarelle
