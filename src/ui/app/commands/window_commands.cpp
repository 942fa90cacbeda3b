/*
 * Binds the actions that show or hide the tool windows and those that arrange the picture windows.
 * The tool windows come from a table, and one function turns each row into a condition, a toggle
 * and an on or off state. The arranging actions are passed on to the draw area.
 */
#include "ui/app/commands/commands.h"
#include "ui/app/draw_area.h"
#include "ui/app/main_form.h"
#include "ui/app/tool_windows.h"
#include "ui/controls/windows/tool_window.h"

namespace pictarelle {
namespace {

struct SToolWindowAction {
    std::string_view name;
    eToolWindow window;
    // The editor without which a set window cannot be shown.
    std::optional<eToolWindow> needs = {};
};

// Rows without a third value depend on no other window. The last two are sets, bound to the editor
// they belong to.
constexpr SToolWindowAction kToolWindowActions[] = {
    {"actShowPenWindow", eToolWindow::Pen},
    {"actShowLayerWindow", eToolWindow::Layers},
    {"actShowSelectWindow", eToolWindow::Selection},
    {"actShowCtrlWindow", eToolWindow::Options},
    {"actShowPreviewWindow", eToolWindow::Navigator},
    {"actShowColorWindow", eToolWindow::Color},
    {"actShowRgbWindow", eToolWindow::Rgb},
    {"actShowHsvWindow", eToolWindow::Hsv},
    {"actShowPalWindow", eToolWindow::Palette},
    {"actShowToneWindow", eToolWindow::Tone},
    {"actShowGradWindow", eToolWindow::Gradation},
    {"actShowPenShapeWin", eToolWindow::PenShape},
    {"actShowPenMethodWin", eToolWindow::PenMethod},
    {"actShowPenShpList", eToolWindow::PenShapeSet, eToolWindow::PenShape},
    {"actShowPenMtdList", eToolWindow::PenMethodSet, eToolWindow::PenMethod},
};

// A tool window that does not exist counts as hidden, so callers need no test of their own.
bool isVisible(const IFrame& frame, eToolWindow id) {
    return frame.toolWindow(id) && isToolWindowVisible(*frame.toolWindow(id));
}

// The lambdas keep references to the row and the frame. The rows are in a constant table that
// lasts as long as the program; the frame must outlive the actions.
void bindToolWindow(CActionList& actions, const IFrame& frame, const SToolWindowAction& row) {
    // The existence test here is what lets the toggle dereference the window. For
    // actShowPenShpList the row also needs PenShape, so the action is offered only while that
    // editor is visible.
    actions.bind(
        row.name, [&](auto&) { return frame.toolWindow(row.window) && (!row.needs || isVisible(frame, *row.needs)); },
        [&](auto&) { toggleToolWindow(*frame.toolWindow(row.window)); },
        [&](auto&) { return isVisible(frame, row.window); });
}

// Cascading, tiling and arranging need two windows or more, while minimising is offered for a
// single one.
bool hasSeveralWindows(const SActionState& now) {
    return now.accepts && now.windowCount > 1;
}

} // namespace

void bindWindowCommands(CActionList& actions, TMainForm& main) {
    for (const SToolWindowAction& row : kToolWindowActions) bindToolWindow(actions, main, row);
    actions.bind("actWindowInitAllPos", always, [&](auto&) { main.resetToolWindows(); });

    TDrawArea& area = main.drawArea();
    actions.bind("actWindowCascade", hasSeveralWindows, [&](auto&) { area.cascade(); });
    // The orientation passed is the opposite of the word in the action's name, here and in the
    // next line.
    actions.bind("actWindowTileVertical", hasSeveralWindows, [&](auto&) { area.tile(Qt::Horizontal); });
    actions.bind("actWindowTileHorizontal", hasSeveralWindows, [&](auto&) { area.tile(Qt::Vertical); });
    actions.bind("actWindowArrange", hasSeveralWindows, [&](auto&) { area.arrangeIcons(); });
    actions.bind("actWindowMinimizeAll", &SActionState::accepts, [&](auto&) { area.minimizeAll(); });
}

} // namespace pictarelle
