/*
 * Binds zooming, fitting the window to the picture, smooth display and the grid. The two toggles
 * use one function both as the action's on or off state and to work out the opposite value, so the
 * mark and the effect cannot disagree.
 */
#include "engine/document/paper.h"
#include "engine/workspace/settings/app_profile.h"
#include "engine/workspace/workspace.h"
#include "ui/app/commands/commands.h"
#include "ui/app/main_form.h"
#include "ui/canvas/draw_window.h"

namespace pictarelle {
namespace {

// Level 0 is the unzoomed view, where there is nothing to cancel. accepts is tested before the
// paper is used.
bool isZoomed(const SActionState& now) {
    return now.accepts && now.paper->view().zoomLevel() != 0;
}

bool isSmooth(const SActionState& now) {
    return now.window && now.window->isSmoothDisplay();
}

bool showsGrid(const SActionState& now) {
    return now.paper && now.paper->getGridVisible();
}

bool canFitWindow(const SActionState& now) {
    return now.accepts && !now.window->isMaximized();
}

void fitWindow(const SActionState& now) {
    // A minimised window is brought back first, so that the fitting works on a window of normal
    // state.
    if (now.window->isMinimized()) now.window->showNormal();
    now.window->fitWindowToPicture();
}

} // namespace

void bindViewCommands(CActionList& actions, TMainForm& main) {
    const auto toggleSmooth = [](const SActionState& now) { now.window->setSmoothDisplay(!isSmooth(now)); };
    // The profile is held by reference and the grid size read at each toggle, so a size changed in
    // the settings takes effect the next time the grid is switched.
    const auto toggleGrid = [&profile = main.workspace().profile()](const SActionState& now) {
        now.paper->setGrid(!showsGrid(now), {profile.gridW, profile.gridH});
    };
    actions.bind("actViewZoomIn", &SActionState::accepts, [](auto& now) { now.window->zoomAtCentre(true); });
    actions.bind("actViewZoomOut", &SActionState::accepts, [](auto& now) { now.window->zoomAtCentre(false); });
    actions.bind("actViewZoomCancel", isZoomed, [](auto& now) { now.window->zoomResetCentred(); });
    actions.bind("actWindowSizeFit", canFitWindow, fitWindow);
    actions.bind("actViewAntiAlias", &SActionState::accepts, toggleSmooth, isSmooth);
    actions.bind("actShowGrid", &SActionState::accepts, toggleGrid, showsGrid);
}

} // namespace pictarelle
