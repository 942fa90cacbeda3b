// The commands that put a turned, scaled or cropped copy in a layer's place.
#include "engine/document/commands/layer_support.h"
#include "engine/document/layers/layer_geometry.h"
#include "engine/events/packets/layers.h"

namespace pictarelle {
namespace {

// `build(layer)` gives the copy, or null.
template <class Packet, class Build> bool replaceByCopy(TPaper& paper, const Packet& event, Build&& build) {
    if (!paper.isLayerIndex(event.layer)) return false;
    const SCommandOptions options{.kind = eUndoKind::ReplaceLayer, .layer = event.layer, .busy = true};
    return changeLayers(paper, options, [&](CCommand& command) {
        // The copy is built from the layer while that is still in the list. A null copy ends the
        // command before anything is recorded or replaced.
        std::unique_ptr<CLayerData> copy = build(*paper.getLayer(event.layer));
        if (!copy) return false;
        replaceWithFittedLayer(paper.canvasSize(), copy);
        command.record(event);
        // replaceAt takes over the copy and gives back the old layer, which the command then
        // keeps.
        command.keep(paper.layers().replaceAt(event.layer, std::move(copy)));
        return true;
    });
}

} // namespace

bool TPaper::rotateLayer90(int index, eTurn turn) {
    const auto op = turn == eTurn::Clockwise ? eRotateLayer90Op::Clockwise : eRotateLayer90Op::Anticlockwise;
    return replaceByCopy(*this, SRotateLayer90Packet{op, index},
                         [&](const CLayerData& layer) { return makeRotated90Layer(canvasSize(), layer, turn); });
}

bool TPaper::rotateLayer(int index, float degrees) {
    return replaceByCopy(*this, SRotateLayerPacket{index, degrees},
                         [&](const CLayerData& layer) { return makeRotatedLayer(canvasSize(), layer, degrees); });
}

bool TPaper::scaleLayer(int index, SSize size) {
    if (!isImageSize(size)) return false;
    return replaceByCopy(*this, SScaleLayerPacket{index, size},
                         [&](const CLayerData& layer) { return makeScaledLayer(canvasSize(), layer, size); });
}

bool TPaper::cropLayerToCanvas(int index) {
    // A layer no larger than the canvas has nothing to crop, so no command is made.
    if (!isLayerIndex(index) || !getLayer(index)->isLargerThanCanvas()) return false;
    return replaceByCopy(*this, SCropLayerPacket{index}, [&](const CLayerData& layer) {
        // The offset tells where the canvas begins within the image. With an offset of (30, 0) the
        // image's corner lies at (-30, 0) on the canvas, and that is the position passed for the
        // old picture in the new image.
        auto cropped = layer.makeResized(canvasSize(), -layer.offset);
        // A null here can only mean a lack of memory, so it is thrown and not returned to
        // replaceByCopy as a plain refusal.
        needMemory(cropped != nullptr);
        cropped->copyAttributes(layer);
        return cropped;
    });
}

} // namespace pictarelle
