// The commands that make one layer of several: of the visible ones, of a layer and the one below, and of a group.
#include "engine/document/commands/layer_support.h"
#include "engine/events/packets/layers.h"
#include "engine/events/packets/paper.h"

namespace pictarelle {
namespace {

// A normal layer that shows what the visible layers among `count` from `first` show together, under the name of the
// first. `opacities` has seen the layers below them. Without a kind, the layers are laid on an opaque ground.
std::unique_ptr<CLayerData> makeMergedLayer(const TPaper& paper, int first, int count, COpacityTable opacities,
                                            std::optional<SMergeKind> kind) {
    const CLayerData& lowest = *paper.getLayer(first);
    auto merged = makeLayerOver(paper, paper.getRunBounds(first, count, true).box);
    merged->name = lowest.name;
    needMemory(merged->image.fillNeutral(lowest.blend.mode));

    for (int index = first; index < first + count; ++index) {
        const CLayerData& layer = *paper.getLayer(index);
        SLayerBlend blend = layer.blend;
        blend.opacity = opacities.getEffectiveOpacity(layer);
        if (blend.opacity == 0) continue;
        const SPoint at = merged->offset - layer.offset;
        needMemory(kind ? mergeWithModes(merged->image, merged->blend, at, layer.image, layer.imageRect(), blend, *kind)
                        : mergeLayerFrom(merged->image, at, layer.image, layer.imageRect(), blend));
    }
    if (!kind) needMemory(merged->setAlpha(255));
    return merged;
}

// Ends a merge of a layer into the one below.
void dropUpperLayer(TPaper& paper, CCommand& command, int index) {
    command.keep(paper.layers().extractAt(index));
    paper.layers().setCurrent(index - 1);
}

template <class Packet> bool mergeIntoLower(TPaper& paper, const Packet& event, const SLayerMerge& merge) {
    // Undo makes the lower layer current, which has the result's id.
    const SCommandOptions options{.kind = eUndoKind::MergeDown, .layer = event.layer - 1, .busy = true};
    return changeLayers(paper, options, [&](CCommand& command) {
        auto formerLower = paper.layers().mergeLayers(event.layer - 1, event.layer, merge);
        if (!formerLower) return false;
        command.record(event);
        command.keep(std::move(formerLower));
        dropUpperLayer(paper, command, event.layer);
        return true;
    });
}

// The segment drawer's layers all have the size of the canvas, and its pictures record nothing.
bool mergeDownOldest(TPaper& paper, int index) {
    const CUnrecorded unrecorded(paper);
    return changeLayers(paper, {.kind = eUndoKind::MergeDown, .busy = true}, [&](CCommand& command) {
        const CLayerData& upper = *paper.getLayer(index);
        CLayerData& lower = *paper.getLayer(index - 1);
        lower.renderThumbnail();
        needMemory(mergeLayerBlocksAt(lower.image, {}, upper.image, upper.blend));
        dropUpperLayer(paper, command, index);
        return true;
    });
}

} // namespace

bool TPaper::canMergeVisible(bool keepAlpha, uint32_t flags) const {
    if (getVisibleLayerCount() < 2 || !getLayer(0)->visible) return false;
    if (keepAlpha) return true;
    const eBlendMode mode = getLayer(0)->blend.mode;
    if (flags != 0) return mode == eBlendMode::Multiply || mode == eBlendMode::Normal;
    return mode != eBlendMode::Add && mode != eBlendMode::Subtract;
}

bool TPaper::mergeVisibleLayers(bool keepAlpha, uint32_t flags) {
    const std::optional<SMergeKind> kind = keepAlpha ? SMergeKind::fromStored(flags) : std::nullopt;
    if (!canMergeVisible(keepAlpha, flags) || (keepAlpha && !kind)) return false;
    const SCommandOptions options{.kind = eUndoKind::MergeVisible,
                                  .busy = true,
                                  .noMemoryText = kListNoMemoryWarning,
                                  .exceptionText = "一些例外的发生所以不能正常的执行程序！"};
    return changeLayers(*this, options, [&](CCommand& command) {
        auto merged = makeMergedLayer(*this, 0, getLayerCount(), {}, kind);
        command.record(SMergeVisiblePacket{getCurLayerIndex(), keepAlpha, flags, 0});
        for (int index = getLastLayerIndex(); index > 0; --index)
            if (getLayer(index)->visible) command.keep(layers().extractAt(index));
        command.keep(layers().replaceAt(0, std::move(merged)));
        layers().setCurrent(0);
        return true;
    });
}

bool TPaper::canMergeDown(int index) const {
    return isModernEngine() ? layers().canMergeDown(index) : inRange(index, 1, getLastLayerIndex());
}

bool TPaper::mergeDown(int index) {
    if (!canMergeDown(index)) return false;
    return isModernEngine() ? mergeIntoLower(*this, SMergeDownPacket{index}, {}) : mergeDownOldest(*this, index);
}

bool TPaper::mergeDownEx(int index, uint32_t option) {
    const std::optional<SLayerMerge> merge = SLayerMerge::fromStored(option);
    return merge && canMergeDown(index) && mergeIntoLower(*this, SMergeDownExPacket{index, option}, *merge);
}

bool TPaper::canMergeGroup(int index) const {
    return getGroupSize(index) > 1 && getLayer(index)->visible && getLayer(index)->blend.mode == eBlendMode::Normal;
}

bool TPaper::mergeGroup(int index, int count) {
    if (count < 2 || !isGroup(*this, index, count)) return false;
    return changeLayers(*this, {eUndoKind::MergeGroup, index}, [&](CCommand& command) {
        const int depth = getLayer(index)->depth();
        COpacityTable opacities;
        for (int below = 0; below < index; ++below) opacities.getEffectiveOpacity(*getLayer(below));
        // The merged layer stays under the group's parents, so their opacity must not go into its pixels as well.
        opacities.makeOpaqueUpTo(depth);
        auto merged = makeMergedLayer(*this, index, count, opacities, kMergeOverTransparency);
        merged->setDepth(depth);

        command.record(SMergeGroupPacket{index, count, depth, getLayerCount()});
        for (int member = 1; member < count; ++member) command.keep(layers().extractAt(index + 1));
        command.keep(layers().replaceAt(index, std::move(merged)));
        layers().setCurrent(index);
        return true;
    });
}

} // namespace pictarelle
