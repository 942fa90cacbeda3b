/*
 * Binds the actions that create, open, save and close pictures, together with the settings window
 * and the closing of the program. Each binding pairs an action name with a condition on
 * SActionState and a handler; the handlers dereference now.document or now.window without a test
 * of their own and so rely on their condition.
 */
#include "engine/workspace/documents/document.h"
#include "engine/workspace/documents/opening.h"
#include "engine/workspace/documents/saving.h"
#include "engine/workspace/workspace.h"
#include "ui/app/commands/commands.h"
#include "ui/app/main_form.h"
#include "ui/canvas/draw_window.h"
#include "ui/dialogs/env_window.h"
#include "ui/dialogs/new_window.h"
#include "ui/platform/clipboard.h"

namespace pictarelle {
namespace {

void actFileNewRun(TMainForm& main) {
    TNewWindow dialog(&main, main.workspace().profile(), clipImageSize);
    // The picture is read from the dialog while it still exists, and nothing is created unless
    // showModalForm answers true.
    if (main.showModalForm(dialog)) newPicture(main.workspace(), dialog.picture());
}

void editEnvironment(TMainForm& main) {
    TEnvWindow dialog(&main, main.workspace().profile());
    if (main.showModalForm(dialog)) main.workspace().changes().post(eChange::Settings);
}

// A picture without a file name is refused here and goes through actFileSaveAs, which asks for
// canSave alone.
bool canSaveOver(const SActionState& now) {
    return now.canSave && now.document->hasFileName();
}

bool canReopen(const SActionState& now) {
    return canSaveOver(now) && now.document->isModified();
}

} // namespace

void bindFileCommands(CActionList& actions, TMainForm& main) {
    // The lambdas capture this reference by reference, which binds them to the workspace itself
    // and not to the local name, so they stay valid after this function returns.
    CWorkspace& workspace = main.workspace();
    actions.bind("actFileNew", &SActionState::idle, [&](auto&) { actFileNewRun(main); });
    actions.bind("actFileOpen", &SActionState::idle, [&](auto&) { runOpenDialog(workspace); });
    actions.bind("actFileReopen", canReopen, [&](auto& now) { openFile(workspace, now.document->fileName()); });
    actions.bind("actFileSave", canSaveOver, [](auto& now) { saveDocument(*now.document); });
    actions.bind("actFileSaveAs", &SActionState::canSave, [](auto& now) { saveAs(*now.document); });
    actions.bind("actSaveAutoBmp", &SActionState::canSave, [](auto& now) { saveAutoBmp(*now.document); });
    actions.bind("actLayerSave", &SActionState::edit, [](auto& now) { saveLayerAs(*now.document, now.layer); });
    actions.bind("actFileClose", &SActionState::accepts, [](auto& now) { now.window->close(); });
    actions.bind("actShowEnvWindow", always, [&](auto&) { editEnvironment(main); });
    actions.bind("actCloseApp", always, [&](auto&) { main.close(); });
}

} // namespace pictarelle
