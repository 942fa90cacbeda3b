/*
 * Drags the mouse with the moving, gradation, crop and selection tools and checks the picture, the
 * event count and the info line afterwards. The fixture paints a box, selects another and then
 * notes the state, so a test can end in one recorded step or in a picture that nothing has
 * touched. Positions are given in pixels of the canvas, and at() turns them into positions of the
 * view that is being tested. Where a test runs through several cases on one picture, each case has
 * to leave the state it found, by an undo or because its move was taken back.
 */
#include "engine/paint/gradation/gradation.h"
#include "engine/workspace/painting/color_mngr.h"
#include "ui/support/canvas_test.h"

namespace pictarelle {
namespace {

class DragTool : public CAnyViewTest {
protected:
    // The snapshot and the event count come last, so that the steps which paint and select are not
    // counted. The box covers 20 to 29 and the selection 40 to 49 on both axes, so they never
    // overlap and lie 20 pixels apart.
    DragTool() {
        fillBox({20, 20, 10, 10});
        selectBox({40, 40, 10, 10});
        m_before = snapshotOf(paper());
        m_events = eventCount();
    }

    // Of the red box and of the selection.
    SPoint boxCorner() const {
        return firstPixel([&](SPoint pixel) { return isPainted(pixel); });
    }
    SPoint selectionCorner() const {
        return firstPixel([&](SPoint pixel) { return isSelected(pixel); });
    }
    // A drag is measured in the view and truncated, which may cost a rotated one a pixel.
    void expectNear(SPoint actual, SPoint expected) const {
        const int slack = view().isRotated() ? 1 : 0;
        EXPECT_NEAR(actual.x, expected.x, slack);
        EXPECT_NEAR(actual.y, expected.y, slack);
    }

    // Compares with m_before and m_events, so a test that changes the picture on purpose has to
    // take both anew first. The offset of the outline and the info line are checked too, because a
    // drag shows itself there before anything is recorded.
    void expectUntouched() const {
        EXPECT_TRUE(samePicture(paper(), m_before));
        EXPECT_TRUE(isInStep(paper()));
        EXPECT_EQ(eventCount(), m_events);
        EXPECT_EQ(paper().masks().antsOffset(), SPoint{});
        EXPECT_EQ(workspace().readout().infoLine1, "");
    }

    SPictureSnapshot m_before;
    int m_events;

private:
    // Goes row by row from the top, so the first match of an upright rectangle is its top left
    // corner. {-1, -1} means that no pixel matches.
    SPoint firstPixel(const std::function<bool(SPoint)>& matches) const {
        for (int y = 0; y < paper().canvasSize().height; ++y)
            for (int x = 0; x < paper().canvasSize().width; ++x)
                if (matches({x, y})) return {x, y};
        return {-1, -1};
    }
};
INSTANTIATE_TEST_SUITE_P(, DragTool, testing::ValuesIn(kViewCases));

TEST_P(DragTool, TheLayerFollowsTheDragAndLandsWhereItWasShown) {
    choose(eTool::MoveLayer);
    // Only the press and the last position count, not the detour by {50, 50}: from {60, 60} to
    // {72, 52} is 12 right and 8 up, which takes the corner from {20, 20} to {32, 12}.
    pressAlong({{60, 60}, {50, 50}, {72, 52}});
    const SPoint shown = boxCorner();
    expectNear(shown, {32, 12});
    EXPECT_EQ(workspace().readout().infoLine1,
              QString::asprintf("dx : %4d,   dy : %4d", shown.x - 20, shown.y - 20).toStdString());
    EXPECT_FALSE(window().mayRefreshWhileDragging());
    release(surface(), at({72, 52}));

    // Exact in a rotated view as well: the release may not shift the layer by even the one pixel
    // that is allowed above.
    EXPECT_EQ(boxCorner(), shown);
    EXPECT_EQ(selectionCorner(), (SPoint{40, 40}));
    EXPECT_TRUE(isOneRecordedStep(m_before));
}

TEST_P(DragTool, TheSecondVariantTakesTheSelectionAlong) {
    choose(eTool::MoveLayer, 1);
    dragAlong({{60, 60}, {54, 69}});
    expectNear(boxCorner(), {14, 29});
    // Compared with the box and not with fixed numbers, since a rotated view may cost a pixel, but
    // then it has to cost both the same one.
    EXPECT_EQ(selectionCorner(), (boxCorner() + SPoint{20, 20}));
    EXPECT_TRUE(isOneRecordedStep(m_before));
}

TEST_P(DragTool, ASelectionToolMovesTheSelectionThatItIsPressedOn) {
    choose(eTool::SelectBox);
    // {45, 45} lies within the selection, so the drag moves it by 20 and -10 and does not begin a
    // new one.
    dragAlong({{45, 45}, {65, 35}});
    expectNear(selectionCorner(), {60, 30});
    EXPECT_EQ(boxCorner(), (SPoint{20, 20}));
    EXPECT_EQ(workspace().modes().mode(), eSelectMode::Box);
    EXPECT_TRUE(isOneRecordedStep(m_before));
}

TEST_P(DragTool, AGroupMovesAsOne) {
    const int head = paper().getCurLayerIndex();
    paper().deselect();
    paper().newLayerAbove(eBlendMode::Normal);
    fillBox({50, 50, 6, 6});
    ASSERT_TRUE(paper().changeLayerDepth(head + 1, true));
    paper().selectLayer(head);
    // Taken here because m_before knows nothing of the second layer. The first layer is current
    // again by now, and the drag has to take the other one along.
    const SPictureSnapshot before = snapshotOf(paper());

    choose(eTool::MoveLayer);
    pressAlong({{10, 10}, {30, 10}});
    // The second box covers 50 to 55, so 20 pixels further right it holds {73, 53}. The probes lie
    // inside the boxes, where a pixel lost to rotation does not matter.
    EXPECT_TRUE(isPainted({73, 53}));
    release(surface(), at({30, 10}));
    EXPECT_TRUE(isPainted({73, 53}) && isPainted({45, 25}) && !isPainted({53, 53}));
    EXPECT_TRUE(isOneRecordedStep(before));
}

TEST_P(DragTool, AMoveThatIsTakenBackLeavesNoTrace) {
    // Each runs while the button is still down. The second goes back to the place of the press, so
    // its release ends a move of nothing; after the others the release finds no drag to end.
    const std::function<void()> endings[]{
        [&] { hitKey(Qt::Key_Escape); },
        [&] {
            moveTo(surface(), at({60, 60}));
        },
        [&] {
            click(surface(), at({70, 50}), kRight);
        },
        [&] { choose(eTool::Picker); },
        [&] { giveKeyboardAway(); },
    };
    for (const auto& end : endings) {
        takeKeyboardBack();
        choose(eTool::MoveLayer, 1);
        pressAlong({{60, 60}, {70, 50}});
        // Without a visible move first, the checks after the ending would prove nothing.
        ASSERT_NE(boxCorner(), (SPoint{20, 20}));
        end();
        EXPECT_EQ(boxCorner(), (SPoint{20, 20}));
        release(surface(), at({60, 60}));
        expectUntouched();
    }
}

TEST_P(DragTool, AMoveThatTheLayerCannotGrowForIsReportedAndTakenBack) {
    choose(eTool::MoveLayer);
    dragAlong({{60, 60}, {100'000, 100'000}});
    EXPECT_TRUE(boxes.takeTexts().contains("图层移动失败了！"));
    expectUntouched();
}

TEST_P(DragTool, NoCommandRunsInTheMiddleOfADrag) {
    choose(eTool::MoveLayer);
    pressAlong({{60, 60}, {70, 50}});
    // An undo here would take away what the fixture has made, and expectUntouched() would notice.
    // Only Escape may act, and on the drag alone.
    hitKey(Qt::Key_Z, Qt::ControlModifier);
    hitKey(Qt::Key_Insert);
    hitKey(Qt::Key_Escape);
    release(surface(), at({70, 50}));
    expectUntouched();
}

TEST_P(DragTool, CursorKeysMoveByPixelsOfThePictureInOneStep) {
    // The two presses with Shift add up to 11 pixels, from 20 to 31 for the box and from 40 to 51
    // for the selection. Which of them moves depends on the tool and its variant.
    const struct {
        eTool tool;
        int variant;
        SPoint box, selection;
    } cases[]{{eTool::MoveLayer, 0, {31, 20}, {40, 40}},
              {eTool::MoveLayer, 1, {31, 20}, {51, 40}},
              {eTool::SelectFree, 0, {20, 20}, {51, 40}}};
    for (const auto& each : cases) {
        choose(each.tool, each.variant);
        hitKey(Qt::Key_Right, Qt::ShiftModifier);
        hitKey(Qt::Key_Right, Qt::ShiftModifier);
        EXPECT_EQ(boxCorner(), each.box);
        // The move stays open between the keys: until Return settles it, the layer cannot be
        // edited and the window refuses to close.
        EXPECT_FALSE(document().canEditLayer());
        EXPECT_FALSE(window().close());
        hitKey(Qt::Key_Return);

        EXPECT_EQ(boxCorner(), each.box);
        EXPECT_EQ(selectionCorner(), each.selection);
        EXPECT_EQ(workspace().modes().mode(), toolVariants(each.tool)[each.variant]);
        EXPECT_TRUE(isOneRecordedStep(m_before));
        document().undo();
    }
}

TEST_P(DragTool, ACursorKeyMoveIsCancelledByEscapeOrTheRightButtonAndKeptOtherwise) {
    // The last one does not cancel as such: Up makes good the Down before it, and Return then
    // settles a move of nothing, which must not be recorded.
    const std::function<void()> cancellings[]{
        [&] { hitKey(Qt::Key_Escape); },
        [&] {
            clickAt({5, 5}, kRight);
        },
        [&] { hitKey(Qt::Key_Up), hitKey(Qt::Key_Return); },
    };
    // The change to the pen has to stay last, because the loop does not choose the moving tool
    // again.
    const std::function<void()> keepings[]{
        [&] { hitKey(Qt::Key_Space); },
        [&] {
            clickAt({5, 5});
        },
        [&] { choose(eTool::Pen); },
    };
    choose(eTool::MoveLayer);
    for (const auto& cancel : cancellings) {
        hitKey(Qt::Key_Down);
        cancel();
        EXPECT_TRUE(document().canEditLayer());
        expectUntouched();
    }
    for (const auto& keep : keepings) {
        hitKey(Qt::Key_Down);
        keep();
        EXPECT_EQ(boxCorner(), (SPoint{20, 21}));
        EXPECT_TRUE(isOneRecordedStep(m_before));
        document().undo();
    }
}

TEST_P(DragTool, AGradationRunsFromThePressToTheRelease) {
    paper().deselect();
    workspace().colors().setBackground(kBlue);
    choose(eTool::Gradation);
    const SPictureSnapshot before = snapshotOf(paper());
    dragAlong({{30, 40}, {70, 44}}, kCtrl);
    // Blue runs to red over 40 pixels, so a pixel beside an end is still within some ten levels of
    // its pure colour, and the middle is half of each.
    EXPECT_GT(blueOf(colourAt({31, 40})), 240);
    EXPECT_NEAR(redOf(colourAt({50, 40})), 128, 8);
    EXPECT_GT(redOf(colourAt({69, 40})), 240);
    EXPECT_EQ(colourAt({50, 5}), colourAt({50, 75})) << "Ctrl has made it level";
    EXPECT_TRUE(isOneRecordedStep(before));

    const SPictureSnapshot filled = snapshotOf(paper());
    const SGradPoints placed = paper().gradation().getPoints();
    // The press goes without Shift and only the release has it, so the key counts at the end of
    // the drag.
    pressAlong({{10, 10}, {20, 70}});
    release(surface(), at({20, 70}), kShift);
    EXPECT_TRUE(samePicture(paper(), filled)) << "Shift only places the ends";
    EXPECT_NE(paper().gradation().getPoints().start, placed.start);
}

TEST_P(DragTool, APlainGradationKeepsItsDirectionAndTheRightButtonPicksForIt) {
    paper().deselect();
    workspace().colors().setBackground(kBlue);
    choose(eTool::Gradation);
    const SPictureSnapshot before = snapshotOf(paper());
    dragAlong({{30, 40}, {70, 44}});
    // The drag is 40 across and 4 down, so a row adds 4 / (40² + 4²) of the way. Over the 70 rows
    // from 5 to 75 that makes 0.173, or 44 of 255 levels; a level gradation would give 0.
    EXPECT_NEAR(redOf(colourAt({50, 75})) - redOf(colourAt({50, 5})), 44, 10);
    EXPECT_TRUE(isOneRecordedStep(before));

    profile().useRBtnColPicker = true;
    clickAt({50, 40}, kRight);
    EXPECT_EQ(workspace().colors().foreground(), colourAt({50, 40}));
}

TEST_P(DragTool, EscapeTakesBackEveryOtherDragWithItsOverlay) {
    paper().setAntsVisible(false);
    // Taken again now that the outline is hidden, since expectUntouched() compares with these. A
    // visible outline could also make two grabs differ.
    m_before = snapshotOf(paper());
    m_events = eventCount();
    const QImage plain = surface().grab().toImage();
    for (const eTool tool : {eTool::Gradation, eTool::Crop, eTool::Cut, eTool::SelectBox}) {
        choose(tool);
        pressAlong({{45, 45}, {70, 65}});
        // The last is a move of the selection, whose outline is hidden.
        EXPECT_EQ(surface().grab().toImage() == plain, tool == eTool::SelectBox);
        hitKey(Qt::Key_Escape);
        release(surface(), at({70, 65}));
        EXPECT_EQ(surface().grab().toImage(), plain);
        expectUntouched();
    }
}

TEST_P(DragTool, CroppingCutsOrGrowsTheCanvas) {
    choose(eTool::Crop);
    pressAlong({{70, 60}, {15, 10}});
    release(surface(), at({15, 10}), kShift);
    // The frame is drawn from its lower right corner: 70 - 15 = 55 wide and 60 - 10 = 50 high. The
    // box then lies at 20 - 15 = 5 and 20 - 10 = 10.
    expectNear({paper().canvasSize().width, paper().canvasSize().height}, {55, 50});
    expectNear(boxCorner(), {5, 10});
    EXPECT_TRUE(isOneRecordedStep(m_before));
    document().undo();
    // Lets what the undo has queued run before at() is asked for positions again.
    QCoreApplication::processEvents();

    // Three drags that must change nothing are checked together below: a frame out to x = 110 with
    // Shift, one without any size, and one with the cutting tool.
    pressAlong({{50, 50}, {110, 60}});
    release(surface(), at({110, 60}), kShift);
    dragAlong({{50, 50}, {50, 50}});
    choose(eTool::Cut);
    dragAlong({{15, 15}, {35, 35}});
    expectUntouched();

    choose(eTool::Crop);
    dragAlong({{50, 50}, {110, 60}}, kCtrl);
    // Ctrl makes a square of the longer side, so 60 by 10 becomes 60 by 60.
    expectNear({paper().canvasSize().width, paper().canvasSize().height}, {60, 60});
}

} // namespace
} // namespace pictarelle
