/*
 * Turns a picture, a layer or a selected part into a clip, and a clip back into a layer or a new
 * document. Clips own their pixels, so they stay valid when the picture changes. A clip made from
 * a layer also carries its name and attributes, which both ways of pasting hand on; a merged clip
 * has none.
 */
#include "engine/workspace/documents/clipping.h"

#include "engine/document/commands/pasted_image.h"
#include "engine/document/paper.h"
#include "engine/document/user_prompts.h"
#include "engine/workspace/documents/document.h"
#include "engine/workspace/documents/document_list.h"
#include "engine/workspace/documents/flat_picture.h"
#include "engine/workspace/documents/opening.h"
#include "engine/workspace/workspace.h"
#include "engine/workspace/workspace_prompts.h"

namespace pictarelle {
namespace {

// The bounds of what is selected within an area of the canvas.
std::optional<SRect> selectedPart(const CMaskData& mask, SEdges area) {
    const std::optional<SEdges> selected = mask.getContentBounds();
    return selected && intersectEdges(area, *selected) ? std::optional(edgesToRect(area)) : std::nullopt;
}

std::optional<SClipImage> clipOfLayer(const CLayerData& layer) {
    auto pixels = std::make_shared<TMTC>(layer.imageSize());
    // A failed drawing yields no clip at all, rather than one with part of the pixels.
    if (!layer.image.drawAllTo(*pixels)) return std::nullopt;
    SLayerRecord record = describeLayer(layer);
    record.flags |= SLayerRecord::kFromClipboard;
    return SClipImage{.pixels = std::move(pixels), .layer = SLayerHead{record, layer.name}};
}

} // namespace

std::optional<SClipImage> copyMerged(CDocument& document) {
    TPaper& paper = document.paper();
    const CBusyCursor busy(paper.prompts());
    auto pixels = std::make_shared<TMTC>(CFlatPicture(paper).image());
    if (!pixels->isValid()) return std::nullopt;
    // Without a selection the picture is opaque throughout, and the clip needs no box.
    if (!document.hasActiveSelection()) {
        pixels->setAlpha(255);
        return SClipImage{std::move(pixels), eAlpha::Drop};
    }

    // hasActiveSelection() has just vouched for the current mask; do not dereference it without
    // that check.
    const CMaskData& mask = *paper.getCurMask();
    const std::optional<SRect> box = selectedPart(mask, edgesFromSize(paper.canvasSize()));
    // Alpha starts at 0 everywhere and becomes 255 inside the box, then the mask scales it. For a
    // selection of 20 by 20 pixels on a canvas of 100 by 80, only those 400 pixels can end up
    // visible.
    pixels->setAlpha(0);
    pixels->setAlphaRect(box.value_or(paper.canvasRect()), 255);
    // Without a box, a false from multiplyAlpha does not count as failure, and the clip is
    // returned without a clip box.
    if (!mask.multiplyAlpha(*pixels) && box) return std::nullopt;
    return SClipImage{.pixels = std::move(pixels), .clipBox = box};
}

std::optional<SClipImage> copyLayer(CDocument& document, int layer) {
    // copySelection makes its own check for a missing layer.
    if (document.hasActiveSelection()) return copySelection(document, layer);
    const CLayerData* source = document.paper().getLayer(layer);
    const CBusyCursor busy(document.paper().prompts());
    return source ? clipOfLayer(*source) : std::nullopt;
}

std::optional<SClipImage> copySelection(CDocument& document, int layer) {
    const TPaper& paper = document.paper();
    const CLayerData* source = paper.getLayer(layer);
    if (!source || !document.hasActiveSelection()) return std::nullopt;
    const CBusyCursor busy(paper.prompts());
    // The part is a separate layer, so the source keeps its pixels. It dies on return, after
    // clipOfLayer has drawn it into the clip's own bitmap.
    const std::unique_ptr<CLayerData> part = copyLayerThroughMask(*source, *paper.getCurMask());
    std::optional<SClipImage> clip = part ? clipOfLayer(*part) : std::nullopt;
    // Measured against the source layer's bounds, not the canvas as in copyMerged. A selection
    // that misses the layer leaves the box empty, which alone does not void the clip.
    if (clip) clip->clipBox = selectedPart(*paper.getCurMask(), source->getBoundsOnCanvas());
    return clip;
}

bool pasteAsLayer(CDocument& document, const SClipImage& clip) {
    // The clip must have pixels, as they are dereferenced unchecked.
    const SPastedImage image =
        clip.layer ? SPastedImage{*clip.pixels, clip.layer->name, clip.layer->record} : SPastedImage{*clip.pixels};
    // A small image can ask for a layer as large as its offset and the canvas together.
    if (!isPastableSize(edgesSize(pastedLayerBounds(image, document.paper().canvasSize())))) {
        // Refused before the picture is touched, so nothing has to be undone.
        document.workspace().prompts().showWarning(kClipTooLargeWarning);
        return false;
    }
    return document.paper().pasteAsLayer(image);
}

// The canvas is the whole image and a layer is never smaller than the canvas, so the clip box has no say here.
CDocument* pasteAsNewPicture(CWorkspace& workspace, const SClipImage& clip) {
    SImageOrigin origin{.caption = workspace.documents().untitledName("PASTE")};
    if (clip.layer) {
        origin.attributes = clip.layer->record;
        origin.layerName = clip.layer->name;
    }
    return newFromImage(workspace, *clip.pixels, origin);
}

} // namespace pictarelle
