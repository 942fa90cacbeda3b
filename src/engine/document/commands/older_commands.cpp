// The commands that only older event streams hold. Their layers all have the size of the canvas.
#include "engine/document/commands/layer_support.h"
#include "engine/paint/stroke/stroke.h"

#include <vector>

namespace pictarelle {
namespace {

// Replays layer and canvas changes as undoable commands that put no event into the stream. The
// layer commands pass their work to changeUnrecorded, apart from addTopLayer, which guards
// insertLayer in the same way. The two canvas commands share rebuildCanvas and differ in how they
// make a layer's new image. New images are finished before they replace old ones, and replaceImage
// then makes the layer's window match its image again.
bool changeUnrecorded(TPaper& paper, eUndoKind kind, const std::function<bool(CCommand&)>& body) {
    // Has to be a named local: it lasts until changeLayers has returned, so commands run from
    // inside the body go unrecorded too.
    const CUnrecorded unrecorded(paper);
    return changeLayers(paper, {kind}, body);
}

// What clearLayer would leave of the layer, at another size.
CBlockVMTC makeClearedImage(const TPaper& paper, const CLayerData& layer, SSize size) {
    CBlockVMTC image(size);
    needMemory(image.isValid());
    // Cleared means transparent in the modern engine but opaque in the older one, in the base
    // colour of the layer's blend mode.
    image.fillAll(withAlpha(getLayerModeBaseColor(layer.blend.mode), paper.isModernEngine() ? 0 : 255));
    return image;
}

// The same, holding what the canvas shows of the layer at `position`.
CBlockVMTC makeMovedImage(const TPaper& paper, const CLayerData& layer, SSize size, SPoint position) {
    CBlockVMTC image = makeClearedImage(paper, layer, size);
    SRect source = rectFromPointSize(layer.offset, layer.canvasSize);
    // False when nothing of the layer lands inside the new size. That is no error: the image just
    // stays cleared.
    if (clipBlitRects(size, layer.imageSize(), position, source))
        needMemory(image.copyRectFrom(layer.image, position, source));
    image.compact();
    return image;
}

void replaceImage(CLayerData& layer, CBlockVMTC image) {
    // The image now starts at the canvas corner, so an offset left from the old image would shift
    // it.
    layer.offset = {};
    layer.canvasSize = image.size();
    layer.swapImage(std::move(image));
}

// `makeImage(layer)` gives a layer's image for the new canvas. All are made before the first is put in.
template <class MakeImage> bool rebuildCanvas(TPaper& paper, eUndoKind kind, SSize size, MakeImage&& makeImage) {
    if (!paper.getCurLayer() || !isCanvasSize(size)) return false;
    const CBusyCursor busy(paper.prompts());
    return changeUnrecorded(paper, kind, [&](CCommand& command) {
        TMTC composite = makeCanvasComposite(command, size);
        std::vector<CBlockVMTC> images;
        images.reserve(paper.getLayerCount());
        for (const auto& layer : paper.layers()) images.push_back(makeImage(*layer));
        for (const auto& layer : paper.layers()) {
            // Images were pushed in list order and are fetched by layer index, so the indexes have
            // to match the places in the list.
            replaceImage(*layer, std::move(images[layer->index]));
            paper.fixCompatAlpha(layer->index, layer->blend.mode);
        }
        // Comes last because resizeCanvasAnchorRaw works out its anchor from canvasSize() while
        // the images are made, and that must still be the old size.
        adoptCanvasSize(paper, command, size, std::move(composite));
        return true;
    });
}

} // namespace

bool TPaper::addTopLayer(eBlendMode mode) {
    const CUnrecorded unrecorded(*this);
    return insertLayer(getLayerCount(), {canvasSize(), mode});
}

bool TPaper::copyLayerToTop() {
    if (!getCurLayer() || !canAddLayer()) return false;
    return changeUnrecorded(*this, eUndoKind::DuplicateLayer, [&](CCommand&) {
        const int source = getCurLayerIndex();
        // Inserting past the last layer leaves the source's index valid for the copy below.
        const int top = insertLayerAt(getLayerCount(), {getLayer(source)->imageSize(), getLayer(source)->blend.mode});
        if (top < 0) return false;
        // A failed copy takes the new layer out again, so no empty layer stays on top.
        if (!copyLayerInto(source, top)) {
            deleteLayerRaw(top);
            return false;
        }
        layers().setCurrent(top);
        return true;
    });
}

bool TPaper::fillLayerColorRaw(int index, uint32_t color) {
    CLayerData* layer = getLayer(index);
    if (!layer) return false;
    return changeUnrecorded(*this, eUndoKind::Pixels, [&](CCommand&) {
        layer->renderThumbnail();
        // Alpha is kept only if the engine is modern and the current stroke asks for it. In other
        // cases the layer becomes opaque, whatever alpha the given colour has.
        if (isModernEngine() && getStroke().keepAlpha()) return layer->image.setColorKeepAlpha(color);
        layer->image.fillAll(withAlpha(color, 255));
        return true;
    });
}

bool TPaper::reframeLayer(int index, SPoint position) {
    CLayerData* layer = getLayer(index);
    if (!layer) return false;
    return changeUnrecorded(*this, eUndoKind::Pixels, [&](CCommand&) {
        // The moved image is complete before replaceImage touches the layer, since it is read from
        // the layer's present image and offset.
        replaceImage(*layer, makeMovedImage(*this, *layer, canvasSize(), position));
        return true;
    });
}

bool TPaper::resizeCanvasAnchorRaw(SSize size, int anchor) {
    return rebuildCanvas(*this, eUndoKind::ResizeCanvasAnchored, size, [&](const CLayerData& layer) {
        return makeMovedImage(*this, layer, size, anchorOffset(anchor, canvasSize(), size));
    });
}

bool TPaper::resampleLayersRaw(SSize size) {
    return rebuildCanvas(*this, eUndoKind::Resample, size, [&](const CLayerData& layer) {
        CBlockVMTC image = makeClearedImage(*this, layer, size);
        // Scales the layer's whole image and ignores its offset, which fits because these layers
        // are as large as the canvas. The cleared image supplies the target size.
        needMemory(layer.image.resampleTo(image));
        return image;
    });
}

} // namespace pictarelle
