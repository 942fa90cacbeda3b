// The bucket fill and the magic wand. Each first finds a coverage and then applies it. Events hold the coverage, so a
// replay only applies.
#include "engine/document/commands/coverage_support.h"
#include "engine/document/commands/selection_support.h"
#include "engine/document/fill/seed_fill.h"
#include "engine/document/user_prompts.h"
#include "engine/events/packets/masks.h"

#include <new>

namespace pictarelle {
namespace {

// Clamps before the cast: a tolerance of -5 becomes 0, where the bare cast would give 65531. The
// search and the event both take the value from here, so they agree.
uint16_t toleranceOf(const SSeedClick& click) {
    return static_cast<uint16_t>(clampInt(click.tolerance, 0, kMaxTolerance));
}

SCoverageOptions optionsOf(const SSeedClick& click, eCombineMode mode) {
    return {static_cast<int>(mode), click.sampleFlattened, click.antiAlias, toleranceOf(click)};
}

// For a coverage that has exactly the extent of the layer's image. Call it while the channel still
// holds the result and before the current mask changes, because it reads both.
SMaskResultPacket resultEvent(TPaper& paper, const CCommand& command, eMaskResultOp op, int layer,
                              const SSeedClick& click, eCombineMode mode = eCombineMode::New) {
    return {op,
            layer,
            paper.getCurMaskIndex(),
            paper.getLayer(layer)->imageSize(),
            click.point,
            optionsOf(click, mode),
            packRecordedCoverage(paper, command)};
}

// Like resultEvent, but for a coverage that may reach past the layer's image, so it also carries
// the offset of the area. The size is that of the area, not of the layer.
SPlacedResultPacket placedResultEvent(TPaper& paper, const CCommand& command, ePlacedResultOp op, int layer,
                                      const SCoverageArea& area, const SSeedClick& click,
                                      eCombineMode mode = eCombineMode::New) {
    return {op,          layer,       paper.getCurMaskIndex(), area.size,
            area.offset, click.point, optionsOf(click, mode),  packRecordedCoverage(paper, command)};
}

// Runs the seed fill into the coverage channel, within `limit` if that has an image, and tells where the result lies.
std::optional<SCoverageArea> findCoverage(TPaper& paper, const CLayerData& layer, const SSeedClick& click,
                                          const CMaskData* limit) {
    SCoverageArea area = coverageAreaOf(layer);
    if (click.sampleFlattened) {
        const SEdges box = paper.flattenForSampling();
        // The offset is what is added to a canvas point to get a point in the area. A box whose
        // left edge is at -10 gives an offset of 10, so canvas x 0 is column 10.
        area = {edgesSize(box), -box.topLeft()};
    }
    // The click is in the layer's own coordinates. Taking off the layer's offset gives the canvas
    // point, and adding the area's offset gives the point in the area. With offsets 5 and 10, a
    // click at x 20 is canvas x 15 and area column 25.
    SSeedFill fill{.seed = click.point - layer.offset + area.offset,
                   .limit = toleranceToLimit(toleranceOf(click)),
                   .edgeMode = click.antiAlias};
    if (limit && limit->isAllocated()) {
        fill.mask = &limit->image;
        fill.maskOffset = limit->offset - area.offset;
    }

    TFlowImage& flow = paper.getFlowImage();
    // The wand may reuse the flattened picture without calling beginCoverage, and then the channel
    // still holds the coverage of the click before.
    flow.clearCoverage();
    // The working image can be larger than the area, so the flattened search is told the area's
    // size. The other search reads the layer's own image.
    const eSeedFillResult result = click.sampleFlattened ? seedFill(flow.pixels(), area.size, flow.coverage(), fill)
                                                         : seedFill(layer.image, flow.coverage(), fill);
    if (result == eSeedFillResult::Failed) return std::nullopt;
    // An overflow is not a failure: the user is warned, and the coverage found so far is still
    // applied.
    if (result == eSeedFillResult::Overflowed) paper.prompts().showWarning("区域太过复杂！");
    // Only the rim keeps its graded coverage.
    if (!click.antiAlias) visitChannelEdges(flow.coverage(), kInlined<markInteriorByte>);
    return area;
}

} // namespace

// Makes the working image large enough and returns its coverage channel, which stays the property
// of m_flow. Null for a bad layer, a size over the limit, or when the preparation fails. These
// first two are refused before the running stroke is ended.
TChannel* TPaper::beginCoverage(int layer, SSize size) {
    if (!isLayerIndex(layer) || !sizeFitsIn(size, {kMaxImageSide, kMaxImageSide})) return nullptr;
    strokeEnd();
    const bool ready = runGuarded([&] {
        if (!m_flow.growTo(size)) throw std::bad_alloc();
        if (!loadLayerToFlow(layer)) m_flow.clearCoverage();
        return true;
    });
    return ready ? &m_flow.coverage() : nullptr;
}

// Draws the visible layers into the working image and returns the box they are drawn in, in canvas
// coordinates. The drawing is skipped while the state is still Flattened, so whatever overwrites
// these pixels must also change the state.
SEdges TPaper::flattenForSampling() {
    const SEdges box = getAllLayersBounds();
    if (m_flow.state() == TFlowImage::eState::Flattened) return box;
    if (!m_flow.growTo(edgesSize(box))) throw std::bad_alloc();

    TMTC& target = m_flow.pixels();
    target.fillRect(rectFromSize(edgesSize(box)), withAlpha(m_state.paperColor, m_state.opaqueBackground ? 255 : 0));
    for (const auto& layer : layers()) {
        if (!layer->visible) continue;
        // Where the layer's image begins inside the box. A layer with offset -30 begins at canvas
        // x 30; in a box that begins at -10 this is column 40.
        const SPoint at = -layer->offset - box.topLeft();
        if (m_state.opaqueBackground)
            drawLayerCompositeAt(target, at, layer->image, layer->blend);
        else
            mergeLayerToImage(target, at, layer->image, layer->imageRect(), layer->blend, kMergeOverTransparency);
    }
    // Marked only when every layer is in, so that a failure on the way does not pass a half-drawn
    // picture to the next click.
    m_flow.markFlattened();
    return box;
}

bool TPaper::bucketFill(int layer, const SSeedClick& click) {
    const CBusyCursor busy(m_prompts);
    return beginCoverage(layer) && runGuarded([&] {
               // The current mask limits the search itself, so the fill cannot run through
               // unselected pixels and come out behind them. The wand passes null, as it looks for
               // a new selection.
               const auto area = findCoverage(*this, *getLayer(layer), click, getCurMask());
               if (!area) return false;
               // A search over the flattened picture can cover more than the layer holds. The
               // layer is then replaced by a larger one; with equal sizes its pixels are painted
               // where they are.
               return area->size == getLayer(layer)->imageSize() ? applyFillInPlace(layer, click)
                                                                 : applyFillGrowing(layer, *area, click);
           });
}

bool TPaper::magicWand(int layer, const SSeedClick& click, eCombineMode mode) {
    // beginCoverage tests the index too, but it is not called when the flattened picture is
    // reused.
    if (!isLayerIndex(layer)) return false;
    const CBusyCursor busy(m_prompts);
    // A flattened picture serves every click until the picture changes.
    const bool flattened = click.sampleFlattened && m_flow.state() == TFlowImage::eState::Flattened;
    if (!flattened && !beginCoverage(layer)) return false;
    return runGuarded([&] {
        const auto area = findCoverage(*this, *getLayer(layer), click, nullptr);
        return area && applyWandChannelAt(layer, *area, mode, click);
    });
}

bool TPaper::applyFillInPlace(int layer, const SSeedClick& click) {
    return runCommand({eUndoKind::Pixels, layer}, [&](CCommand& command) {
        const auto rect = isLayerIndex(layer) ? coveredRect(m_flow, getLayer(layer)->imageSize()) : std::nullopt;
        if (!rect) return false;
        // Before the painting, since the event packs the coverage channel that paintCoverage then
        // uses up.
        command.record(resultEvent(*this, command, eMaskResultOp::Fill, layer, click));
        command.savePixels(layer, *rect);
        paintCoverage(*this, layer, *rect);
        return true;
    });
}

bool TPaper::applyFillGrowing(int layer, const SCoverageArea& area, const SSeedClick& click) {
    return runCommand({eUndoKind::ReplaceLayer, layer}, [&](CCommand& command) {
        const CLayerData* old = getLayer(layer);
        const auto rect = coveredRect(m_flow, area.size);
        // Its event could not be replayed otherwise.
        if (!old || !rect || !area.holdsCanvasOrigin()) return false;
        const SPoint position = area.offset - old->offset;
        // The old image must lie wholly inside the new extent, or the resized copy would lose
        // pixels.
        if (!rectInsideSize(rectFromPointSize(position, old->imageSize()), area.size)) return false;

        // The larger layer is completed, with room for the painted rectangle, before the picture
        // changes. If memory runs out here, the old layer is still in place.
        auto grown = old->makeResized(area.size, position);
        needMemory(grown && grown->image.allocRect(*rect));
        grown->copyAttributes(*old);
        command.record(placedResultEvent(*this, command, ePlacedResultOp::FillGrowing, layer, area, click));
        // From here on `old` must not be used, since keep() may free it. Undo has the whole former
        // layer, so no pixels are saved separately.
        command.keep(layers().replaceAt(layer, std::move(grown)));
        paintCoverage(*this, layer, *rect);
        return true;
    });
}

bool TPaper::applyWandChannel(int layer, eCombineMode mode, const SSeedClick& click) {
    return runCommand({eUndoKind::ReplaceMask, layer}, [&](CCommand& command) {
        // An event cannot hold an empty coverage.
        if (!isLayerIndex(layer) || !coveredRect(m_flow, getLayer(layer)->imageSize())) return false;
        // Made before the selection, which may change the current mask that the event names, and
        // recorded after it, so that a selection that fails leaves no event.
        const auto event = resultEvent(*this, command, eMaskResultOp::Wand, layer, click, mode);
        if (!selectFromChannel(layer, mode)) return false;
        command.record(event);
        return true;
    });
}

// The wand's counterpart for an area that need not match the layer's image. It combines the
// coverage with the current mask by the area's own offset, and keeps the same order: make the
// event, select, record.
bool TPaper::applyWandChannelAt(int layer, const SCoverageArea& area, eCombineMode mode, const SSeedClick& click) {
    return runCommand({eUndoKind::ReplaceMask, layer}, [&](CCommand& command) {
        if (!isLayerIndex(layer) || !area.holdsCanvasOrigin() || !coveredRect(m_flow, area.size)) return false;
        const auto event = placedResultEvent(*this, command, ePlacedResultOp::Wand, layer, area, click, mode);
        if (!combineCoverage(*this, command, getCurMaskIndex(), area, mode)) return false;
        command.record(event);
        return true;
    });
}

} // namespace pictarelle
