// The selection: how it is shown, and the commands that make it, change it and take pixels through it.
#include "engine/document/commands/coverage_support.h"
#include "engine/document/commands/selection_support.h"
#include "engine/document/masks/color_mask.h"
#include "engine/document/user_prompts.h"
#include "engine/events/packets/layers.h"
#include "engine/events/packets/masks.h"
#include "engine/paint/fill/ellipse_filler.h"
#include "engine/paint/fill/polygon_filler.h"

#include <new>

namespace pictarelle {
namespace {

// The filler has its shape.
template <class Packet>
bool selectShape(TPaper& paper, int layer, eCombineMode mode, const CFillMngr& filler, const Packet& event) {
    // Draws the shape into the layer's coverage channel and lets selectFromChannel turn that into
    // the current mask. That call runs a command inside this one and records nothing itself, so
    // the event is recorded here.
    return paper.runCommand({eUndoKind::ReplaceMask, layer, true}, [&](CCommand& command) {
        // A shape that covers no pixel refuses the command before the mask is touched, so the
        // former selection stays.
        if (filler.fill(*paper.beginCoverage(layer), 255, 1) <= 0) return false;
        if (!paper.selectFromChannel(layer, mode)) return false;
        command.record(event);
        paper.getLayer(layer)->image.compact();
        return true;
    });
}

bool setSelectionFlag(TPaper& paper, eMaskFlagOp op, bool on) {
    if (!paper.hasCurMask()) return false;
    return paper.runCommand({eUndoKind::SelectionFlags}, [&](CCommand& command) {
        SPictureState& state = paper.state();
        // The packet carries the new value together with both flags as they were, so it has to be
        // built before the assignment that follows.
        command.record(SMaskFlagPacket{op, paper.getCurLayerIndex(), paper.getCurMaskIndex(), on, state.antsVisible,
                                       state.maskActive});
        (op == eMaskFlagOp::AntsVisible ? state.antsVisible : state.maskActive) = on;
        // The mask's shape is unchanged, so a redraw is enough and the ants need no rebuilding as
        // in refitMasks.
        paper.invalidate();
        return true;
    });
}

bool stepMask(TPaper& paper, int index, eGrowth growth, bool mayEnlarge) {
    const CMaskData* mask = paper.getMask(paper.masks().resolve(index));
    if (!mask) return false;
    return paper.runCommand({.kind = eUndoKind::ReplaceMask, .busy = true}, [&](CCommand& command) {
        // Built while `mask` is still the list's content. After replaceContent the code goes by
        // event.mask and no longer reads through the pointer.
        const SGrowShrinkMaskPacket event{paper.getCurLayerIndex(), mask->index, growth == eGrowth::Grow, mayEnlarge};
        // mayEnlarge chooses between two ways of stepping the mask by one, and it goes into the
        // event so that a replay takes the same one.
        auto stepped = mayEnlarge ? makeSteppedMask(*mask, growth) : makeSteppedMaskInBlocks(*mask, growth);
        if (!showReplacedMask(paper, command, paper.masks().replaceContent(event.mask, std::move(stepped))))
            return false;
        command.record(event);
        return true;
    });
}

bool changeByOctagon(TPaper& paper, int index, int amount, eGrowSelectionOp op) {
    const CMaskData* mask = paper.getMask(paper.masks().resolve(index));
    if (!mask) return false;
    return paper.runCommand({.kind = eUndoKind::ReplaceMask, .busy = true}, [&](CCommand& command) {
        const SGrowSelectionPacket event{op, paper.getCurLayerIndex(), mask->index, amount};
        const auto result = op == eGrowSelectionOp::Grow ? dilateMask(*mask, amount) : erodeMask(*mask, amount);
        if (!result) return false;
        // The result has its own size and offset, which can differ from those of the mask it came
        // from, so the area is taken from the result.
        const SCoverageArea area{result->channel.size(), result->offset};
        auto previous = paper.masks().combineChannel(event.mask, result->channel, area, eCombineMode::New);
        if (!showReplacedMask(paper, command, std::move(previous))) return false;
        command.record(event);
        return true;
    });
}

// Compares bounding boxes, so true does not promise that a selected pixel lies on the layer. A
// layer from 0 to 100 and a mask from 150 to 200 do not meet.
bool meet(const CLayerData& layer, const CMaskData& mask) {
    SEdges both = layer.getBoundsOnCanvas();
    return intersectEdges(both, mask.getBounds());
}

SColorMaskCounts buildColorRangeMask(TPaper& paper, const CLayerData& layer, TChannel& coverage,
                                     const SColorRangePacket& colors) {
    // Coverage made from a layer is in that layer's coordinates, so the layer's offset is needed
    // to look up the current mask. The composite is in canvas coordinates and needs none.
    if (colors.param.source == eColorRangeSource::Layer)
        return CColorMask(coverage, paper.getCurMask(), layer.offset).apply(layer.image, colors.entries);

    // The grid's lines are no colour of the picture.
    if (paper.getGridVisible()) paper.composeRect(paper.canvasRect(), TPaper::eGrid::Without);
    const auto counts = CColorMask(coverage, paper.getCurMask()).applyOpaque(paper.compositeImage(), colors.entries);
    if (paper.getGridVisible()) paper.redrawGrid();
    return counts;
}

// Null unless the selection is switched on and that mask has an image.
const CMaskData* activeMask(const TPaper& paper, int index) {
    const CMaskData* mask = paper.getMask(paper.masks().resolve(index));
    return paper.state().maskActive && mask && mask->isAllocated() ? mask : nullptr;
}

void eraseSelectedPart(CCommand& command, CLayerData& layer, const CMaskData& mask, eEraseFormula formula) {
    // Saved before the erasing, which would otherwise destroy what undo has to bring back.
    command.saveAlpha(layer.index);
    // A mask that lies beside the layer leaves nothing to erase and is no failure. If they do
    // meet, a failed erase is treated as lack of memory.
    if (meet(layer, mask) && !eraseThroughMask(layer, mask, formula)) throw std::bad_alloc();
}

} // namespace

bool TPaper::isSelectionUsable() const {
    return activeMask(*this, kCurrentMask) && getCurLayer() && getCurLayer()->visible;
}

eCombineMode TPaper::getSelectKeyMode(SSelectKeys keys) const {
    // Without a selection the keys have no effect, as there is nothing to add to or subtract from.
    // With one, shift wins when both keys are held.
    if (!hasSelection()) return eCombineMode::New;
    return keys.shift ? eCombineMode::Add : keys.control ? eCombineMode::Subtract : eCombineMode::New;
}

int TPaper::getMaskValueAt(SPoint canvasPoint) const {
    // The -1 tells a missing selection from a point whose mask value is 0.
    return hasSelection() ? getCurMask()->getValue(canvasPoint) : -1;
}

bool TPaper::drawAnts(const TAntsPlot& plot) const {
    const SAntsView ants{.canvasToWindow = [this](SPoint point) { return m_view.canvasToWindow(point); },
                         .clip = rectFromSize(m_view.viewSize()),
                         .zoom = m_view.getZoomScale(),
                         .sin = m_view.viewSin(),
                         .cos = m_view.viewCos()};
    return m_state.antsVisible && masks().drawAnts(ants, plot);
}

const CAntPoints* TPaper::shownAnts() const {
    // Points at the mask list's own ants, which refitMasks rebuilds, so the pointer should not be
    // held across a change of the masks. Null when the ants are hidden or there are none.
    return m_state.antsVisible && masks().hasAnts() ? &masks().ants() : nullptr;
}

bool TPaper::stepAnts() {
    return m_state.antsVisible && masks().stepAnts();
}

// Sets both flags directly, without a command: there is no undo step and no event, unlike
// setAntsVisible and setMaskActive.
void TPaper::setMaskDisplay(bool active, bool shown) {
    m_state.maskActive = active;
    m_state.antsVisible = shown;
    refitMasks();
}

// Needed after a change to a mask's content or place, or to which mask is current. The ants are
// rebuilt first so that the redraw finds the new outline.
void TPaper::refitMasks() {
    masks().rebuildAnts();
    invalidate();
}

// Moves the masks together and outside a command, so a caller that wants undo has to provide it.
// offsetMask is the undoable move of the current mask.
void TPaper::offsetMasks(SPoint vector) {
    masks().moveAllBy(vector);
    refitMasks();
}

bool TPaper::setAntsVisible(bool visible) {
    return setSelectionFlag(*this, eMaskFlagOp::AntsVisible, visible);
}

bool TPaper::setMaskActive(bool active) {
    return setSelectionFlag(*this, eMaskFlagOp::MaskActive, active);
}

bool TPaper::selectRect(int layer, eCombineMode mode, SPointF first, SPointF second) {
    if (!isLayerIndex(layer)) return false;
    // The filler works in the pixels of the layer's image, not of the canvas, so the two corners
    // have to be given in those as well.
    CRectFiller filler(getLayer(layer)->imageSize());
    const SSelectRectPacket event{layer, getCurMaskIndex(), static_cast<int>(mode), first, second};
    // A rectangle that the filler refuses ends here, before a command is started.
    return filler.setRect(first, second) && selectShape(*this, layer, mode, filler, event);
}

bool TPaper::selectEllipse(int layer, eCombineMode mode, SPointF first, SPointF second, eEllipseRule rule) {
    if (!isLayerIndex(layer)) return false;
    CEllipseFiller filler(getLayer(layer)->imageSize(), rule);
    const SSelectEllipsePacket event{layer, getCurMaskIndex(), static_cast<int>(mode), first, second};
    return filler.setRect(first, second) && selectShape(*this, layer, mode, filler, event);
}

bool TPaper::selectPolygon(int layer, eCombineMode mode, std::span<const SPointF> points) {
    if (!isLayerIndex(layer) || refusesPolygon(*this, points)) return false;
    CPolygonFiller filler(getLayer(layer)->imageSize());
    // Copies the points, because the span does not own them and the event may outlive the caller's
    // array.
    const SSelectPolygonPacket event{layer, getCurMaskIndex(), static_cast<int>(mode), {points.begin(), points.end()}};
    return filler.setPoints(points) && selectShape(*this, layer, mode, filler, event);
}

bool TPaper::selectAll(int layer) {
    if (!isLayerIndex(layer)) return false;
    return runCommand({eUndoKind::ReplaceMask, layer}, [&](CCommand& command) {
        // Selects the extent of the layer's image, which can be larger or smaller than the canvas.
        beginCoverage(layer)->fillRect(getLayer(layer)->imageRect(), 255);
        if (!selectFromChannel(layer, eCombineMode::New)) return false;
        command.record(SSelectAllPacket{layer, getCurMaskIndex()});
        return true;
    });
}

bool TPaper::selectFromChannel(int layer, eCombineMode mode) {
    return runCommand({eUndoKind::ReplaceMask, layer}, [&](CCommand& command) {
        // The index is tested first because coverageAreaOf needs an existing layer. The channel
        // must already be filled, and the result goes into the current mask.
        return isLayerIndex(layer) &&
               combineCoverage(*this, command, getCurMaskIndex(), coverageAreaOf(*getLayer(layer)), mode);
    });
}

bool TPaper::deselect() {
    if (!hasSelection()) return false;
    return runCommand({eUndoKind::ReplaceMask}, [&](CCommand& command) {
        command.record(SDeselectPacket{getCurLayerIndex(), getCurMaskIndex()});
        // The mask is emptied but keeps its place in the list, so the indexes of the other masks
        // stay valid, unlike in deleteMask.
        command.keep(masks().clearMask(getCurMaskIndex()));
        // Older undo records may need the mask that nothing keeps now.
        if (!isRecording()) history().clearUndoHistory();
        refitMasks();
        return true;
    });
}

bool TPaper::invertSelection() {
    if (!hasSelection()) return false;
    return runCommand({.kind = eUndoKind::ReplaceMask, .busy = true}, [&](CCommand& command) {
        auto inversion = masks().invertMask(getCurMaskIndex());
        if (!inversion.done) return false;
        // There are two ways to undo an inversion. If the list hands back the previous mask, the
        // command keeps it.
        if (inversion.previous) {
            command.keep(std::move(inversion.previous));
        } else {
            // Otherwise the mask was inverted in place, and a second inversion restores it, so the
            // command changes its kind and notes just the index instead of holding a copy.
            command.setKind(eUndoKind::InvertMask);
            command.maskInverted(getCurMaskIndex());
        }
        command.record(SInvertSelectionPacket{getCurLayerIndex(), getCurMaskIndex()});
        refitMasks();
        return true;
    });
}

bool TPaper::offsetMask(SPoint vector) {
    if (!hasSelection() || vector == SPoint{}) return false;
    // An offset runs against the movement: from 10, a move by 30 to the right gives -20. The
    // result is checked before the command starts, so a mask cannot be pushed beyond the largest
    // image side.
    const SPoint offset = getCurMask()->offset - vector;
    if (!inRange(offset.x, -kMaxImageSide, kMaxImageSide) || !inRange(offset.y, -kMaxImageSide, kMaxImageSide))
        return false;
    return runCommand({eUndoKind::OffsetMask}, [&](CCommand& command) {
        command.record(SOffsetMaskPacket{getCurLayerIndex(), getCurMaskIndex(), vector});
        getCurMask()->moveBy(vector);
        refitMasks();
        return true;
    });
}

bool TPaper::growShrinkMaskEx(int mask, eGrowth growth) {
    return stepMask(*this, mask, growth, true);
}

bool TPaper::growShrinkMask(int mask, eGrowth growth) {
    // Needs an existing selection and keeps to the variant that may not enlarge the mask.
    // growShrinkMaskEx asks for neither.
    return hasSelection() && stepMask(*this, mask, growth, false);
}

bool TPaper::growSelection(int mask, int amount) {
    return changeByOctagon(*this, mask, amount, eGrowSelectionOp::Grow);
}

bool TPaper::shrinkSelection(int mask, int amount) {
    return changeByOctagon(*this, mask, amount, eGrowSelectionOp::Shrink);
}

bool TPaper::applyColorRange(int layer, int mask, const SColorRangePacket& colors) {
    if (!isLayerIndex(layer)) return false;
    const bool fromLayer = colors.param.source == eColorRangeSource::Layer;
    // The current selection limits the search, so a layer that lies wholly outside it cannot give
    // a result.
    if (fromLayer && hasSelection() && !meet(*getLayer(layer), *getCurMask())) return false;

    const CBusyCursor busy(m_prompts);
    // The canvas size is passed because the colours may be looked up in the composite, which can
    // be larger than the layer's image.
    TChannel* coverage = beginCoverage(layer, canvasSize());
    if (!coverage) return false;
    if (buildColorRangeMask(*this, *getLayer(layer), *coverage, colors).selected > 0)
        return commitColorRange(layer, mask, colors);
    // Finding no matching colour counts as success: the coverage is given back, the mask stays as
    // it was and nothing is recorded.
    m_flow.releaseCoverage();
    return true;
}

bool TPaper::commitColorRange(int layer, int mask, const SColorRangePacket& colors) {
    mask = masks().resolve(mask);
    return runCommand({eUndoKind::ReplaceMask, layer}, [&](CCommand& command) {
        if (!isLayerIndex(layer)) return false;
        const SCoverageArea layerArea = coverageAreaOf(*getLayer(layer));
        const bool fromLayer = colors.param.source == eColorRangeSource::Layer;
        // Has to match the coordinates in which buildColorRangeMask filled the channel: the
        // layer's own area, or the canvas with no offset.
        const SCoverageArea area = fromLayer ? layerArea : SCoverageArea{canvasSize(), {}};
        if (!coveredRect(m_flow, area.size)) return false;
        // The coverage is packed into the event before combineCoverage uses the channel. The event
        // thus holds the resulting pixels beside the colours that were asked for.
        const SMaskResultPacket result{eMaskResultOp::ColorRange,           layer, mask, layerArea.size, {}, {},
                                       packRecordedCoverage(*this, command)};
        // New is right even when there was a selection, because the coverage was already limited
        // by the current mask while it was built.
        if (!combineCoverage(*this, command, mask, area, eCombineMode::New)) return false;
        command.record(colors, result);
        return true;
    });
}

bool TPaper::selectionToLayer(int layer, int mask, bool keepSource, eEraseFormula formula) {
    const CMaskData* selection = activeMask(*this, mask);
    CLayerData* source = getLayer(layer);
    // Scaled is taken as the last formula, so a larger number cast from an event is refused here.
    if (!selection || !source || !source->visible || !layers().canAdd() || formula > eEraseFormula::Scaled)
        return false;
    return changeLayers(*this, {eUndoKind::SelectionToLayer, layer, true}, [&](CCommand& command) {
        // Copied before the source is erased, or the piece would lack the pixels it is meant to
        // carry.
        auto piece = copyLayerThroughMask(*source, *selection);
        if (!piece) throw std::bad_alloc();
        if (!keepSource) eraseSelectedPart(command, *source, *selection, formula);
        // Goes directly above its source, so a piece of layer 2 becomes layer 3 and the source
        // keeps its index for the event.
        if (layers().insertExisting(layer + 1, std::move(piece)) < 0) return false;
        // The plain packet has no room for keepSource or the formula, so it can stand only for a
        // cut with Complement. Other combinations need the longer packet.
        if (!keepSource && formula == eEraseFormula::Complement)
            command.record(SSelectionToLayerPacket{layer, selection->index});
        else
            command.record(SSelectionToLayerExPacket{layer, selection->index, keepSource, static_cast<int>(formula)});
        layers().setCurrent(layer + 1);
        return true;
    });
}

bool TPaper::clearSelection(int layer, int mask) {
    const CMaskData* selection = activeMask(*this, mask);
    if (!selection || !isLayerIndex(layer)) return false;
    // Erasing changes alpha alone, so this undo kind and the saveAlpha in eraseSelectedPart are
    // enough. Unlike selectionToLayer, it also works on a hidden layer.
    return changeLayers(*this, {eUndoKind::Alpha, layer, true}, [&](CCommand& command) {
        eraseSelectedPart(command, *getLayer(layer), *selection, eEraseFormula::Complement);
        command.record(SClearSelectionPacket{layer, selection->index});
        layers().setCurrent(layer);
        return true;
    });
}

} // namespace pictarelle
