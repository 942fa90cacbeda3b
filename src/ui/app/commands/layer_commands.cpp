/*
 * Binds the layer actions to methods of TPaper, in five groups: the list of layers, their pixels,
 * merging, visibility and grouping. Through bindEdit a condition and a command both receive the
 * paper and the layer number, so a TPaper method can be named directly where its parameters fit.
 * The conditions mostly ask whether the command would change anything or is possible at all. Small
 * helpers bind pairs of actions that differ by a flag.
 */
#include "engine/core/blend/merge.h"
#include "engine/document/paper.h"
#include "ui/app/commands/commands.h"

namespace pictarelle {
namespace {

// The merge flags that lay the layers on the paper, so that the result is opaque.
constexpr uint32_t kStoredMergeOnPaper = 1;

// Serves as the on or off state of actProtectLayerMask. It is asked without a picture too, hence
// the test of the paper.
bool isAlphaLocked(const SActionState& now) {
    return now.paper && now.paper->getCurLayer()->lockAlpha;
}

void bindList(CActionList& actions) {
    using enum eBlendMode;
    // The first entry is spelt out as a std::pair so that the element type of the list can be
    // deduced; the others convert to it.
    for (const auto& [name, mode] :
         {std::pair("actCreateLayerStd", Normal), {"actCreateLayerMul", Multiply}, {"actCreateLayerAdd", Add}})
        actions.bindEdit(
            name, [](TPaper& paper, int) { return paper.canAddLayer(); },
            [newMode = mode](TPaper& paper, int) { paper.newLayerAbove(newMode); });
    // The last remaining layer cannot be deleted, as the action needs several.
    actions.bindEdit(
        "actDeleteCurLayer", [](TPaper& paper, int) { return paper.hasSeveralLayers(); }, &TPaper::deleteLayerOrGroup);
    actions.bindEdit("actLayerDuplicate", &TPaper::duplicateLayer);
}

void bindPixels(CActionList& actions) {
    actions.bind(
        "actProtectLayerMask", &SActionState::edit,
        [](auto& now) { now.paper->setLayerLockAlpha(now.layer, std::nullopt); }, isAlphaLocked);
    actions.bindEdit("actLayerMaskNega", &TPaper::invertLayerAlpha);
    actions.bindEdit("actLayerMaskFill", [](TPaper& paper, int layer) { paper.setLayerAlpha(layer, 255); });
    actions.bindEdit("actLayerMaskClear", [](TPaper& paper, int layer) { paper.setLayerAlpha(layer, 0); });
    actions.bindEdit("actLayerRot90", [](TPaper& paper, int layer) { paper.rotateLayer90(layer, eTurn::Clockwise); });
    actions.bindEdit("actLayerRot270",
                     [](TPaper& paper, int layer) { paper.rotateLayer90(layer, eTurn::CounterClockwise); });
    // Offered only for a layer that reaches beyond the canvas, since cropping has nothing to
    // remove from another.
    actions.bindEdit(
        "actLayerCutOutside", [](TPaper& paper, int layer) { return paper.getLayer(layer)->isLargerThanCanvas(); },
        &TPaper::cropLayerToCanvas);
}

// The condition and the command get the same two values, so the test is about the very merge that
// will run. They are captured by value because the lambdas outlive this call.
void bindMergeVisible(CActionList& actions, std::string_view name, bool keepAlpha, uint32_t flags) {
    actions.bindEdit(
        name, [=](TPaper& paper, int) { return paper.canMergeVisible(keepAlpha, flags); },
        [=](TPaper& paper, int) { paper.mergeVisibleLayers(keepAlpha, flags); });
}

void bindMerges(CActionList& actions) {
    actions.bindEdit("actLayerBindBelow", &TPaper::canMergeDown,
                     [](TPaper& paper, int layer) { paper.mergeDownEx(layer, kStoredMergeOverTransparency); });
    // The first merge gives up transparency and lies on the paper, the second keeps alpha.
    bindMergeVisible(actions, "actLayerBindAll", false, kStoredMergeOnPaper);
    bindMergeVisible(actions, "actLayerBindAllTP", true, kStoredMergeOverTransparency);
}

void bindVisibility(CActionList& actions) {
    // With 3 of 5 layers visible both this action and actLayerHideAll are offered; with 5 of 5
    // only hiding is, with 0 of 5 only showing.
    actions.bindEdit(
        "actLayerVisAll", [](TPaper& paper, int) { return paper.getVisibleLayerCount() < paper.getLayerCount(); },
        [](TPaper& paper, int layer) { paper.setAllLayersVisible(layer, true); });
    actions.bindEdit(
        "actLayerHideAll", [](TPaper& paper, int) { return paper.getVisibleLayerCount() > 0; },
        [](TPaper& paper, int layer) { paper.setAllLayersVisible(layer, false); });
    // Refused in one case, when the given layer is the single visible one. If another layer is the
    // single visible one, the count is 1 but the given layer is hidden, so the action is offered.
    actions.bindEdit(
        "actLayerVisOnly",
        [](TPaper& paper, int layer) { return paper.getVisibleLayerCount() > 1 || !paper.getLayer(layer)->visible; },
        &TPaper::soloLayer);
    actions.bindEdit("actLayerVisFlip", &TPaper::invertLayersVisible);
}

// The direction is handed to the test and to the change alike, so a layer can be free to move in
// while it is barred from moving out.
void bindDepthChange(CActionList& actions, std::string_view name, bool deeper) {
    actions.bindEdit(
        name, [=](TPaper& paper, int layer) { return paper.canChangeDepth(layer, deeper); },
        [=](TPaper& paper, int layer) { paper.changeLayerDepth(layer, deeper); });
}

void bindGroups(CActionList& actions) {
    bindDepthChange(actions, "actLayerGroupIn", true);
    bindDepthChange(actions, "actLayerGroupOut", false);
    // The group size is read when the action runs, not when it is bound, so it fits the group as
    // it then stands. Deleting a group does the same.
    actions.bindEdit("actLayerGroupBind", &TPaper::canMergeGroup,
                     [](TPaper& paper, int layer) { paper.mergeGroup(layer, paper.getGroupSize(layer)); });
    actions.bindEdit("actLayerGroupDel", &TPaper::canDeleteGroup,
                     [](TPaper& paper, int layer) { paper.deleteLayerGroup(layer, paper.getGroupSize(layer)); });
}

} // namespace

// The main form goes unused, since these commands need nothing beyond the paper and the layer.
void bindLayerCommands(CActionList& actions, TMainForm&) {
    bindList(actions);
    bindPixels(actions);
    bindMerges(actions);
    bindVisibility(actions);
    bindGroups(actions);
}

} // namespace pictarelle
