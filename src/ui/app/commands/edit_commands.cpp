/*
 * Binds undo and redo, the look of the paper behind the layers, and the transforms of the picture
 * or of its current layer. Undo and redo go through the document, while the other commands work on
 * the paper directly. The small tests at the top are shared: what ticks a background action is
 * also what its command inverts, so tick and effect go by the same value.
 */
#include "engine/document/paper.h"
#include "engine/document/paper_history.h"
#include "engine/workspace/documents/document.h"
#include "engine/workspace/painting/color_mngr.h"
#include "engine/workspace/workspace.h"
#include "ui/app/commands/commands.h"
#include "ui/app/main_form.h"
#include "ui/canvas/draw_window.h"
#include "ui/platform/message_boxes.h"

namespace pictarelle {
namespace {

// The edit flag is false without a picture, so testing it first keeps the null document from being
// used.
bool canUndo(const SActionState& now) {
    return now.edit && now.document->canUndo();
}

bool canRedo(const SActionState& now) {
    return now.edit && now.document->canRedo();
}

void clearHistory(const SActionState& now) {
    if (confirmBox("废除所有的取消/还原，要继续吗？")) now.paper->history().clearUndoHistory();
}

void bindUndo(CActionList& actions) {
    actions.bind("actEditUndo", canUndo, [](auto& now) { now.document->undo(); });
    actions.bind("actEditRedo", canRedo, [](auto& now) { now.document->redo(); });
    // One of the two is enough: after everything has been undone there is nothing left to undo,
    // yet the redo steps can still be cleared.
    actions.bind(
        "actEditUndoClear", [](auto& now) { return canUndo(now) || canRedo(now); }, clearHistory);
}

bool showsPaperColor(const SActionState& now) {
    return now.paper && now.paper->state().opaqueBackground;
}

bool showsChecker(const SActionState& now) {
    return now.paper && now.paper->state().checkerBackground;
}

void bindBackground(CActionList& actions, CColorMngr& colors) {
    // Enabled only while the paper's colour is shown. The foreground colour is read when the
    // command runs, not when it is bound, so the colour manager must outlive the action.
    actions.bind(
        "actEditChgPaperColor", [](auto& now) { return now.edit && showsPaperColor(now); },
        [&](auto& now) { now.paper->changePaperColor(colors.foreground()); });
    // Can be switched only while the paper has the default colour, compared under the mask so that
    // bits outside it do not count. With another colour the action is disabled but keeps showing
    // its tick.
    actions.bind(
        "actEditVisCanvasColor",
        [](auto& now) { return now.paper && (now.paper->state().paperColor & kRgbMask) == kDefaultPaperColor; },
        [](auto& now) { now.paper->setOpaqueBackground(!showsPaperColor(now)); }, showsPaperColor);
    // The pattern can be switched only while the paper's colour is not shown. Its flag is kept
    // meanwhile, so the tick may be on while the action is disabled.
    actions.bind(
        "actEditVisBGPattern", [](auto& now) { return now.paper && !showsPaperColor(now); },
        [](auto& now) { now.paper->setCheckerBackground(!showsChecker(now)); }, showsChecker);
}

void rotatePicture(const SActionState& now, eTurn turn) {
    const CBusyCursor busy(now.paper->prompts());
    // The views are refreshed only if the rotation reports success, and still under the busy
    // cursor, which lasts to the end of the function.
    if (now.paper->rotateCanvas90(turn)) now.window->refreshViews(true);
}

// The same four transforms act on every visible layer, and on the selected part of the current one.
void bindTransforms(CActionList& actions) {
    struct STransform {
        eLayerTransform type;
        std::string_view ofPicture, ofLayer;
    };
    using enum eLayerTransform;
    // Each row gives the action for the whole picture first, then the one for the selection. The
    // lambdas copy the row, because the list does not outlast the loop.
    for (const STransform& row : {STransform{FlipHorizontal, "actVisFlipLR", "actFilterFlipLR"},
                                  {FlipVertical, "actVisFlipTB", "actFilterFlipTB"},
                                  {Rotate180, "actVisRot180", "actFilterRot180"},
                                  {InvertColors, "actVisNeg", "actFilterNega"}}) {
        actions.bind(row.ofPicture, &SActionState::edit, [row](auto& now) {
            // Needs a name: an unnamed temporary would be destroyed before the transform begins.
            const CBusyCursor busy(now.paper->prompts());
            now.paper->transformVisibleLayers(row.type);
        });
        actions.bind(row.ofLayer, &SActionState::edit, [row](auto& now) {
            const CBusyCursor busy(now.paper->prompts());
            now.paper->transformSelection(now.layer, row.type);
        });
    }
    actions.bind("actAllRot90", &SActionState::edit, [](auto& now) { rotatePicture(now, eTurn::Clockwise); });
    actions.bind("actAllRot270", &SActionState::edit, [](auto& now) { rotatePicture(now, eTurn::CounterClockwise); });
}

} // namespace

void bindEditCommands(CActionList& actions, TMainForm& main) {
    bindUndo(actions);
    bindBackground(actions, main.workspace().colors());
    bindTransforms(actions);
}

} // namespace pictarelle
