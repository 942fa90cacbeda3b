// The commands that treat all the pixels of a layer alike, or all that are selected.
#include "engine/document/commands/layer_support.h"
#include "engine/events/packets/layers.h"
#include "engine/events/packets/masks.h"
#include "engine/events/packets/paper.h"

#include <iterator>

namespace pictarelle {
namespace {

// Transforms look up their undo kinds and event ops in one table, then act on a layer, on all
// visible layers or on a selection. Whole layers are transformed through the command, while a
// selection is transformed in a scratch raster and blended back through the mask. Clearing and the
// alpha commands save what they overwrite before they write it. Work that fails for lack of memory
// throws through needMemory, so the body ends there.
constexpr std::string_view kTransformWarning = "Failed to execute layer command!";

// One transform as each of the three commands names it: undo kinds for one layer and for all
// visible ones, and an event op for each command. A selection needs no kind here, as it is undone
// as eUndoKind::Pixels.
struct STransformInfo {
    eUndoKind layerKind;
    eUndoKind visibleKind;
    eTransformLayerOp layerOp;
    eTransformVisibleOp visibleOp;
    eTransformSelectionOp selectionOp;
};

// In the order of eLayerTransform.
constexpr STransformInfo kTransforms[] = {
    {eUndoKind::FlipHorizontal, eUndoKind::FlipVisibleHorizontal, eTransformLayerOp::FlipHorizontal,
     eTransformVisibleOp::FlipHorizontal, eTransformSelectionOp::FlipHorizontal},
    {eUndoKind::FlipVertical, eUndoKind::FlipVisibleVertical, eTransformLayerOp::FlipVertical,
     eTransformVisibleOp::FlipVertical, eTransformSelectionOp::FlipVertical},
    {eUndoKind::InvertColors, eUndoKind::InvertVisibleColors, eTransformLayerOp::InvertColors,
     eTransformVisibleOp::InvertColors, eTransformSelectionOp::InvertColors},
    {eUndoKind::Rotate180, eUndoKind::RotateVisible180, eTransformLayerOp::Rotate180, eTransformVisibleOp::Rotate180,
     eTransformSelectionOp::Rotate180},
};

const STransformInfo* findTransform(eLayerTransform type) {
    // A type without a row gives null. A negative value would turn into a huge one in the cast, so
    // a single comparison is enough.
    const auto row = static_cast<size_t>(type);
    return row < std::size(kTransforms) ? &kTransforms[row] : nullptr;
}

void transformRaster(TMTC& raster, eLayerTransform type) {
    using enum eLayerTransform;
    // A half turn is both flips together: in a raster 10 wide and 4 high, the pixel at (0, 0) goes
    // to (9, 0) and then to (9, 3).
    if (type == FlipHorizontal || type == Rotate180) raster.flipRectHorizontal(raster.getBounds());
    if (type == FlipVertical || type == Rotate180) raster.flipVertical();
    if (type == InvertColors) raster.xorAll(kRgbMask);
}

} // namespace

bool TPaper::transformLayer(int index, eLayerTransform type) {
    const STransformInfo* info = findTransform(type);
    if (!info || !isLayerIndex(index)) return false;
    const SCommandOptions options{.kind = info->layerKind, .layer = index, .noMemoryText = kTransformWarning};
    return changeLayers(*this, options, [&](CCommand& command) {
        // The event is recorded only once the transform has succeeded.
        needMemory(command.transformLayer(index, type));
        command.record(STransformLayerPacket{info->layerOp, index});
        return true;
    });
}

bool TPaper::transformVisibleLayers(eLayerTransform type) {
    const STransformInfo* info = findTransform(type);
    if (!info || !getCurLayer()) return false;
    return changeLayers(*this, {.kind = info->visibleKind, .noMemoryText = kTransformWarning}, [&](CCommand& command) {
        // Under the segment drawer, where a transform leaves no record, the current layer's own history keeps it.
        if (isRecording() && !isModernEngine()) pushWholeLayerUndo(getCurLayerIndex());
        for (const auto& layer : layers()) {
            // Hidden layers and successful ones go on to the next, so the lines below run only
            // after a failure. The second transform there restores a layer because each kind in
            // the table is its own inverse.
            if (!layer->visible || command.transformLayer(layer->index, type)) continue;
            // Without a record to roll back, the layers below are transformed a second time, which restores them.
            for (int below = 0; below < layer->index && !command.isUndoable(); ++below)
                if (getLayer(below)->visible) getLayer(below)->transform(type);
            // Thrown even when the layers below have been restored, so the event is not recorded.
            throw std::bad_alloc();
        }
        command.record(STransformVisiblePacket{info->visibleOp});
        return true;
    });
}

bool TPaper::transformSelection(int index, eLayerTransform type, int mask, std::optional<bool> setAlpha) {
    const STransformInfo* info = findTransform(type);
    CLayerData* layer = getLayer(index);
    const CMaskData* selection = getMask(masks().resolve(mask));
    // A mask asked for by a number from 0 up must exist; a negative one that resolves to nothing
    // means there is no selection.
    if (!info || !layer || (!selection && mask >= 0)) return false;
    const std::optional<SEdges> selected = selection ? selection->getContentBounds() : std::nullopt;
    // Without a mask, or with one that selects nothing, the whole layer is transformed.
    if (!selected) return transformLayer(index, type);
    SRect rect = canvasToLayerRect(index, edgesToRect(*selected));
    // The selection may reach past the image. Only the part within it is worked on, and if there
    // is none the command is refused.
    if (!layer->image.clipRect(rect)) return false;

    // Unless the caller decides, a layer with locked alpha keeps its alpha.
    const bool withAlpha = setAlpha.value_or(!layer->lockAlpha);
    const auto blend = withAlpha ? blendThroughMaskSetAlpha : blendThroughMaskKeepAlpha;
    const SCommandOptions options{.kind = eUndoKind::Pixels, .layer = index, .noMemoryText = kTransformWarning};
    return runCommand(options, [&](CCommand& command) {
        // The flip or turn is about the middle of the clipped rectangle and not of the layer. The
        // mask is not transformed, so the result shows only where the mask selects.
        TMTC pixels(rect.size());
        needMemory(pixels.isValid() && readFromLayer(index, pixels, {}, rect));
        transformRaster(pixels, type);
        // `selection` cannot be null here, since `selected` has a value only when a mask was
        // found. The packet gets the mask's own index, not the number the caller passed.
        command.record(STransformSelectionPacket{info->selectionOp, index, selection->index, withAlpha});
        // The old pixels must be saved before the blend writes over them.
        command.savePixels(index, rect);
        needMemory(blend(*layer, *selection, pixels, rect.topLeft(), pixels.getBounds()));
        storeAndRedraw(index, eSync::ReadBack, rect);
        return true;
    });
}

bool TPaper::clearLayer(int index) {
    CLayerData* layer = getLayer(index);
    if (!layer) return false;
    return changeLayers(*this, {eUndoKind::ClearLayer, index}, [&](CCommand& command) {
        command.record(SClearLayerPacket{index});
        command.savePixels(index);
        // The fill colour depends on the blend mode; its alpha is 0 under the modern engine and
        // 255 otherwise.
        layer->image.fillAll(withAlpha(getLayerModeBaseColor(layer->blend.mode), isModernEngine() ? 0 : 255));
        // The fill goes straight to the image, so the thumbnail is drawn again here.
        layer->renderThumbnail();
        return true;
    });
}

bool TPaper::setLayerAlpha(int index, uint8_t alpha) {
    if (!isLayerIndex(index)) return false;
    return changeLayers(*this, {eUndoKind::Alpha, index}, [&](CCommand& command) {
        command.record(SSetLayerAlphaPacket{index, alpha});
        // Only the alpha changes, so only the alpha is saved, and it must be done before setAlpha
        // overwrites it.
        command.saveAlpha(index);
        needMemory(getLayer(index)->setAlpha(alpha));
        return true;
    });
}

bool TPaper::invertLayerAlpha(int index) {
    if (!isLayerIndex(index)) return false;
    return changeLayers(*this, {eUndoKind::InvertAlpha, index}, [&](CCommand& command) {
        command.record(SInvertLayerAlphaPacket{index});
        // InvertAlpha has an undo kind and a packet of its own, so this does not go through
        // findTransform.
        needMemory(command.transformLayer(index, eLayerTransform::InvertAlpha));
        return true;
    });
}

bool TPaper::maskToLayerAlpha(int index, int mask) {
    CLayerData* layer = getLayer(index);
    const CMaskData* source = getMask(masks().resolve(mask));
    if (!layer || !source) return false;
    return changeLayers(*this, {eUndoKind::Alpha, index}, [&](CCommand& command) {
        command.record(SMaskToLayerAlphaPacket{index, source->index});
        command.saveAlpha(index);
        // A mask that misses the layer leaves it transparent, which is no failure.
        SEdges shared = source->getBounds();
        // A false from applyToLayerAlpha counts as lack of memory only where the two overlap. A
        // mask spanning 0 to 50 and a layer starting at 60 share nothing, so the command still
        // succeeds.
        needMemory(applyToLayerAlpha(*layer, *source) || !intersectEdges(shared, layer->getBoundsOnCanvas()));
        return true;
    });
}

} // namespace pictarelle
