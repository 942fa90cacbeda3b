// Keeps the composite up to date, and tells the view, the navigator and the observer what has changed.
#include "engine/document/paper.h"
#include "engine/document/paper_observer.h"

namespace pictarelle {

// The opaque flag outranks the checker flag: with both set the result is None, and the checker
// choice counts only while the background is not opaque.
eBackdrop TPaper::backdrop() const {
    if (m_state.opaqueBackground) return eBackdrop::None;
    return m_state.checkerBackground ? eBackdrop::Checkerboard : eBackdrop::White;
}

const TMTC& TPaper::paintWindow() {
    return m_view.render(compositeImage(), backdrop());
}

const TMTC& TPaper::renderNavigatorImage(SSize size) {
    return m_navigator.render(size, compositeImage(), backdrop());
}

// The grid is drawn into the composite itself, so it has to come after the layers, which would
// otherwise cover it.
void TPaper::composeRect(const SRect& canvasRect, eGrid grid) {
    m_compositor.composeRect(m_state, canvasRect);
    if (grid == eGrid::With) m_compositor.drawGrid(m_state, canvasRect);
}

// Changes no pixel of the composite. It only marks the navigator and the view stale and tells the
// observer, so the composite must already be up to date for this area.
void TPaper::paintCanvasRect(const SRect& canvasRect) {
    SRect rect = canvasRect;
    // On a canvas 100 wide, a rectangle from x 90 to 120 is cut to 90 to 100; one wholly outside
    // ends here and nobody is told.
    if (!clipRectToSize(rect, canvasSize())) return;
    m_navigator.markStale(rect);
    const SRect windowArea = m_view.windowAreaOf(rect);
    m_view.markStale(windowArea);
    m_observer->areaChanged(windowArea);
}

// Reports the whole view, including what lies around the canvas, but marks nothing stale.
void TPaper::invalidate() {
    m_observer->areaChanged(rectFromSize(m_view.viewSize()));
}

void TPaper::updateAll(eGrid grid) {
    // A change of the canvas that could not be taken back may have found no memory for this.
    m_compositor.resize(canvasSize());
    composeRect(canvasRect(), grid);
    paintCanvasRect(canvasRect());
    invalidate();
}

void TPaper::redrawLayer(int index) {
    // The change may reach past the canvas, where the thumbnail's last boxes read too.
    if (CLayerData* layer = getLayer(index)) layer->renderThumbnail();
    updateRect(index, canvasRect());
}

void TPaper::updateRect(int index, const SRect& canvasRect) {
    // Composing comes first, so that an observer that repaints as soon as it is told finds the new
    // pixels.
    composeRect(canvasRect);
    paintCanvasRect(canvasRect);
    updateLayerThumbnail(index, canvasToLayerRect(index, canvasRect));
}

// Without canvasRect all of the layer's content is redrawn; with it, only the parts of the content
// inside that rectangle.
void TPaper::updateDirtyBlocks(int index, const std::optional<SRect>& canvasRect) {
    CLayerData* layer = getLayer(index);
    if (!layer) return;
    // The loop below reads the content list, which must first match the pixels as they are now.
    layer->image.rebuildContent();
    for (const SEdges& content : layer->image.content()) {
        SRect rect = layerToCanvasRect(index, edgesToRect(content));
        if (canvasRect && !intersectRects(rect, *canvasRect)) continue;
        composeRect(rect);
        paintCanvasRect(rect);
    }
    // Not only where there is content: a block that has become transparent has left it.
    if (canvasRect)
        updateLayerThumbnail(index, canvasToLayerRect(index, *canvasRect));
    else
        updateLayerThumbnail(index);
}

// Redraws wherever the layer and its children have content. Returns false for a bad index, and
// also when none of them has any content.
bool TPaper::updateLayerArea(int index) {
    if (!isLayerIndex(index)) return false;
    SDirtyRects dirty = dirtyRectsInit(canvasSize());
    int last = index + layers().childCount(index);
    // Where depths skip a level, as some merges leave them, a layer's opacity also reaches past its own group.
    for (int above = last + 1; above < getLayerCount(); ++above)
        if (getLayer(above)->depth() > getLayer(above - 1)->depth() + 1) last = getLastLayerIndex();
    // For index 2 with 3 children the range is 2 to 5, unless a skipped depth above has stretched
    // it to the last layer.
    for (int member = index; member <= last; ++member)
        for (const SEdges& content : getLayer(member)->image.content())
            dirtyRectsAdd(dirty, rectToEdges(layerToCanvasRect(member, edgesToRect(content))));
    // Composing waits until all members are gathered, because composeRect works on the whole
    // picture and not on one layer.
    for (const SEdges& area : dirty.list()) {
        composeRect(edgesToRect(area));
        paintCanvasRect(edgesToRect(area));
    }
    return !dirty.isEmpty();
}

void TPaper::updateLayerThumbnail(int index) {
    if (!isLayerIndex(index)) return;
    getLayer(index)->renderThumbnail();
    m_observer->layerChanged(index);
}

void TPaper::updateLayerThumbnail(int index, const SRect& layerRect) {
    if (!isLayerIndex(index)) return;
    getLayer(index)->renderThumbnail(layerRect);
    m_observer->layerChanged(index);
}

// The result has the size of canvasRect and carries no grid. If its memory could not be had it
// comes back invalid, so check isValid() before passing it to updateRectOver.
TMTC TPaper::composeBelow(int index, const SRect& canvasRect) const {
    TMTC below(canvasRect.size());
    if (below.isValid()) composeLayers(below, {}, m_state, canvasRect, {.end = index});
    return below;
}

// Expects an image from composeBelow for the same index and rectangle, made since the last change
// beneath that layer. Unlike updateRect, it leaves the layer's thumbnail alone.
void TPaper::updateRectOver(const TMTC& below, int index, const SRect& canvasRect) {
    m_compositor.composeOver(below, m_state, canvasRect, index);
    m_compositor.drawGrid(m_state, canvasRect);
    paintCanvasRect(canvasRect);
}

// False means that nothing changed: either the paper colour, compared under kRgbMask, is not the
// default, or both flags already had these values.
bool TPaper::setBackgroundMode(bool opaque, bool checker) {
    if ((m_state.paperColor & kRgbMask) != kDefaultPaperColor) return false;
    if (opaque == m_state.opaqueBackground && checker == m_state.checkerBackground) return false;
    m_state.opaqueBackground = opaque;
    m_state.checkerBackground = checker;
    m_flow.dropFlattened();
    updateAll();
    return true;
}

void TPaper::setGrid(bool visible, SSize cell) {
    const auto side = [](int length) { return clampInt(length, SGrid::kMinCellSide, kMaxCanvasSide); };
    const SGrid former = std::exchange(m_state.grid, {visible, {side(cell.width), side(cell.height)}});
    // Compares the clamped cell, so a request that clamps to the present size costs no redraw. A
    // new cell size for a hidden grid is stored and shows once the grid is made visible.
    if (visible != former.visible || (visible && m_state.grid.cell != former.cell)) updateAll();
}

void TPaper::updateMaskThumbnails() {
    masks().updateThumbnails();
    m_observer->masksChanged();
}

// Draws onto the composite as it stands, without composing the layers again. Lines already there
// are not removed, which is why setGrid goes through updateAll.
void TPaper::redrawGrid() {
    m_compositor.drawGrid(m_state, canvasRect());
    paintCanvasRect(canvasRect());
    invalidate();
}

} // namespace pictarelle
