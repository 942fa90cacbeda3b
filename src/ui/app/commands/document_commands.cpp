// The commands on the picture and on its current layer that begin with a dialog.
#include "engine/document/layers/layer_geometry.h"
#include "engine/document/paper.h"
#include "engine/io/paths.h"
#include "ui/app/commands/commands.h"
#include "ui/app/main_form.h"
#include "ui/canvas/draw_window.h"
#include "ui/dialogs/document/layer_info_window.h"
#include "ui/dialogs/document/new_layer_dialog.h"
#include "ui/dialogs/document/reso_window.h"
#include "ui/dialogs/document/size_window.h"
#include "ui/dialogs/document/value_dialogs.h"
#include "ui/platform/qt_bridge.h"

#include <functional>

namespace pictarelle {
namespace {

// The limits of the dialog. The lower one is also what it starts with when a picture has no
// resolution.
constexpr SRange kResolutions{72, 600};

QString pictureName(const TPaper& paper) {
    return toQString(fileNameOf(paper.state().filePath));
}

// The resolution is no part of what a recording paints, so this is neither recorded nor a modification.
void changeDpi(TMainForm& main, TPaper& paper) {
    // A reference into the picture's state, so the assignment at the end is the whole change. A
    // value of 0 means that none is set: the dialog then opens at 72, marked as undefined, and
    // cancelling leaves the 0.
    int& dpi = paper.state().dpi;
    TChgValueDlg dialog(&main, {.title = "更改纸张DPI",
                                .value = static_cast<float>(dpi == 0 ? kResolutions.low : dpi),
                                .undefined = dpi == 0,
                                .width = 3,
                                .decimals = 0,
                                .range = kResolutions,
                                .keys = {}});
    if (main.showModalForm(dialog)) dpi = truncToInt(dialog.value());
}

// The picture is drawn again before the change, which can take a while, so that the closed dialog leaves no trace.
void changeCanvas(TMainForm& main, const std::function<void()>& change) {
    TDrawWindow& window = *main.activeChild();
    window.surface().repaint();
    change();
    // Comes after the change, because the window is fitted to the size the picture has by then.
    window.fitWindowToPicture();
}

void resizeCanvas(TMainForm& main, TPaper& paper, int& lastAnchor) {
    TSizeWindow dialog(&main, pictureName(paper), paper.canvasSize(), lastAnchor);
    if (!main.showModalForm(dialog)) return;
    // Remembered as soon as the dialog is accepted, even if the size stays the same and nothing is
    // resized; a cancelled dialog leaves the earlier anchor.
    lastAnchor = dialog.anchor();
    if (dialog.newSize() == paper.canvasSize()) return;
    changeCanvas(main, [&] { paper.resizeCanvasEx(dialog.newSize(), lastAnchor, eLayerCopy::Attributes); });
}

void resampleImage(TMainForm& main, TPaper& paper) {
    TResoWindow dialog(&main, "解析度更改", pictureName(paper), paper.canvasSize());
    // An unchanged size ends here, so the picture is not resampled for nothing.
    if (!main.showModalForm(dialog) || dialog.newSize() == paper.canvasSize()) return;
    changeCanvas(main, [&] { paper.resampleImage(dialog.newSize(), eResampleMethod::Area, eLayerCopy::Attributes); });
}

// The proposed name is left to the picture to give, which uses it up.
void newLayerDialog(TMainForm& main, TPaper& paper, SNewLayerChoices& choices) {
    const std::string proposed = paper.layers().nextName();
    TNewLayerDlg dialog(&main, proposed, choices);
    if (!main.showModalForm(dialog)) return;
    // The new layer goes in right after the current one: with index 2 current it gets index 3. An
    // untouched proposal is passed on as an empty name, for which the picture gives its own; a
    // name typed in is passed as it is.
    paper.insertLayerEx(paper.getCurLayerIndex() + 1, {paper.canvasSize(), dialog.blendMode()}, dialog.initialColor(),
                        dialog.getName() == proposed ? "" : dialog.getName());
}

void rotateLayerDialog(TMainForm& main, TPaper& paper) {
    TRotOptDlg dialog(&main);
    if (main.showModalForm(dialog)) paper.rotateLayer(paper.getCurLayerIndex(), dialog.angle());
}

void scaleLayerDialog(TMainForm& main, TPaper& paper) {
    // Serves only to fill the dialog. The command below goes by the index, asked for once the
    // dialog is accepted.
    const CLayerData& layer = *paper.getCurLayer();
    TResoWindow dialog(&main, "更改图层解析度", toQString(layer.name), layer.imageSize());
    if (main.showModalForm(dialog)) paper.scaleLayer(paper.getCurLayerIndex(), dialog.newSize());
}

// Each property that differs is a command, and an undo step, of its own.
void layerProperties(TMainForm& main, TPaper& paper) {
    const int index = paper.getCurLayerIndex();
    TLayerInfoWindow dialog(&main, *paper.getLayer(index));
    if (!main.showModalForm(dialog)) return;

    // The old blend is a copy, because the commands below change the layer: each comparison must
    // be with the values from before the first of them.
    const SLayerBlend old = paper.getLayer(index)->blend, wanted = dialog.blend();
    if (dialog.name() != paper.getLayer(index)->name) paper.renameLayer(index, dialog.name());
    if (wanted.opacity != old.opacity) paper.setLayerOpacity(index, wanted.opacity);
    // These two form one command. If only the density differs, the unchanged dissolve is sent
    // along with it, and there is still a single undo step.
    if (wanted.dissolve != old.dissolve || wanted.density != old.density)
        paper.setLayerDissolve(index, {wanted.dissolve, wanted.density});
    if (wanted.mode != old.mode) paper.setLayerBlendMode(index, wanted.mode);
    // The crop comes before the move, so it cuts what lies outside the canvas at the old position.
    // After the move, other parts of the layer could lie outside and be lost.
    if (dialog.placement().trimToCanvas()) paper.cropLayerToCanvas(index);
    // A zero vector is no move, and would only add an empty step.
    if (const SPoint vector = dialog.placement().moveVector(); vector != SPoint{}) paper.offsetLayer(index, vector);
}

} // namespace

void bindDocumentCommands(CActionList& actions, TMainForm& main) {
    // The first pair sets the type for the rest of the list, so each function here must take the
    // main form and the picture and return nothing. The pointer is copied into the lambda, since
    // the list is gone after the loop while the command stays bound.
    for (const auto& [name, command] : {std::pair("actEditChgDPI", &changeDpi),
                                        {"actEditChgResoPaper", &resampleImage},
                                        {"actLayerRotate", &rotateLayerDialog},
                                        {"actLayerZoom", &scaleLayerDialog},
                                        {"actLayerShowInfo", &layerProperties}})
        actions.bindEdit(name, [&main, run = command](TPaper& paper, int) { run(main, paper); });

    // What these two dialogs remember lives as long as the action.
    actions.bindEdit("actEditResizePaper", [&main, lastAnchor = TSizeWindow::kCentreAnchor](
                                               TPaper& paper, int) mutable { resizeCanvas(main, paper, lastAnchor); });
    // Beyond a picture that may be edited, this needs room for one more layer. The lambda is
    // mutable because the dialog gets its own stored choices by reference.
    actions.bindEdit(
        "actLayerCreate", [](TPaper& paper, int) { return paper.canAddLayer(); },
        [&main, choices = SNewLayerChoices{}](TPaper& paper, int) mutable { newLayerDialog(main, paper, choices); });
}

} // namespace pictarelle
