/*
 * Works the tool windows by simulated clicks and keys and checks the state they change: the
 * current tool, its mode, the pen, the profile and the view. Positions in the options window are
 * fixed points of its layout, so a change of layout shifts what a click hits. A popup's handler is
 * set up before the click or wait that opens it. Some tests go without a picture, as tools and pen
 * can be set without one.
 */
#include "engine/document/paper.h"
#include "engine/workspace/painting/current_pen.h"
#include "engine/workspace/settings/app_profile.h"
#include "engine/workspace/tools/mode_mngr.h"
#include "engine/workspace/tools/tool_box.h"
#include "ui/canvas/draw_window.h"
#include "ui/controls/panels/popup_form.h"
#include "ui/support/canvas_test.h"
#include "ui/support/dialog_keys.h"
#include "ui/support/test_program.h"
#include "ui/tools/navigator_window.h"
#include "ui/tools/toolbox/tools_window.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>

#include <gtest/gtest.h>

namespace pictarelle {
namespace {

QPoint buttonOf(eTool tool) {
    return TToolsWindow::buttonRect(tool).center();
}

void pickCell(QWidget& widget, int index) {
    auto& popup = dynamic_cast<TPopupForm&>(widget);
    saveShot(popup, "variants");
    click(popup, popup.cellRect(index).center());
    // The move comes after the choice and must not alter it, as the callers check the mode only
    // afterwards.
    moveTo(popup, {10, 200});
}

TEST(ToolsWindow, ALetterCyclesVariantsAndEachToolKeepsItsOpacity) {
    CTestProgram app;
    app.newPicture();
    const auto type = [&](Qt::Key key) { QTest::keyClick(app.main().windowHandle(), key); };
    // Sets the pen, the tool at the start, to an opacity of 0.4; the check comes after two other
    // tools have been current.
    type(Qt::Key_4);
    // The first O chooses the tool with its box, the next two go on to other variants, and the
    // fourth comes round to the box.
    for (const eDrawMode mode : {eDrawMode::Box, eDrawMode::Polygon, eDrawMode::Ellipse, eDrawMode::Box}) {
        type(Qt::Key_O);
        EXPECT_TRUE(app.workspace().modes().isMode(mode));
    }
    QWidget& tools = app.showToolWindow(eToolWindow::Tools);
    click(tools, buttonOf(eTool::Line));
    EXPECT_FLOAT_EQ(app.workspace().pen().opacity(), 1);
    click(tools, buttonOf(eTool::Pen));
    EXPECT_NEAR(app.workspace().pen().opacity(), 0.4, 0.001);
}

class ToolLetters : public CCanvasTest {
protected:
    eTool tool() const { return workspace().tools().tool(); }
};

TEST_F(ToolLetters, WaitUntilTheShapeOrTheDragIsDone) {
    hitKey(Qt::Key_O);
    pressAlong({{20, 15}, {50, 40}});
    // With the button held, the letter must be ignored, and the drag goes on as a box from 20,15
    // to 80,55.
    hitKey(Qt::Key_N);
    EXPECT_EQ(tool(), eTool::Outline);
    moveTo(surface(), at({80, 55}));
    release(surface(), at({80, 55}));
    for (const SPoint side : {SPoint{50, 15}, SPoint{80, 35}, SPoint{50, 55}, SPoint{20, 35}})
        EXPECT_TRUE(isPainted(side)) << side.x << ", " << side.y;
    EXPECT_FALSE(isPainted({50, 35}));

    // A polygon is under way between its clicks, with no button held.
    hitKey(Qt::Key_O);
    ASSERT_TRUE(workspace().modes().isMode(eDrawMode::Polygon));
    clickAt({10, 70});
    clickAt({30, 70});
    hitKey(Qt::Key_N);
    EXPECT_EQ(tool(), eTool::Outline);
    hitKey(Qt::Key_Escape);

    press(surface(), middle(), kMiddle);
    // Read after the press, as holding the middle button may itself change the tool until it is
    // released.
    const eTool during = tool();
    hitKey(Qt::Key_M);
    EXPECT_EQ(tool(), during);
    release(surface(), middle(), kMiddle);
    EXPECT_EQ(tool(), eTool::Outline);

    // Now that nothing is under way the same key works, so the refusals above came from the drag
    // and the polygon.
    hitKey(Qt::Key_N);
    EXPECT_EQ(tool(), eTool::Line);
}

TEST(ToolsWindow, WithZoomAsAButtonTheZoomButtonsZoomAtOnceAndLeaveTheTool) {
    CTestProgram app;
    app.newPicture();
    app.workspace().profile().zoomToolAsButton = true;
    QWidget& tools = app.showToolWindow(eToolWindow::Tools);
    click(tools, buttonOf(eTool::Line));
    const int level = app.paper().view().zoomLevel();
    click(tools, buttonOf(eTool::ZoomIn));
    EXPECT_EQ(app.paper().view().zoomLevel(), level + 1);
    click(tools, buttonOf(eTool::ZoomOut));
    click(tools, buttonOf(eTool::ZoomOut));
    EXPECT_EQ(app.paper().view().zoomLevel(), level - 1);
    EXPECT_EQ(app.workspace().tools().tool(), eTool::Line);

    app.workspace().profile().zoomToolAsButton = false;
    // The changed setting holds for the window already open: the click now chooses the tool and
    // leaves the zoom alone.
    click(tools, buttonOf(eTool::ZoomIn));
    EXPECT_EQ(app.workspace().tools().tool(), eTool::ZoomIn);
    EXPECT_EQ(app.paper().view().zoomLevel(), level - 1);
}

TEST(ToolsWindow, RestingOnTheCurrentShapeToolOpensItsPicker) {
    CTestProgram app;
    QWidget& tools = app.showToolWindow(eToolWindow::Tools);
    click(tools, buttonOf(eTool::FilledShape));
    QCursor::setPos(tools.mapToGlobal(buttonOf(eTool::FilledShape)));
    const CExpectedDialog user([](QWidget& popup) { pickCell(popup, 2); });
    // The picker opens only after the pointer has rested, so events have to be processed
    // meanwhile; a plain check would come too early.
    EXPECT_TRUE(QTest::qWaitFor([&] { return app.workspace().modes().isMode(eFillMode::Ellipse); }));
}

TEST(ToolsWindow, AVariantPickedByRightClickMakesItsToolCurrent) {
    CTestProgram app;
    // Rules out the picker that opens by resting, so the popup can only come from the right click.
    app.workspace().profile().useAutoPopup = false;
    const CExpectedDialog user([](QWidget& popup) { pickCell(popup, 1); });
    click(app.showToolWindow(eToolWindow::Tools), buttonOf(eTool::Line), {Qt::RightButton});
    EXPECT_EQ(app.workspace().tools().tool(), eTool::Line);
    EXPECT_TRUE(app.workspace().modes().isMode(eDrawMode::Polyline));
}

TEST(EveryToolWindow, EveryLabelReachesItsControl) {
    CTestProgram app;
    app.newPicture();
    // For the option window's fill controls.
    app.workspace().tools().selectPenTool(eTool::Wand);
    for (int id = 0; id < kToolWindowCount; ++id) {
        QWidget& window = app.showToolWindow(static_cast<eToolWindow>(id));
        EXPECT_EQ(deadAccessKeys(*window.window()), QStringList()) << window.windowTitle().toStdString();
    }
}

TEST(OptionsWindow, TheBarsSetSizeAndDensityInBothPenModes) {
    CTestProgram app;
    QWidget& options = app.showToolWindow(eToolWindow::Options);
    CCurrentPen& pen = app.workspace().pen();
    constexpr QPoint kSizeMiddle{100, 42}, kSizeUp{145, 42}, kDensityUp{145, 56};

    // The middle of the bar comes first, for a known value whatever the size was before; the
    // clicks at the end then step up from there.
    click(options, kSizeMiddle);
    click(options, kSizeUp);
    click(options, kSizeUp);
    EXPECT_EQ(pen.getSizeValue(), 2110);
    pen.togglePenMode();
    click(options, kSizeMiddle);
    click(options, kSizeUp);
    EXPECT_FLOAT_EQ(pen.stroke().width(), 20.1F);

    drag(options, {130, 56}, {82, 56});
    for (int step = 0; step < 4; ++step) click(options, kDensityUp);
    EXPECT_NEAR(pen.opacity(), 0.31, 0.001);
}

TEST(OptionsWindow, ShowsEachToolsOwnControls) {
    CTestProgram app;
    app.newPicture();
    QWidget& options = app.showToolWindow(eToolWindow::Options);
    CToolBox& tools = app.workspace().tools();
    for (int tool = 0; tool < kToolCount; ++tool) {
        tools.selectPenTool(static_cast<eTool>(tool));
        saveShot(options, QString::asprintf("options_%02d", tool));
    }

    tools.selectPenTool(eTool::Outline);
    click(options, {50, 40});
    EXPECT_TRUE(app.workspace().modes().isMode(eDrawMode::Box));
    click(options, {20, 40});
    EXPECT_TRUE(app.workspace().modes().isMode(eDrawMode::Ellipse));

    tools.selectPenTool(eTool::Wand);
    auto& limit = *options.findChild<QLineEdit*>();
    limit.selectAll();
    QTest::keyClicks(&limit, "600");
    QTest::keyClick(options.findChild<QComboBox*>(), Qt::Key_Down);
    const CAppProfile& profile = app.workspace().profile();
    // 600 is held at 500. The fill limit stays at 20, so the two tools do not share theirs.
    EXPECT_EQ(limit.text(), "500");
    EXPECT_EQ(std::tuple(profile.wandLimit, profile.wandTarget, profile.fillLimit), std::tuple(500, 1, 20));

    tools.selectPenTool(eTool::RotateView);
    click(options, {55, 42});
    EXPECT_EQ(app.paper().view().viewAngleDeg(), -359);
    // One click takes -359 to no rotation, as the angle goes round the full circle.
    click(options, {145, 42});
    EXPECT_FALSE(app.paper().view().isRotated());

    tools.selectPenTool(eTool::ZoomIn);
    const CExpectedDialog user([](QWidget& widget) {
        auto& menu = dynamic_cast<QMenu&>(widget);
        // The ticked entry is the current level; entry 12 sits four places further on and gives
        // level 4.
        EXPECT_TRUE(menu.actions()[8]->isChecked());
        EXPECT_EQ(menu.actions()[12]->text(), "200%");
        menu.setActiveAction(menu.actions()[12]);
        QTest::keyClick(&menu, Qt::Key_Return);
    });
    click(options, {120, 18});
    EXPECT_EQ(app.paper().view().zoomLevel(), 4);
}

TEST(Navigator, DraggingCentresTheViewOnThePointerAlsoWhenRotated) {
    CTestProgram app;
    TDrawWindow& window = app.newPicture({3000, 2000});
    auto& navigator = app.show<TPreviewWindow>(eToolWindow::Navigator);
    const QRect shown = navigator.imageRect();
    for (const float angle : {0.F, -30.F}) {
        window.setRotation(angle);
        // The second round has a different target, so that the view really has to move again.
        const QPoint target(angle == 0 ? 60 : 130, 50);
        drag(navigator, shown.center(), shown.topLeft() + target);
        const SPoint center = app.paper().view().getViewCenter();
        // The middle of the window counts, scroll bars included.
        EXPECT_NEAR(center.x, target.x() * 3000.0 / shown.width(), 10);
        // A point in the navigator stands for its share of the picture: with an image 100 high, 50
        // would mean row 1000. The same sum holds at -30 degrees, so the navigator's image stays
        // upright.
        EXPECT_NEAR(center.y, target.y() * 2000.0 / shown.height(), 10);
    }
    saveShot(navigator, "navigator");
}

} // namespace
} // namespace pictarelle
