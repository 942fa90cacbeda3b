// What the keys held and the middle button make of a drag, whichever tool is chosen.

#include "engine/workspace/painting/color_mngr.h"
#include "engine/workspace/painting/current_pen.h"
#include "ui/controls/look/cursors.h"
#include "ui/support/canvas_test.h"

namespace pictarelle {
namespace {

constexpr SButton kCtrlAlt{.modifiers = Qt::ControlModifier | Qt::AltModifier};

// Runs a gesture under the zoom and angle of the current view case, which GetParam() supplies, and
// checks that whatever the keys called up ends with the gesture.
class HeldKeys : public CAnyViewTest {
protected:
    // With every variant of every tool outside one group, the gesture leaves the picture and the tool as they were.
    void withEveryTool(std::optional<eToolGroup> except, const std::function<void()>& gesture) {
        // Counted once for the whole loop, so an event recorded under one variant also fails the
        // checks of the variants after it.
        const int events = eventCount();
        for (int number = 0; number < kToolCount; ++number) {
            const auto tool = static_cast<eTool>(number);
            int variant = 0;
            for (const SToolMode mode : toolVariants(tool)) {
                // An empty `except` equals no group, so passing {} leaves no variant out.
                if (mode.group == except) continue;
                SCOPED_TRACE(testing::Message() << "tool " << number << ", variant " << variant);
                // Gestures zoom, turn and move the view, so it is set back before the next one.
                // Without this, AltRotatesTheView would be a further 90 degrees off at its second
                // variant.
                window().setZoomLevelCentred(GetParam().zoomLevel);
                window().setRotation(GetParam().degrees);
                choose(tool, variant++);
                gesture();
                EXPECT_EQ(workspace().modes().mode(), mode);
                EXPECT_EQ(eventCount(), events);
            }
        }
    }

    void withSpace(const std::function<void()>& gesture) const {
        // The key is let go before withEveryTool compares the mode, so a tool that stayed switched
        // after Space would show there.
        holdKey(Qt::Key_Space, true);
        gesture();
        holdKey(Qt::Key_Space, false);
    }
};
INSTANTIATE_TEST_SUITE_P(, HeldKeys, testing::ValuesIn(kViewCases));

TEST_P(HeldKeys, ShiftPicks) {
    fillBox({30, 30, 1, 1});
    // Select tools are left out because Shift adds to the selection there, as the CrossPlus and
    // WandPlus cursors below tell.
    withEveryTool(eToolGroup::Select, [&] {
        // Blue first, since a red left over from the variant before would hide a pick that failed.
        workspace().colors().setForeground(kBlue);
        pressAlong({{30, 30}}, kShift);
        // Pixel 50, 50 lies outside the one-pixel box, so the picked red must survive a move and a
        // release elsewhere, both sent without kShift.
        moveTo(surface(), at({50, 50}));
        release(surface(), at({50, 50}));
        EXPECT_EQ(workspace().colors().foreground(), kRed);
        EXPECT_EQ(view().zoomLevel(), GetParam().zoomLevel);
        EXPECT_EQ(view().isRotated(), GetParam().degrees != 0);
    });
}

TEST_P(HeldKeys, SpaceMovesTheView) {
    withEveryTool({}, [&] {
        // Both are window positions taken before the drag: the picture pixel under `start` must
        // afterwards be found at `end`, give or take one pixel of rounding.
        const QPoint start = at({30, 30}), end = start + QPoint(24, -12);
        withSpace([&] { drag(surface(), start, end); });
        EXPECT_LE((at({30, 30}) - end).manhattanLength(), 1);
    });
}

TEST_P(HeldKeys, SpaceWithCtrlZoomsInAndWithAltAsWellOut) {
    // Zoom tools have their own use for Ctrl: with ZoomIn it turns the press into zooming out.
    withEveryTool(eToolGroup::Zoom, [&] {
        withSpace([&] { clickAt({30, 30}, kCtrl); });
        EXPECT_EQ(view().zoomLevel(), GetParam().zoomLevel + 1);
        withSpace([&] { clickAt({40, 40}, kCtrlAlt); });
        EXPECT_EQ(view().zoomLevel(), GetParam().zoomLevel);
    });
}

TEST_P(HeldKeys, AltRotatesTheView) {
    withEveryTool({}, [&] {
        // From right of the middle to below it is a quarter turn on the screen, which takes 90
        // from the view's angle: a case at 0 ends at -90.
        drag(surface(), middle() + QPoint(40, 0), middle() + QPoint(0, 40), kAlt);
        EXPECT_NEAR(view().viewAngleDeg(), GetParam().degrees - 90, 0.01);
    });
}

TEST_P(HeldKeys, CtrlWithAltSizesThePen) {
    withEveryTool(eToolGroup::Zoom, [&] {
        // The size value counts hundredths, so 300 is shown as 3. Half of the 24 pixels dragged,
        // divided by the zoom scale, is added: at scale 2 that makes 3 + 6 = 9. The drag changes
        // the size, so it is set again for the next variant.
        workspace().pen().setSizeValue(300);
        drag(surface(), middle(), middle() + QPoint(24, 0), kCtrlAlt);
        EXPECT_FLOAT_EQ(workspace().pen().getSizeDisplay(), 3 + 12 / view().getZoomScale());
    });
}

using MiddleButton = CAnyViewTest;
INSTANTIATE_TEST_SUITE_P(, MiddleButton, testing::ValuesIn(kViewCases));

TEST_P(MiddleButton, EditsAsTheLeftOneDoesWithTheToolThatTheSettingNames) {
    // Settings 3 to 10 name editing tools; 1, 2 and the setting that the fixture starts with act
    // on the view or the pen, in the test below.
    const std::tuple<int, eTool> functions[]{{3, eTool::MoveLayer},  {4, eTool::Gradation}, {5, eTool::FilledShape},
                                             {6, eTool::FreeFill},   {7, eTool::Bucket},    {8, eTool::SelectBox},
                                             {9, eTool::SelectFree}, {10, eTool::Wand}};
    const std::vector<SPoint> path{{20, 15}, {80, 15}, {70, 65}};
    fillBox({40, 40, 30, 30});
    const SPictureSnapshot before = snapshotOf(paper());
    for (const auto& [function, tool] : functions) {
        SCOPED_TRACE(function);
        choose(tool);
        dragAlong(path);
        const SPictureSnapshot expected = snapshotOf(paper());
        // The left button's result is the yardstick; it is undone so that the middle button starts
        // from the same picture.
        document().undo();

        // With Pen chosen, a drag that ignored the setting would draw a stroke, and a switch of
        // tool that outlasted the drag would show in the group.
        choose(eTool::Pen);
        profile().mouseMBtnFunc = function;
        dragAlong(path, kMiddle);
        EXPECT_TRUE(samePicture(paper(), expected));
        EXPECT_TRUE(isOneRecordedStep(before));
        EXPECT_EQ(workspace().modes().group(), eToolGroup::Pen);
        document().undo();
    }
}

TEST_P(MiddleButton, MovesOrRotatesTheViewOrSizesThePen) {
    const QPoint start = at({30, 30}), step(24, 0);
    drag(surface(), start, start + step, kMiddle);
    EXPECT_LE((at({30, 30}) - start - step).manhattanLength(), 1);

    profile().mouseMBtnFunc = 1;
    drag(surface(), middle() + QPoint(40, 0), middle() + QPoint(0, 40), kMiddle);
    EXPECT_NEAR(view().viewAngleDeg(), GetParam().degrees - 90, 0.01);

    profile().mouseMBtnFunc = 2;
    drag(surface(), start, start + step, kMiddle);
    EXPECT_FLOAT_EQ(workspace().pen().getSizeDisplay(), 3 + 12 / view().getZoomScale());
}

using Cursor = CCanvasTest;

TEST_F(Cursor, TellsWhatAPressWouldDo) {
    selectBox({20, 20, 20, 20});
    // The selection covers pixels 20 to 39 both ways, so 30 is within it and 60 is not.
    const SPoint inside{30, 30}, outside{60, 60};
    const struct {
        eTool tool;
        SPoint pixel;
        SButton how;
        eCursor cursor;
    } cases[]{
        {eTool::Pen, inside, {}, eCursor::Point2},
        {eTool::Pen, outside, kShift, eCursor::Spuit},
        {eTool::ZoomIn, inside, kCtrl, eCursor::Minus},
        {eTool::SelectBox, outside, {}, eCursor::Cross},
        {eTool::SelectBox, inside, {}, eCursor::MoveSel},
        {eTool::SelectFree, outside, kShift, eCursor::CrossPlus},
        {eTool::SelectFree, inside, kCtrl, eCursor::CrossMinus},
        {eTool::Wand, outside, kShift, eCursor::WandPlus},
        {eTool::Wand, inside, kCtrl, eCursor::WandMinus},
    };
    for (const auto& each : cases) {
        choose(each.tool);
        // No button goes down: the cursor has to follow from the tool, the place and the keys
        // alone.
        moveTo(surface(), at(each.pixel), each.how.modifiers);
        // QPixmap does not compare contents, so the images are compared; the hot spot is not. A
        // failure prints the index of its row.
        EXPECT_TRUE(surface().cursor().pixmap().toImage() == programCursor(each.cursor).pixmap().toImage())
            << &each - cases;
    }
}

} // namespace
} // namespace pictarelle
