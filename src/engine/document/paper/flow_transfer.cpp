// Moves pixels between the layers and the working image, and makes a layer the current one.
#include "engine/document/paper.h"
#include "engine/document/paper_observer.h"
#include "engine/paint/stroke/stroke.h"

#include <new>

namespace pictarelle {

bool TPaper::loadLayerToFlow(int index, bool force) {
    const bool loaded = m_flow.loadLayer(layers().getLayer(index), force);
    getStroke().setLayerIndex(index);
    return loaded;
}

bool TPaper::fitCanvas() {
    return m_flow.growTo(getLayersExtent());
}

void TPaper::syncFlowRect(int index, eSync direction, const SRect& rect) {
    CLayerData& layer = layers().getLayer(index);
    if (direction == eSync::Commit) {
        writeToLayer(index, m_flow.pixels(), rect.topLeft(), rect);
        layer.image.compact();
    } else if (m_flow.holds(layer)) {
        readFromLayer(index, m_flow.pixels(), rect.topLeft(), rect);
    } else {
        // Around the rectangle lies another layer or the flattened picture, which the next stroke would commit.
        return storeFlowImage(index, direction);
    }
    m_flow.clearCoverage();
}

void TPaper::storeFlowImage(int index, eSync direction) {
    const CLayerData& layer = layers().getLayer(index);
    if (direction == eSync::Commit) {
        writeToLayer(index, m_flow.pixels(), {}, m_flow.pixels().getBounds());
    } else if (m_flow.growTo(layer.imageSize())) {
        m_flow.readLayer(layer);
    } else {
        m_flow.markStale();
        warnOutOfMemory();
    }
    m_flow.clearCoverage();
}

void TPaper::storeAndRedraw(int index, eSync direction, const SRect& rect) {
    syncFlowRect(index, direction, rect);
    updateRect(index, layerToCanvasRect(index, rect));
}

bool TPaper::writeToLayer(int index, const TMTC& raster, SPoint at, const SRect& rasterRect) {
    CLayerData& layer = layers().getLayer(index);
    SRect rect = rasterRect;
    if (!clipBlitRects(layer.imageSize(), raster.size(), at, rect)) return false;
    layer.renderThumbnail(rectFromPointSize(at, rect.size()));
    // All blocks are had first, so that a lack of memory changes no pixel.
    return layer.image.allocRect(rectFromPointSize(at, rect.size())) && layer.image.loadFrom(raster, at, rect);
}

bool TPaper::readFromLayer(int index, TMTC& raster, SPoint at, const SRect& rect) const {
    return layers().getLayer(index).image.drawTo(raster, at, rect);
}

bool TPaper::activateLayer(int index) {
    if (!isLayerIndex(index)) return false;
    layers().setCurrent(index);
    getStroke().setKeepAlpha(getLayer(index)->lockAlpha);
    try {
        if (!loadLayerToFlow(index)) storeFlowImage(index, eSync::ReadBack);
    } catch (const std::bad_alloc&) {
        if (m_command) throw;
        // The working image stays stale, so whatever needs it next will try again, and fail cleanly.
        warnOutOfMemory();
    }
    return true;
}

bool TPaper::selectLayer(int index) {
    if (!activateLayer(index)) return false;
    m_observer->layersChanged();
    m_observer->masksChanged();
    return true;
}

} // namespace pictarelle
