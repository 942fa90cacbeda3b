// The commands that change the layer tree: depths, and moving or deleting a layer with its descendants.
#include "engine/document/commands/layer_support.h"
#include "engine/events/packets/layers.h"

namespace pictarelle {

// Each change first checks the layers it is given, then works on the list inside a command body
// that records an event packet. Depth changes run through runCommand and redraw only the layer's
// area. Moves and deletions run through changeLayers, which also reloads the current layer and
// updates the whole picture. Deleted layers are not dropped but handed to the command with keep.
bool TPaper::canChangeDepth(int index, bool deeper) const {
    return deeper ? layers().canIndent(index) : layers().canOutdent(index);
}

bool TPaper::changeLayerDepth(int index, bool deeper) {
    if (!canChangeDepth(index, deeper)) return false;
    return runCommand({eUndoKind::ChangeDepth, index}, [&](CCommand& command) {
        // The packet carries the depths from both sides of the change, so the old ones must be
        // collected before indentGroup overwrites them.
        const Bytes before = layers().collectDepths();
        layers().indentGroup(index, deeper);
        const eLayerDepthOp op = deeper ? eLayerDepthOp::Deeper : eLayerDepthOp::Shallower;
        command.record(SLayerDepthPacket{op, index, before, layers().collectDepths()});
        updateLayerArea(index);
        return true;
    });
}

bool TPaper::moveLayerGroup(int index, int to, int count) {
    if (!layers().canMoveGroup(index, to, count)) return false;
    return changeLayers(*this, {eUndoKind::MoveGroup, index}, [&](CCommand& command) {
        command.record(SMoveGroupPacket{index, to, count});
        layers().setCurrent(layers().moveGroup(index, to, count));
        return true;
    });
}

bool TPaper::deleteGroupHead(int index) {
    const int children = layers().childCount(index);
    if (children <= 0) return deleteLayer(index);
    return changeLayers(*this, {eUndoKind::DeleteGroupHead, index}, [&](CCommand& command) {
        command.record(SDeleteGroupHeadPacket{index});
        // The children are raised while the head still holds its place. With the head at 2 and
        // three children, layers 3 to 5 lose one level, and only then is 2 taken out; after the
        // removal they would start at 2.
        layers().shiftDepths(index + 1, children, -1);
        command.keep(layers().extractAt(index));
        return true;
    });
}

bool TPaper::canDeleteGroup(int index) const {
    // A group has at least two layers, and one layer must remain outside it: of five layers, a
    // group of 2 to 4 may go.
    return inRange(getGroupSize(index), 2, getLayerCount() - 1);
}

bool TPaper::deleteLayerGroup(int index, int count) {
    if (!canDeleteGroup(index) || !isGroup(*this, index, count)) return false;
    return changeLayers(*this, {eUndoKind::DeleteGroup, index}, [&](CCommand& command) {
        command.record(SDeleteGroupPacket{index, count});
        // Each removal brings the next member down to `index`, so the same place is emptied
        // `count` times.
        for (int member = 0; member < count; ++member) command.keep(layers().extractAt(index));
        // The layer below the group becomes current, or layer 0 when the group lay at the bottom.
        layers().setCurrent(std::max(index - 1, 0));
        return true;
    });
}

} // namespace pictarelle
