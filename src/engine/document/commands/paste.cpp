// The commands that bring an image into the picture.
#include "engine/document/commands/layer_support.h"
#include "engine/document/commands/pasted_image.h"
#include "engine/events/packets/images.h"

namespace pictarelle {
namespace {

SSize sizeHolding(SSize first, SSize second) {
    return {std::max(first.width, second.width), std::max(first.height, second.height)};
}

void clipApplyLayerAttr(CLayerData& layer, const SPastedImage& image) {
    if (!image.attributes) return;
    const SLayerRecord& record = *image.attributes;
    layer.blend.mode = static_cast<eBlendMode>(std::min<int>(record.blendMode, kBlendModeCount - 1));
    layer.blend.opacity = record.opacity;
    layer.offset = record.offset;
    layer.image.setDefaultValue(record.fillColor);
    layer.visible = record.has(SLayerRecord::kVisible);
    layer.lockAlpha = record.has(SLayerRecord::kLockAlpha);
    if (!image.name.empty()) layer.name = image.name;
    layer.clampOffset();
}

SPasteImagePacket pasteEvent(ePasteOp op, int layer, const SPastedImage& image) {
    return {op, {layer, image.raster, image.name, image.attributes}};
}

} // namespace

SSize pastedLayerSize(const SPastedImage& image, SSize canvasSize) {
    const SSize size = sizeHolding(image.raster.size(), canvasSize);
    if (!image.attributes) return size;
    const SLayerRecord& record = *image.attributes;
    const auto reach = [&](SSize from) {
        const SRect moved = rectFromPointSize(record.offset, from);
        return SSize{moved.right(), moved.bottom()};
    };
    if (!record.has(SLayerRecord::kFromClipboard)) return reach(size);
    return sizeHolding(size, sizeHolding(reach(canvasSize), record.imageSize));
}

bool TPaper::pasteAsLayer(const SPastedImage& image) {
    const SSize size = pastedLayerSize(image, canvasSize());
    if (!image.raster.isValid() || !canAddLayer() || !isImageSize(size) || !sizeCovers(size, canvasSize()))
        return false;
    return changeLayers(*this, {eUndoKind::PasteAsLayer}, [&](CCommand& command) {
        auto layer = makeLayerOver(*this, edgesFromSize(size));
        needMemory(layer->image.loadAllFrom(image.raster));
        command.record(pasteEvent(ePasteOp::AsLayer, getCurLayerIndex(), image));
        const int index = layers().insertExisting(getLayerCount(), std::move(layer));
        needMemory(index >= 0);
        layers().autoName(index);
        layers().setCurrent(index);
        clipApplyLayerAttr(*getLayer(index), image);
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
        clipApplyLayerAttr(*getLayer(index), image);
        return true;
    });
}

bool TPaper::pasteAsPicture(int index, const SPastedImage& image) {
    if (!isLayerIndex(index) || !isImageSize(image.raster.size())) return false;
    return changeLayers(*this, {eUndoKind::PasteToLayer, index}, [&](CCommand& command) {
        CBlockVMTC pixels(sizeHolding(image.raster.size(), canvasSize()));
        needMemory(pixels.loadAllFrom(image.raster));
        command.record(pasteEvent(ePasteOp::NewPicture, index, image));
        command.forgoUndo();
        CLayerData& layer = *getLayer(index);
        layer.swapImage(std::move(pixels));
        layer.clampOffset();
        clipApplyLayerAttr(layer, image);
        layers().setCurrent(index);
        return true;
    });
}

} // namespace pictarelle
