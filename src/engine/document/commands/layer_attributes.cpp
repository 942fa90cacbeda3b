// The commands that name layers, show and hide them, and set how they act on those below.
#include "engine/document/commands/layer_support.h"
#include "engine/events/packets/layers.h"
#include "engine/events/packets/paper.h"
#include "engine/paint/stroke/stroke.h"

namespace pictarelle {
namespace {

// Changes to one layer pass through setAttribute, which alters the layer and records a packet with
// all of its attributes, the op telling which one was meant. Changes to the visibility of several
// layers pass through setVisibilities, which records the request itself and redraws everything.
// The public methods mostly refuse bad indexes and requests that would change nothing, then hand
// one of these two a small function that does the work. Renaming runs its own command, and
// putLayerOpacity runs none at all.
SLayerAttrPacket attributesOf(const CLayerData& layer, eLayerAttrOp op) {
    return {.op = op,
            .layer = layer.index,
            .mode = layer.blend.mode,
            .opacity = layer.blend.opacity,
            .visible = layer.visible,
            .lockAlpha = layer.lockAlpha,
            .dissolve = layer.blend.dissolve,
            .dissolveDensity = layer.blend.density,
            .dissolveSeed = static_cast<uint32_t>(layer.blend.random.seed)};
}

// `change` runs before the packet is built, because attributesOf reads the new values back from
// the layer. An index without a layer gives false before a command starts.
template <class Change> bool setAttribute(TPaper& paper, int index, eUndoKind kind, eLayerAttrOp op, Change&& change) {
    CLayerData* layer = paper.getLayer(index);
    if (!layer) return false;
    return paper.runCommand({kind, index}, [&](CCommand& command) {
        change(*layer);
        command.record(attributesOf(*layer, op));
        // Kinds flagged kRedrawNothing leave the picture as it is, so their layer's area is not
        // updated.
        if (!undoKindInfo(kind).has(SUndoKindInfo::kRedrawNothing)) paper.updateLayerArea(index);
        return true;
    });
}

// `event` must have a `layer` member: it is checked here and names the layer in the command, even
// though `change` gets the whole list and may touch other layers.
template <class Packet, class Change>
bool setVisibilities(TPaper& paper, eUndoKind kind, const Packet& event, Change&& change) {
    if (!paper.isLayerIndex(event.layer)) return false;
    return paper.runCommand({kind, event.layer}, [&](CCommand& command) {
        command.record(event);
        change(paper.layers());
        paper.updateAll();
        return true;
    });
}

} // namespace

bool TPaper::renameLayer(int index, const std::string& name) {
    if (!isLayerIndex(index)) return false;
    const bool done = runCommand({eUndoKind::LayerName, index}, [&](CCommand& command) {
        command.record(SRenameLayerPacket{index, name});
        getLayer(index)->name = name;
        return true;
    });
    // Renaming also makes the layer the selected one, so the result is false as well when that
    // selection fails.
    return done && selectLayer(index);
}

bool TPaper::setLayerLockAlpha(int index, std::optional<bool> locked) {
    // The placeholder must become a real index before setAttribute looks the layer up and puts the
    // index into the command.
    if (index == kCurrentLayer) index = getCurLayerIndex();
    return setAttribute(*this, index, eUndoKind::LockAlpha, eLayerAttrOp::LockAlpha, [&](CLayerData& layer) {
        // Without a value the lock is toggled.
        layer.lockAlpha = locked.value_or(!layer.lockAlpha);
        getStroke().setKeepAlpha(layer.lockAlpha);
    });
}

bool TPaper::setLayerVisible(int index, bool visible) {
    // The index is checked first because getLayer's result is used at once. A layer already in the
    // wanted state makes no command.
    if (!isLayerIndex(index) || getLayer(index)->visible == visible) return false;
    return setAttribute(*this, index, eUndoKind::Visible, eLayerAttrOp::Visible,
                        [&](CLayerData& layer) { layer.visible = visible; });
}

bool TPaper::setGroupVisible(int first, int count, bool visible) {
    // The run is cut to what the list holds, and an empty one ends here, before getLayer(first) is
    // used.
    count = layers().clampRun(first, count);
    // The first layer stands for the whole run: if it already has the wanted state nothing
    // happens, whatever the others show; if not, all of them are set alike.
    if (count == 0 || getLayer(first)->visible == visible) return false;
    return setVisibilities(*this, eUndoKind::GroupVisible, SSetGroupVisiblePacket{first, count, visible},
                           [&](CLayerMngr& list) { list.setVisibleRun(first, count, visible); });
}

bool TPaper::setVisibleOrGroup(int index, bool visible) {
    const int count = getGroupSize(index);
    return count > 1 ? setGroupVisible(index, count, visible) : setLayerVisible(index, visible);
}

bool TPaper::setLayerOpacity(int index, uint8_t opacity) {
    // For the head of a group only the undo kind differs; the opacity is still written to that one
    // layer and not to its descendants.
    const eUndoKind kind = getGroupSize(index) > 1 ? eUndoKind::GroupOpacity : eUndoKind::Opacity;
    return setAttribute(*this, index, kind, eLayerAttrOp::Opacity,
                        [&](CLayerData& layer) { layer.blend.opacity = opacity; });
}

// Writes the opacity without a command, so there is neither an undo record nor an event. Dropping
// the flattened image keeps the old opacity from living on in it.
bool TPaper::putLayerOpacity(int index, uint8_t opacity) {
    if (!isLayerIndex(index)) return false;
    getLayer(index)->blend.opacity = opacity;
    m_flow.dropFlattened();
    return true;
}

bool TPaper::setLayerBlendMode(int index, eBlendMode mode) {
    return isKnownBlendMode(mode) && setAttribute(*this, index, eUndoKind::BlendMode, eLayerAttrOp::BlendMode,
                                                  [&](CLayerData& layer) { layer.blend.mode = mode; });
}

bool TPaper::setLayerDissolve(int index, const SDissolve& dissolve) {
    return setAttribute(*this, index, eUndoKind::Dissolve, eLayerAttrOp::Dissolve, [&](CLayerData& layer) {
        layer.blend.dissolve = dissolve.on;
        // The density is stored even when dissolve is switched off.
        layer.blend.density = dissolve.density;
        if (dissolve.seed) layer.seedDissolve(*dissolve.seed);
    });
}

bool TPaper::soloLayer(int index) {
    if (!isLayerIndex(index) || (getVisibleLayerCount() <= 1 && getCurLayer()->visible)) return false;
    return setVisibilities(*this, eUndoKind::Solo, SSoloLayerPacket{index},
                           [&](CLayerMngr& list) { list.solo(index); });
}

bool TPaper::setAllLayersVisible(int index, bool visible) {
    // With four layers, showing all is refused when four are visible already, and hiding all when
    // none is.
    if (getVisibleLayerCount() == (visible ? getLayerCount() : 0)) return false;
    return setVisibilities(*this, eUndoKind::AllVisible, SSetAllVisiblePacket{index, visible},
                           [&](CLayerMngr& list) { list.setAllVisible(visible); });
}

// `index` does not choose what is inverted, as the whole list is; it must still be valid, since it
// goes into the packet and the command.
bool TPaper::invertLayersVisible(int index) {
    return setVisibilities(*this, eUndoKind::InvertVisible, SInvertVisiblePacket{index},
                           [](CLayerMngr& list) { list.invertVisible(); });
}

} // namespace pictarelle
