/*
 * Carries out the fills, the solo switch and the merge of an older stream on the picture's layers.
 * Both fills hand fillArea a function that paints; fillArea itself sees to the undo step, the
 * clipping and the update. The merge folds the visible layers one after another into the lowest of
 * them.
 */
#include "engine/record/older/older_edits.h"

#include "engine/document/commands/layer_support.h"
#include "engine/document/masks/select_mng.h"
#include "engine/document/paper_observer.h"
#include "engine/paint/plot/coverage.h"
#include "engine/paint/plot/plot_chain.h"

namespace pictarelle {
namespace {

// A fill of a higher layer only takes its place in that layer's history.
constexpr int kFillableLayers = 24;
// Room for a polygon's soft edge.
constexpr int kPolygonMargin = 2;

template <class Fill> void fillArea(TPaper& paper, int index, const SRect& area, Fill&& fill) {
    CLayerData* layer = paper.getLayer(index);
    if (!layer) return;
    // Comes before both early returns, with the area not yet clipped: a fill of layer 24, or one
    // that misses the image, still gets its undo step.
    paper.pushRectUndo(index, area);
    SRect rect = area;
    if (index >= kFillableLayers || !layer->image.clipRect(rect)) return;
    fill(*layer, rect);
    // The fill works in the layer's coordinates, the update in those of the canvas.
    paper.updateRect(index, paper.layerToCanvasRect(index, rect));
}

SRect boxAround(std::span<const SPoint> points) {
    // Needs at least one point. Points (10, 10) and (30, 20) give the edges 10, 10, 30, 20, which
    // the margin moves out to 8, 8, 32, 22.
    SEdges box = edgesFromPointSize(points.front(), {});
    for (const SPoint point : points)
        box = {std::min(box.left, point.x), std::min(box.top, point.y), std::max(box.right, point.x),
               std::max(box.bottom, point.y)};
    SRect rect = edgesToRect(box);
    inflateRect(rect, kPolygonMargin);
    return rect;
}

CLayerData* visibleAbove(TPaper& paper, int index) {
    // The index is raised before it is used, so the layer itself is not looked at; the first index
    // without a layer ends the search.
    while (CLayerData* layer = paper.getLayer(++index))
        if (layer->visible) return layer;
    return nullptr;
}

} // namespace

void fillOlderRect(TPaper& paper, int layer, const SRect& rect, std::optional<uint32_t> color) {
    fillArea(paper, layer, rect, [&](CLayerData& target, const SRect& clipped) {
        const uint32_t opaqueBase = withAlpha(getLayerModeBaseColor(target.blend.mode), 255);
        paper.loadLayerToFlow(layer);
        const bool filled =
            color ? target.image.setColorKeepAlphaRect(clipped, *color) : target.image.fillRect(clipped, opaqueBase);
        // This fill changes the layer's image itself, hence ReadBack; the polygon is painted into
        // the flow image and needs Commit.
        paper.syncFlowRect(layer, TPaper::eSync::ReadBack, clipped);
        needMemory(filled);
    });
}

void fillOlderPolygon(TPaper& paper, int layer, std::span<const SPoint> points, std::optional<uint32_t> color) {
    // boxAround reads the first point, so an empty polygon has to stop here, before any undo step.
    if (points.empty()) return;
    fillArea(paper, layer, boxAround(points), [&](const CLayerData& target, const SRect& clipped) {
        TSelectMng& slots = *paper.selectSlots();
        // The current selection slot is borrowed as the mask of the polygon and cleared after the
        // paint.
        slots.selectPolygon(points);
        paper.loadLayerToFlow(layer);
        plotColorThroughMask(paper.getFlowImage().pixels(), {}, slots.getCurrentSlot().mask, clipped.topLeft(), clipped,
                             color.value_or(getLayerModeBaseColor(target.blend.mode)), 255);
        paper.syncFlowRect(layer, TPaper::eSync::Commit, clipped);
        slots.clearSlot();
    });
}

void toggleSoloVisibility(TPaper& paper, int layer) {
    if (!paper.isLayerIndex(layer)) return;
    const bool wasVisible = paper.getLayer(layer)->visible;
    // For a visible layer, true != true hides it and true != false shows the others; for a hidden
    // one, both results turn round.
    for (const auto& each : paper.layers()) each->visible = wasVisible != (each->index == layer);
    paper.updateAll();
    paper.observer().layersChanged();
}

bool canMergeVisibleOlder(const TPaper& paper) {
    if (paper.getVisibleLayerCount() < 2) return false;
    // The count above makes sure that there is a first visible layer.
    const eBlendMode mode = paper.getLayer(paper.layers().firstVisible())->blend.mode;
    return std::ranges::all_of(paper.layers(),
                               [mode](const auto& layer) { return !layer->visible || layer->blend.mode == mode; });
}

void mergeVisibleOlder(TPaper& paper) {
    if (!canMergeVisibleOlder(paper)) return;
    CLayerData& target = *paper.getLayer(paper.layers().firstVisible());
    TMTC merged(paper.canvasSize());
    needMemory(merged.isValid());

    paper.getFlowImage().markStale();
    // The merged source is deleted in each round, so the search moves on by itself: with layers 0,
    // 2 and 3 visible, 2 goes into 0, and then the former 3 does.
    while (const CLayerData* source = visibleAbove(paper, target.index)) {
        merged.fillAll(withAlpha(getLayerModeBaseColor(target.blend.mode), 255));
        drawLayerMergeAt(merged, {}, target.image, target.blend);
        drawLayerMergeAt(merged, {}, source->image, source->blend);
        // Throws before the source is deleted, so a failed write does not cost that layer.
        needMemory(paper.writeToLayer(target.index, merged, {}, merged.getBounds()));
        // The opacity is already in the merged pixels and would otherwise be applied twice.
        target.blend.opacity = 255;
        paper.fixCompatAlpha(target.index, target.blend.mode);
        paper.deleteLayerRaw(source->index);
    }
    paper.setModified(true);
    paper.selectLayer(0);
    paper.updateAll();
}

} // namespace pictarelle
