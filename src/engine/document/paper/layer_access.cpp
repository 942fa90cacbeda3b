// The small operations on the list of layers that commands and file readers are built from.
#include "engine/document/paper.h"

namespace pictarelle {

// Width and height are maximised separately, so the result may match no single layer: 100 x 50 and
// 40 x 80 give 100 x 80.
SSize TPaper::getLayersExtent() const {
    SSize extent;
    for (const auto& layer : layers())
        extent = {std::max(extent.width, layer->image.width()), std::max(extent.height, layer->image.height())};
    return extent;
}

// The box starts as the canvas, so it covers the canvas even when no layer qualifies; `united`
// tells that case apart. Without a value for `visible`, hidden layers count as well.
TPaper::SRunBounds TPaper::getRunBounds(int first, int count, std::optional<bool> visible) const {
    SRunBounds bounds{edgesFromSize(canvasSize()), 0};
    // A negative start cuts the run short and does not shift it: first -2 with count 5 visits
    // layers 0 to 2. The sum is taken in 64 bits so that a large count cannot overflow.
    for (int index = std::max(first, 0); index < int64_t{first} + count && isLayerIndex(index); ++index) {
        const CLayerData& layer = layers().getLayer(index);
        if (visible && layer.visible != *visible) continue;
        unionEdges(bounds.box, layer.getBoundsOnCanvas());
        ++bounds.united;
    }
    return bounds;
}

SEdges TPaper::getAllLayersBounds() const {
    return getRunBounds(0, getLayerCount()).box;
}

// With an offset of (10, 5), layer point (30, 25) lies at canvas point (20, 20). canvasToLayerRect
// is the exact inverse, and neither clips.
SRect TPaper::layerToCanvasRect(int index, const SRect& rect) const {
    return rectFromPointSize(rect.topLeft() - layers().getLayer(index).offset, rect.size());
}

SRect TPaper::canvasToLayerRect(int index, const SRect& canvasRect) const {
    return rectFromPointSize(canvasRect.topLeft() + layers().getLayer(index).offset, canvasRect.size());
}

int TPaper::insertLayerAt(int index, const SNewLayer& layer) {
    const int inserted = layers().insertLayer(index, layer);
    if (inserted < 0) return -1;
    CLayerData& added = layers().getLayer(inserted);
    if (const CLayerData* below = getLayer(inserted - 1)) added.setDepth(below->depth());
    added.seedDissolve(clockSeed());
    fixCompatAlpha(inserted, layer.mode);
    return inserted;
}

int TPaper::addLayerAt(int index, eBlendMode mode, uint8_t opacity, bool visible) {
    return insertLayerAt(index, {canvasSize(), mode, opacity, visible});
}

bool TPaper::deleteLayerRaw(int index) {
    return layers().deleteLayer(index);
}

bool TPaper::copyLayerInto(int from, int to) {
    const CLayerData* source = getLayer(from);
    CLayerData* target = getLayer(to);
    if (!source || !target || from == to) return false;
    // The working image holds the target's old pixels, so it must be loaded again after the copy.
    if (m_flow.holds(*target)) m_flow.markStale();
    return target->copyFrom(*source);
}

void TPaper::fixCompatAlpha(int index, eBlendMode mode) {
    // Depends on the order of eBlendMode: only modes declared before Normal are made opaque, and
    // only outside the modern engine.
    if (!isModernEngine() && mode < eBlendMode::Normal && isLayerIndex(index)) getLayer(index)->setAlpha(255);
}

} // namespace pictarelle
