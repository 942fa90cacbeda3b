// The commands that bring an image into the picture.
#include "engine/document/commands/layer_support.h"
#include "engine/document/commands/pasted_image.h"
#include "engine/events/packets/images.h"

namespace pictarelle {
namespace {

SSize sizeHolding(SSize first, SSize second) {
    return {std::max(first.width, second.width), std::max(first.height, second.height)};
}

// A new layer is made where the record places it. One that the image goes into takes the record's offset, and the
// canvas is then brought within its image as far as the image reaches.
enum class eRecordOffset { Placed, Taken };

void clipApplyLayerAttr(CLayerData& layer, const SPastedImage& image, eRecordOffset offset) {
    if (!image.attributes) return;
    const SLayerRecord& record = *image.attributes;
    layer.blend.mode = static_cast<eBlendMode>(std::min<int>(record.blendMode, kBlendModeCount - 1));
    layer.blend.opacity = record.opacity;
    layer.image.setDefaultValue(record.fillColor);
    layer.visible = record.has(SLayerRecord::kVisible);
    layer.lockAlpha = record.has(SLayerRecord::kLockAlpha);
    if (!image.name.empty()) layer.name = image.name;
    if (offset == eRecordOffset::Taken) {
        layer.offset = record.offset;
        layer.clampOffset();
    }
}

SPasteImagePacket pasteEvent(ePasteOp op, int layer, const SPastedImage& image) {
    return {op, {layer, image.raster, image.name, image.attributes}};
}

} // namespace

SEdges pastedLayerBounds(const SPastedImage& image, SSize canvasSize) {
    const SSize size = sizeHolding(image.raster.size(), canvasSize);
    if (!image.attributes) return edgesFromSize(size);
    const SLayerRecord& record = *image.attributes;
    // The canvas, the image where the record puts it, and the copied layer's whole image there. Without the
    // clipboard's mark, the record asks instead for the larger of the image and the canvas, grown by its offset. For
    // an offset of 0 or more all this is the layer that grows to hold the canvas at the offset; a smaller one is that
    // of a layer that began within the canvas.
    const SPoint corner = -record.offset;
    const SRect shifted = rectFromPointSize(record.offset, size);
    const SSize asked =
        record.has(SLayerRecord::kFromClipboard) ? record.imageSize : SSize{shifted.right(), shifted.bottom()};
    SEdges bounds = edgesFromSize(canvasSize);
    unionEdges(bounds, edgesFromPointSize(corner, image.raster.size()));
    if (!asked.isEmpty()) unionEdges(bounds, edgesFromPointSize(corner, asked));
    return bounds;
}

bool TPaper::pasteAsLayer(const SPastedImage& image) {
    const SEdges bounds = pastedLayerBounds(image, canvasSize());
    if (!image.raster.isValid() || !canAddLayer() || !isImageSize(edgesSize(bounds))) return false;
    return changeLayers(*this, {eUndoKind::PasteAsLayer}, [&](CCommand& command) {
        auto layer = makeLayerOver(*this, bounds);
        const SPoint corner = image.attributes ? -image.attributes->offset : SPoint{};
        needMemory(layer->image.loadAllFrom(image.raster, corner - bounds.topLeft()));
        command.record(pasteEvent(ePasteOp::AsLayer, getCurLayerIndex(), image));
        const int index = layers().insertExisting(getLayerCount(), std::move(layer));
        needMemory(index >= 0);
        layers().autoName(index);
        layers().setCurrent(index);
        clipApplyLayerAttr(*getLayer(index), image, eRecordOffset::Placed);
        return true;
    });
}

bool TPaper::pasteToLayer(int index, const SPastedImage& image) {
    SRect rect = image.raster.getBounds();
    if (!isLayerIndex(index) || !getLayer(index)->image.clipRect(rect)) return false;
    // Attributes that come with the image are taken back by undo too, so it needs a kind that watches them.
    const eUndoKind kind = image.attributes ? eUndoKind::ReplaceLayer : eUndoKind::PasteToLayer;
    return changeLayers(*this, {kind, index}, [&](CCommand& command) {
        command.record(pasteEvent(ePasteOp::IntoLayer, index, image));
        command.savePixels(index, rect);
        needMemory(writeToLayer(index, image.raster, {}, rect));
        clipApplyLayerAttr(*getLayer(index), image, eRecordOffset::Taken);
        return true;
    });
}

bool TPaper::pasteAsPicture(int index, const SPastedImage& image) {
    if (!isLayerIndex(index) || !isImageSize(image.raster.size())) return false;
    return changeLayers(*this, {eUndoKind::PasteToLayer, index}, [&](CCommand& command) {
        CBlockVMTC pixels(sizeHolding(image.raster.size(), canvasSize()));
        needMemory(pixels.loadAllFromShared(image.raster));
        command.record(pasteEvent(ePasteOp::NewPicture, index, image));
        if (!command.forgoUndo()) return false;
        CLayerData& layer = *getLayer(index);
        layer.swapImage(std::move(pixels));
        layer.clampOffset();
        clipApplyLayerAttr(layer, image, eRecordOffset::Taken);
        layers().setCurrent(index);
        return true;
    });
}

} // namespace pictarelle
