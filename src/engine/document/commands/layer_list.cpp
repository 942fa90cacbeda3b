// The commands that insert, delete, duplicate and move single layers.
#include "engine/document/commands/layer_support.h"
#include "engine/events/packets/layers.h"

namespace pictarelle {
namespace {

// `finish(command, layer)` records the event and completes the new layer, which has its default name by then.
template <class Finish> bool insertNewLayer(TPaper& paper, int index, const SNewLayer& layer, Finish&& finish) {
    // Only a negative index is refused here. The layer's real place is what insertLayerAt returns,
    // and everything after it uses that number and not `index`.
    if (!paper.canAddLayer() || index < 0 || !isKnownBlendMode(layer.mode)) return false;
    // A layer's image must cover the whole canvas, so a size smaller in either direction is
    // refused.
    if (!isImageSize(layer.size) || !sizeCovers(layer.size, paper.canvasSize())) return false;

    const SCommandOptions options{.kind = eUndoKind::InsertLayer, .noMemoryText = kListNoMemoryWarning};
    const bool done = paper.runCommand(options, [&](CCommand& command) {
        const int inserted = paper.insertLayerAt(index, layer);
        needMemory(inserted >= 0);
        CLayerData& added = *paper.getLayer(inserted);
        // Directly above a group's head, the layer joins the group.
        const CLayerData* above = paper.getLayer(inserted + 1);
        // With a head of depth 0 at place 3 and its child of depth 1 above it, a layer inserted at
        // 4 with depth 0 gets depth 1. At place 0 there is no layer below that could be the head,
        // so the depth stays.
        if (inserted > 0 && above && added.depth() < above->depth()) added.setDepth(above->depth());
        paper.layers().autoName(inserted);
        paper.layers().setCurrent(inserted);
        finish(command, added);
        return true;
    });
    if (!done) return false;
    // This runs after the command and not in its body, as in changeLayers, but then only the new
    // layer's area is updated and not the whole picture.
    reloadCurrentLayer(paper);
    paper.updateLayerArea(paper.getCurLayerIndex());
    return true;
}

} // namespace

bool TPaper::insertLayer(int index, const SNewLayer& layer) {
    return insertNewLayer(*this, index, layer, [&](CCommand& command, CLayerData& added) {
        // The packet names the place the layer really got.
        command.record(SInsertLayerPacket{added.index, layer.size, layer.mode, layer.opacity, layer.visible});
        // Without the modern engine a new layer starts fully opaque.
        if (!isModernEngine()) added.setAlpha(255);
    });
}

bool TPaper::insertLayerEx(int index, const SNewLayer& layer, uint32_t color, const std::string& name) {
    return insertNewLayer(*this, index, layer, [&](CCommand& command, CLayerData& added) {
        command.record(
            SInsertLayerExPacket{added.index, layer.size, layer.mode, layer.opacity, layer.visible, color, name});
        // An empty name keeps the default one that autoName gave.
        if (!name.empty()) added.name = name;
        added.image.fillAll(color);
    });
}

bool TPaper::newLayerAbove(eBlendMode mode) {
    // Opacity and visibility are left to the defaults of SNewLayer.
    return insertLayer(getCurLayerIndex() + 1, {canvasSize(), mode});
}

bool TPaper::deleteLayer(int index) {
    // The last remaining layer cannot be deleted.
    if (!isLayerIndex(index) || !hasSeveralLayers()) return false;
    return changeLayers(*this, {eUndoKind::DeleteLayer, index}, [&](CCommand& command) {
        command.record(SDeleteLayerPacket{index});
        command.keep(layers().extractAt(index));
        return true;
    });
}

bool TPaper::deleteLayerOrGroup(int index) {
    // For a group only the head goes; its descendants stay and move up one level.
    return getGroupSize(index) > 1 ? deleteGroupHead(index) : deleteLayer(index);
}

bool TPaper::duplicateLayer(int index) {
    if (!isLayerIndex(index) || !canAddLayer()) return false;
    // Undo makes current again the layer that was, which need not be the source.
    const SCommandOptions options{.kind = eUndoKind::DuplicateLayer, .noMemoryText = kListNoMemoryWarning};
    return changeLayers(*this, options, [&](CCommand& command) {
        auto copy = std::make_unique<CLayerData>();
        // The copy is complete before the event is recorded or the list touched, so running out of
        // memory here leaves the list as it was.
        needMemory(copy->assignFrom(*getLayer(index)));
        command.record(SDuplicateLayerPacket{index});
        // The copy goes directly above its source and becomes the current layer.
        needMemory(layers().insertExisting(index + 1, std::move(copy)) >= 0);
        layers().setCurrent(index + 1);
        return true;
    });
}

bool TPaper::moveLayer(int from, int to) {
    // A target beyond either end is pulled to that end: of five layers, 9 becomes 4. Moving the
    // top layer further up therefore ends below as a move to its own place.
    to = clampInt(to, 0, getLastLayerIndex());
    if (!isLayerIndex(from) || from == to || !canAddLayer()) return false;
    return changeLayers(*this, {eUndoKind::MoveLayer, from}, [&](CCommand& command) {
        command.record(SMoveLayerPacket{from, to});
        layers().setCurrent(layers().moveLayer(from, to));
        return true;
    });
}

} // namespace pictarelle
