// The commands that change which masks a picture has, their order and their names.
#include "engine/document/command.h"
#include "engine/events/packets/masks.h"

#include <new>

namespace pictarelle {
namespace {

// Changes a picture's mask list and keeps undo, redo and the event stream in step with it. The
// list commands resolve the index they are given, build their event from it and hand both to
// changeMaskList with a callback that does the work. The callback answers with the index that is
// to be current, or with -1 to refuse, and the mask data it displaces goes to the command.
// Renaming leaves the list's order and its current mask alone, so it runs a command of its own.
struct SMaskChoice {
    int onUndo, onRedo;
};

// Undo makes current again the mask that was, and redo the one that the command chose.
SMaskChoice formerAndChosen(int former, int chosen) {
    return {former, chosen};
}

// `change` gives the index of the mask that is to be current, or -1 when the list refused. `choose` (the former
// current index, that one) gives the masks that undo and redo make current.
template <class Packet, class Change, class Choose = decltype(&formerAndChosen)>
bool changeMaskList(TPaper& paper, const SCommandOptions& frame, const Packet& event, Change&& change,
                    Choose&& choose = &formerAndChosen) {
    return paper.runCommand(frame, [&](CCommand& command) {
        // Read before the change, because an insertion, a removal or a move can leave this index
        // standing for another mask.
        const int former = paper.getCurMaskIndex();
        const int affected = change(command);
        // setCurrent has to answer with the very index it was given. setCurMask relies on this,
        // since its callback returns the index without checking it. Nothing has been recorded yet
        // when the command refuses here.
        if (affected < 0 || paper.masks().setCurrent(affected) != affected) return false;
        const SMaskChoice choice = choose(former, affected);
        command.chooseMasks(choice.onUndo, choice.onRedo);
        // The caller built the event before the change, so its indexes refer to the list as it was
        // then, which is the list that a replay starts from.
        command.record(event);
        paper.refitMasks();
        return true;
    });
}

// Turns the null that a mask operation gives on failure into the -1 that changeMaskList takes as a
// refusal. Otherwise the command becomes the owner of the replaced data.
int keepReplaced(CCommand& command, int index, std::unique_ptr<CMaskData> previous) {
    if (!previous) return -1;
    command.keep(std::move(previous));
    return index;
}

} // namespace

bool TPaper::setCurMask(int mask) {
    mask = masks().resolve(mask);
    return changeMaskList(*this, {eUndoKind::CurrentMask}, SSetCurMaskPacket{getCurLayerIndex(), mask},
                          [&](CCommand&) { return mask; });
}

bool TPaper::addMask(int position) {
    // A negative position means right after the current mask: with mask 2 current, the new one
    // goes to 3. The event then holds 3 and not the negative number.
    if (position < 0) position = getCurMaskIndex() + 1;
    return changeMaskList(*this, {eUndoKind::AddMask}, SAddMaskPacket{getCurLayerIndex(), position},
                          [&](CCommand&) { return masks().addEmptyMask(position); });
}

bool TPaper::deleteMask(int mask) {
    mask = masks().resolve(mask);
    // A picture keeps at least one mask, so the last one left cannot be deleted.
    if (getMaskCount() < 2 || !masks().isValidIndex(mask)) return false;
    return changeMaskList(*this, {eUndoKind::DeleteMask}, SDeleteMaskPacket{getCurLayerIndex(), mask},
                          [&](CCommand& command) {
                              command.keep(masks().removeMask(mask));
                              // Evaluated after the removal. Of masks 0 to 3, deleting 3 gives
                              // min(3, 2) = 2, the new last one, while deleting 1 gives 1, the
                              // mask that moved up into the gap.
                              return std::min(mask, masks().getLastIndex());
                          });
}

bool TPaper::duplicateMask(int mask) {
    mask = masks().resolve(mask);
    return changeMaskList(*this, {eUndoKind::AddMask}, SDuplicateMaskPacket{getCurLayerIndex(), mask},
                          [&](CCommand&) { return masks().duplicateMask(mask); });
}

bool TPaper::fitMaskToCanvas(int mask) {
    mask = masks().resolve(mask);
    return changeMaskList(*this, {eUndoKind::ReplaceMask}, SFitMaskPacket{getCurLayerIndex(), mask},
                          [&](CCommand& command) { return keepReplaced(command, mask, masks().cropToCanvas(mask)); });
}

bool TPaper::moveMask(int from, int to) {
    from = masks().resolve(from);
    return changeMaskList(
        *this, {eUndoKind::MoveMask}, SMoveMaskPacket{getCurLayerIndex(), from, to},
        [&](CCommand&) { return masks().moveMask(from, to); },
        [&](int, int moved) {
            // Undo selects the mask that was moved, at its old place, and not the one that was
            // current before. With mask 0 current, moving 3 to 1 gives 3 for undo and 1 for redo.
            return SMaskChoice{from, moved};
        });
}

bool TPaper::combineMasks(int source, int target, eCombineMode mode) {
    source = masks().resolve(source);
    target = masks().resolve(target);
    const SCombineMasksPacket event{getCurLayerIndex(), target, source, static_cast<int>(mode)};
    return changeMaskList(
        *this, {.kind = eUndoKind::CombineMasks, .busy = true}, event,
        [&](CCommand& command) { return keepReplaced(command, target, masks().combineMasks(source, target, mode)); },
        [&](int, int) {
            return SMaskChoice{target, source};
        });
}

bool TPaper::renameMask(int mask, const std::string& name) {
    CMaskData* renamed = getMask(masks().resolve(mask));
    if (!renamed) return false;
    return runCommand({eUndoKind::MaskName}, [&](CCommand& command) {
        command.record(SRenameMaskPacket{renamed->index, name});
        renamed->name = name;
        return true;
    });
}

bool TPaper::maskFromLayer(int layer, eMaskSource source, int after) {
    after = masks().resolve(after);
    const bool fromAlpha = source == eMaskSource::Alpha;
    // Both indexes are checked here because the callback dereferences the layer and inserts at
    // after + 1. Sources other than Alpha and Darkness are refused.
    if (!isLayerIndex(layer) || !masks().isValidIndex(after) || !(fromAlpha || source == eMaskSource::Darkness))
        return false;
    const SMaskFromLayerPacket event{layer, after, static_cast<int>(source)};
    return changeMaskList(*this, {eUndoKind::MaskFromLayer, layer, true}, event, [&](CCommand&) {
        CLayerData& original = *getLayer(layer);
        auto made = fromAlpha ? CMaskData::makeFromLayerAlpha(original) : CMaskData::makeFromLayerBrightness(original);
        if (!made) throw std::bad_alloc();
        // Set once the mask's data exists, so running out of memory leaves both flags as they
        // were. The refitMasks that ends changeMaskList then shows the new outline.
        m_state.maskActive = m_state.antsVisible = true;
        return masks().insertMask(after + 1, std::move(made));
    });
}

} // namespace pictarelle
