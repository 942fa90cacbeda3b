/*
 * Binds copying, cutting and the two ways of pasting. Copies go through put(), which tells whether
 * there was an image at all, and pastes through getOrWarn(), which shows the warning itself, so
 * that its callers just do nothing without an image.
 */
#include "engine/document/paper.h"
#include "engine/workspace/documents/clipping.h"
#include "engine/workspace/documents/document.h"
#include "ui/app/commands/commands.h"
#include "ui/app/main_form.h"
#include "ui/platform/clipboard.h"
#include "ui/platform/message_boxes.h"
#include "ui/platform/qt_bridge.h"

namespace pictarelle {
namespace {

bool put(std::optional<SClipImage> clip) {
    if (clip) clipPutImage(std::move(*clip));
    // Moving the image out leaves the optional engaged, so this still tells whether there was one.
    return clip.has_value();
}

std::optional<SClipImage> getOrWarn() {
    CResult<SClipImage> clip = clipReadImage();
    if (clip) return std::move(*clip);
    showWarning(clip.status() == eStatus::ImageTooLarge ? toQString(kClipTooLargeWarning)
                                                        : "点阵图资料没有在剪贴板中!");
    return std::nullopt;
}

CActionList::TTest canCopy(eDuringPlayback playback) {
    // Tests are asked without a picture too, hence the check for null first.
    return [playback](const SActionState& now) { return now.document && now.document->canEditLayer(playback); };
}

bool canCut(const SActionState& now) {
    return now.edit && now.document->hasActiveSelection();
}

void cut(const SActionState& now) {
    // The layer is cleared only after an image was handed to the clipboard; if the copy gives
    // none, the pixels stay.
    if (put(copySelection(*now.document, now.layer))) now.paper->clearSelection(now.layer, kCurrentMask);
}

void pasteClipboardAsLayer(const SActionState& now) {
    if (const std::optional<SClipImage> clip = getOrWarn()) pasteAsLayer(*now.document, *clip);
}

void pasteClipboardAsPicture(CWorkspace& workspace) {
    if (const std::optional<SClipImage> clip = getOrWarn()) pasteAsNewPicture(workspace, *clip);
}

} // namespace

void bindClipboardCommands(CActionList& actions, TMainForm& main) {
    actions.bind("actEditCopyLayer", canCopy(eDuringPlayback::WhenPaused),
                 [](auto& now) { put(copyLayer(*now.document, now.layer)); });
    actions.bind("actEditCopy", canCopy(eDuringPlayback::Always), [](auto& now) { put(copyMerged(*now.document)); });
    actions.bind("actEditCut", canCut, cut);

    // One watch answers for both paste actions, whose tests are asked again at every update.
    auto* watch = new CClipboardWatch(main);
    actions.bind(
        "actLayerPasteNew", [watch](auto& now) { return now.edit && watch->clipHasImage(); }, pasteClipboardAsLayer);
    // Ignores the state, since pasting as a new picture needs none to be open.
    actions.bind(
        "actPasteNew", [watch](auto&) { return watch->clipHasImage(); },
        [&](auto&) { pasteClipboardAsPicture(main.workspace()); });
}

} // namespace pictarelle
