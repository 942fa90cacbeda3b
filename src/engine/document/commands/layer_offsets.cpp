// The commands that move a layer, or a group, over the canvas. A layer's image always covers the canvas, so where a
// move would uncover some of it, the layer gives way to a copy with a larger image.
#include "engine/document/commands/layer_support.h"
#include "engine/document/layers/layer_geometry.h"
#include "engine/events/packets/layers.h"

#include <vector>

namespace pictarelle {
namespace {

// Every move ends in moveLayers, which shifts a layer by its offset where the image still covers
// the canvas and otherwise swaps in a larger copy. The public methods choose the event and undo
// kind: a group goes to the group commands, a single layer that must grow to the growing ones, and
// the rest is a plain shift. The variants with a mask fall back to those without when no usable
// mask is found. offsetNeedsGrowth decides growth for each axis on its own.
SGrowthAxes offsetNeedsGrowth(const CLayerData& layer, SPoint vector) {
    // The image's corner on the canvas is minus its offset. On a canvas 100 wide, an image 100
    // wide with offset 0 moved by 10 has its left edge at 10 and uncovers a strip, so x must grow.
    // An image 140 wide with offset 20 spans -10 to 130 after the same move and need not.
    const SEdges moved = edgesFromPointSize(vector - layer.offset, layer.imageSize());
    return {.x = moved.left > 0 || moved.right<layer.canvasSize.width, .y = moved.top> 0 ||
                 moved.bottom < layer.canvasSize.height};
}

// One axis of the copy.
struct SShiftedAxis {
    // Length of the new image along this axis.
    int length;
    // Where the old picture starts within the new image.
    int position;
    // Offset of the new layer, so its image starts at minus this on the canvas.
    int offset;
};

// For length 100 and offset 0, growing by a step of 10 gives length 110, position 10, offset 0:
// the room is added in front. A step of -10 gives length 110, position 0, offset 10: it is added
// behind. In both cases the old picture moves by the step. The sums are made in 64 bits and
// saturated, so extreme vectors do not overflow.
SShiftedAxis shiftAxis(int64_t length, int64_t offset, int64_t step, bool grows) {
    if (!grows) return {saturateToInt(length), 0, saturateToInt(offset - step)};
    if (step < 0) return {saturateToInt(length - step), 0, saturateToInt(offset - step)};
    return {saturateToInt(length + step), saturateToInt(step), saturateToInt(offset)};
}

// Null without memory, for too large an image, and when the axes leave some of the canvas uncovered.
std::unique_ptr<CLayerData> makeGrownLayer(CLayerData& layer, SPoint vector, SGrowthAxes axes, eLayerCopy copy) {
    const SGrowthAxes needed = offsetNeedsGrowth(layer, vector);
    // The axes may come from the caller, and they may grow more than is needed but not less.
    if ((needed.x && !axes.x) || (needed.y && !axes.y)) return nullptr;
    const SShiftedAxis across = shiftAxis(layer.image.width(), layer.offset.x, vector.x, axes.x);
    const SShiftedAxis down = shiftAxis(layer.image.height(), layer.offset.y, vector.y, axes.y);
    return makeShiftedLayer(layer, {.imageSize = {across.length, down.length},
                                    .position = {across.position, down.position},
                                    .offset = {across.offset, down.offset},
                                    .copy = copy,
                                    .fitToCanvas = copy == eLayerCopy::Attributes});
}

// What sets one kind of move apart from another, while moveLayers does the common work. `count`
// layers are taken upwards from the one in the event.
struct SMove {
    eUndoKind kind;
    int count = 1;
    CMaskData* mask = nullptr;            // Moves along.
    std::optional<SGrowthAxes> axes = {}; // Unless given, each layer grows as it must.
    eLayerCopy copy = eLayerCopy::Attributes;
};

// The event names the first layer and the vector. All copies are made before anything moves.
template <class Packet> bool moveLayers(TPaper& paper, const Packet& event, const SMove& move) {
    const bool busy = undoKindInfo(move.kind).category == eUndoCategory::Structure;
    return changeLayers(paper, {.kind = move.kind, .layer = event.layer, .busy = busy}, [&](CCommand& command) {
        // A slot left null marks a member that is moved in place.
        std::vector<std::unique_ptr<CLayerData>> copies(move.count);
        for (int member = 0; member < move.count; ++member) {
            CLayerData& layer = *paper.getLayer(event.layer + member);
            const SGrowthAxes axes = move.axes.value_or(offsetNeedsGrowth(layer, event.vector));
            // Axes given by the caller always lead to a copy, even if neither is set.
            if (!move.axes && !axes.any()) continue;
            copies[member] = makeGrownLayer(layer, event.vector, axes, move.copy);
            // Nothing has been recorded or moved yet, so a group is never left half shifted when
            // one member cannot grow.
            if (!copies[member]) return false;
        }

        command.record(event);
        // Replacing a layer leaves the number of layers unchanged, so the indexes of the members
        // after it stay good.
        for (int member = 0; member < move.count; ++member) {
            if (copies[member])
                command.keep(paper.layers().replaceAt(event.layer + member, std::move(copies[member])));
            else
                paper.getLayer(event.layer + member)->moveBy(event.vector);
        }
        // The mask moves within the same command as the layers.
        if (move.mask) {
            move.mask->moveBy(event.vector);
            paper.refitMasks();
        }
        return true;
    });
}

// Null unless there is such a mask and it has an image.
CMaskData* findSelection(TPaper& paper, int mask) {
    CMaskData* found = paper.getMask(paper.masks().resolve(mask));
    return found && found->isAllocated() ? found : nullptr;
}

} // namespace

bool TPaper::offsetLayer(int index, SPoint vector) {
    if (!isLayerIndex(index) || vector == SPoint{}) return false;
    // The group is looked for first, because the growth test below sees only the one layer;
    // members of a group are tested one by one in moveLayers.
    if (const int count = getGroupSize(index); count > 1) return offsetLayerGroup(index, count, vector);
    if (const SGrowthAxes axes = offsetNeedsGrowth(*getLayer(index), vector); axes.any())
        return offsetLayerGrow(index, vector, axes, eLayerCopy::Attributes);
    return moveLayers(*this, SOffsetLayerPacket{index, vector}, {.kind = eUndoKind::Offset});
}

bool TPaper::offsetLayerAndMask(int index, SPoint vector, int mask) {
    CMaskData* selection = findSelection(*this, mask);
    if (!selection) return offsetLayer(index, vector);
    if (!isLayerIndex(index) || vector == SPoint{}) return false;
    if (const int count = getGroupSize(index); count > 1) return offsetLayerGroupAndMask(index, count, vector, mask);
    // The same order of choices as in offsetLayer, but the index and vector are checked only after
    // the mask, since the fallback checks them itself.
    if (const SGrowthAxes axes = offsetNeedsGrowth(*getLayer(index), vector); axes.any())
        return offsetLayerAndMaskGrow(index, vector, axes, mask);
    return moveLayers(*this, SOffsetLayerAndMaskPacket{index, selection->index, vector},
                      {.kind = eUndoKind::OffsetWithMask, .mask = selection});
}

// The axes are the caller's, so a zero vector is not refused here, unlike in offsetLayer.
bool TPaper::offsetLayerGrow(int index, SPoint vector, SGrowthAxes axes, eLayerCopy copy) {
    if (!isLayerIndex(index)) return false;
    return moveLayers(*this, SOffsetLayerGrowPacket{index, vector, axes.x, axes.y, copy == eLayerCopy::Attributes},
                      {.kind = eUndoKind::OffsetGrow, .axes = axes, .copy = copy});
}

bool TPaper::offsetLayerAndMaskGrow(int index, SPoint vector, SGrowthAxes axes, int mask) {
    CMaskData* selection = findSelection(*this, mask);
    if (!selection) return offsetLayerGrow(index, vector, axes, eLayerCopy::Attributes);
    if (!isLayerIndex(index)) return false;
    return moveLayers(*this, SOffsetLayerAndMaskGrowPacket{index, selection->index, vector, axes.x, axes.y},
                      {.kind = eUndoKind::OffsetGrowWithMask, .mask = selection, .axes = axes});
}

bool TPaper::offsetLayerGroup(int index, int count, SPoint vector) {
    // `count` must match the group's present size, so a stale or partial run is refused.
    if (!isGroup(*this, index, count)) return false;
    const SOffsetGroupPacket event{.layer = index, .vector = vector, .groupSize = count, .listCount = getLayerCount()};
    // No axes are given, so some members may be replaced by larger copies while others just shift.
    return moveLayers(*this, event, {.kind = eUndoKind::OffsetGroup, .count = count});
}

bool TPaper::offsetLayerGroupAndMask(int index, int count, SPoint vector, int mask) {
    CMaskData* selection = findSelection(*this, mask);
    if (!selection) return offsetLayerGroup(index, count, vector);
    if (!isGroup(*this, index, count)) return false;
    const SOffsetGroupPacket event{
        eOffsetGroupOp::GroupAndMask, index, selection->index, vector, count, getMaskCount()};
    return moveLayers(*this, event, {.kind = eUndoKind::OffsetGroupWithMask, .count = count, .mask = selection});
}

} // namespace pictarelle
