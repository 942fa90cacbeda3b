/*
 * Binds the selection actions: changing the shape of the selection, keeping the list of masks,
 * turning selections into pixels or layers, and the dialogs that ask for an amount or a colour
 * range. Actions that work on an existing selection are bound with kSelection as their condition,
 * while those that can start without one go through bindEdit. Commands that take a mask number are
 * given kCurrentMask. The dialogs' last choices are kept inside the handlers.
 */
#include "engine/document/paper.h"
#include "engine/workspace/painting/color_mngr.h"
#include "engine/workspace/workspace.h"
#include "ui/app/commands/commands.h"
#include "ui/app/main_form.h"
#include "ui/tools/selection/amount_dialogs.h"
#include "ui/tools/selection/color_range_dialog.h"

namespace pictarelle {
namespace {

// A pointer to a member of the state, used as the condition of the actions that need a selection.
constexpr auto kSelection = &SActionState::selection;

// Used twice by actSelectVisible: as its on or off state, and in the handler, which sets the
// opposite of what it reads at that moment. isMaskActive does the same for actSelectEnable.
bool showsAnts(const SActionState& now) {
    return now.paper && now.paper->state().antsVisible;
}

bool isMaskActive(const SActionState& now) {
    return now.paper && now.paper->state().maskActive;
}

void bindShape(CActionList& actions) {
    actions.bindEdit("actSelectAll", &TPaper::selectAll);
    actions.bind("actSelectDelete", kSelection, [](auto& now) { now.paper->deselect(); });
    actions.bind("actSelectInvert", kSelection, [](auto& now) { now.paper->invertSelection(); });
    actions.bind("actSelectInflate", kSelection,
                 [](auto& now) { now.paper->growShrinkMaskEx(kCurrentMask, eGrowth::Grow); });
    actions.bind("actSelectDeflate", kSelection,
                 [](auto& now) { now.paper->growShrinkMaskEx(kCurrentMask, eGrowth::Shrink); });
    // Needs a selection as well as a mask larger than the canvas; an oversized mask without a
    // selection does not offer it.
    actions.bindEdit(
        "actSelectCutOutside", [](TPaper& paper, int) { return paper.hasSelection() && paper.isMaskOversized(); },
        [](TPaper& paper, int) { paper.fitMaskToCanvas(kCurrentMask); });
    actions.bind(
        "actSelectVisible", kSelection, [](auto& now) { now.paper->setAntsVisible(!showsAnts(now)); }, showsAnts);
    actions.bind(
        "actSelectEnable", kSelection, [](auto& now) { now.paper->setMaskActive(!isMaskActive(now)); }, isMaskActive);
}

void bindList(CActionList& actions) {
    actions.bindEdit("actSelectInsert", [](TPaper& paper, int) { paper.addMask(kCurrentMask); });
    // At least one mask remains: with two masks the test 2 > 1 lets one go, with one it refuses.
    actions.bindEdit(
        "actSelectRemove", [](TPaper& paper, int) { return paper.getMaskCount() > 1; },
        [](TPaper& paper, int) { paper.deleteMask(kCurrentMask); });
    actions.bind("actSelectDuplicate", kSelection, [](auto& now) { now.paper->duplicateMask(kCurrentMask); });
    // This action and the next build a mask from the same layer and differ in the source, the
    // darkness of its pixels or their alpha.
    actions.bindEdit("actSelectFromLayerValue",
                     [](TPaper& paper, int layer) { paper.maskFromLayer(layer, eMaskSource::Darkness); });
    actions.bindEdit("actSelectFromLayerMask",
                     [](TPaper& paper, int layer) { paper.maskFromLayer(layer, eMaskSource::Alpha); });
}

// keepSource tells the two actions apart: false splits the selected part off the layer, true
// leaves the source as it is.
void bindSelectionToLayer(CActionList& actions, std::string_view name, bool keepSource) {
    actions.bindEdit(
        name, [](TPaper& paper, int) { return paper.isSelectionUsable(); },
        [=](TPaper& paper, int layer) { paper.selectionToLayer(layer, kCurrentMask, keepSource); });
}

void bindPixels(CActionList& actions, CColorMngr& colors) {
    // The colour is asked for when the action runs, so the fill uses the foreground colour of that
    // moment. The captured reference needs the colour manager to outlive the action.
    actions.bind("actSelectImgFill", kSelection,
                 [&](auto& now) { now.paper->fillLayerWhole(now.layer, colors.foreground()); });
    actions.bind("actSelectImgDelete", kSelection,
                 [](auto& now) { now.paper->eraseSelection(now.layer, now.paper->state().paperColor); });
    actions.bindEdit("actSelectCopyLayerMask", [](TPaper& paper, int layer) { paper.maskToLayerAlpha(layer); });
    bindSelectionToLayer(actions, "actSelectSplitLayer", false);
    bindSelectionToLayer(actions, "actSelectNewLayer", true);
}

// Dialog supplies the window and command the TPaper method that is given the amount, so growing
// and shrinking share this code.
template <class Dialog>
void bindAmountDialog(CActionList& actions, TMainForm& main, std::string_view name, bool (TPaper::*command)(int, int)) {
    // The amount lives in the lambda, which is mutable so that it can change between runs. It
    // begins at kGrowAmounts.low; after 5 has been accepted the next dialog opens with 5.
    actions.bind(name, kSelection, [&main, command, amount = kGrowAmounts.low](const SActionState& now) mutable {
        Dialog dialog(&main, amount);
        // Leaving here keeps the earlier amount and the selection untouched.
        if (!main.showModalForm(dialog)) return;
        amount = dialog.amount();
        (now.paper->*command)(kCurrentMask, amount);
    });
}

// What these dialogs remember lives as long as the action.
void bindDialogs(CActionList& actions, TMainForm& main) {
    // Two calls make two handlers, so growing and shrinking remember their amounts apart from each
    // other.
    bindAmountDialog<TFormSelectInflate>(actions, main, "actSelectInflate2", &TPaper::growSelection);
    bindAmountDialog<TFormSelectDeflate>(actions, main, "actSelectDeflate2", &TPaper::shrinkSelection);
    // The choices begin at their defaults and are handed to the command on later runs from the
    // same place in the lambda.
    actions.bindEdit("actSelectColorRange", [&main, choices = SColorRangeChoices{}](TPaper& paper, int layer) mutable {
        selectColorRangeCommand(main, paper, layer, choices);
    });
}

} // namespace

void bindSelectionCommands(CActionList& actions, TMainForm& main) {
    bindShape(actions);
    bindList(actions);
    bindDialogs(actions, main);
    bindPixels(actions, main.workspace().colors());
}

} // namespace pictarelle
