/*
 * Checks who gets the input of a picture window: the chosen tool, a temporary one that keys or the
 * middle button bring in, or nobody. The first test asks the key rules directly; the others send
 * real presses, moves and keys to the window and look at the picture, the view and the recorded
 * events. The last two follow closing and the change of the active window.
 */
#include "engine/record/files/event_file.h"
#include "engine/workspace/documents/document_list.h"
#include "engine/workspace/documents/opening.h"
#include "engine/workspace/documents/playback.h"
#include "engine/workspace/painting/color_mngr.h"
#include "support/temp_folder.h"
#include "ui/canvas/input/temp_modes.h"
#include "ui/support/canvas_test.h"

#include <QPointer>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <thread>

namespace pictarelle {
namespace {

// An empty result keeps the chosen tool. The order of the rules matters where one set of keys
// contains another: Ctrl and Alt give the pen size, but with Space added they must zoom out. The
// index in the message names the case that failed.
TEST(TempModes, TheFirstRuleThatFitsTheKeysDecides) {
    const SToolMode pen{eToolGroup::Pen, 0}, picker{eToolGroup::Picker, 0};
    const std::pair<SPointerState, std::optional<SToolMode>> cases[]{
        {{pen}, {}},
        {{pen, {.ctrl = true}}, {}},
        {{pen, {.shift = true, .space = true}}, picker},
        {{pen, {.shift = true, .alt = true}}, eViewMode::Rotate},
        {{pen, {.ctrl = true, .alt = true}}, eViewMode::PenSize},
        {{pen, {.alt = true, .space = true}}, eViewMode::Move},
        {{pen, {.ctrl = true, .space = true}}, eZoomMode::In},
        {{pen, {.ctrl = true, .alt = true, .space = true}}, eZoomMode::Out},
        {{eZoomMode::Out, {.shift = true, .ctrl = true}}, eZoomMode::In},
        {{eLayerFillMode::Wand, {.shift = true}}, picker},
        {{eLayerFillMode::Wand, {.shift = true}, true}, {}},
        {{eSelectMode::Box, {.shift = true}}, {}},
        {{eSelectMode::Box, {}, true, true}, eDragMode::Selection},
        {{eSelectMode::Box, {.ctrl = true}, true, true}, {}},
        {{pen, {}, true, true}, {}},
    };
    for (const auto& each : cases) EXPECT_EQ(tempModeFromKeys(each.first), each.second) << &each - cases;
}

using Dispatch = CCanvasTest;

// The move and the release come without Shift, yet the pen must not start in the middle of the
// drag. A picked colour is no change to the picture, so no event is recorded.
TEST_F(Dispatch, ShiftPicksAndTheRestOfTheDragIsIgnored) {
    const int events = eventCount();
    pressAlong({{10, 10}}, kShift);
    moveTo(surface(), at({40, 40}));
    release(surface(), at({40, 40}));
    EXPECT_EQ(workspace().colors().foreground(), kWhite);
    EXPECT_EQ(eventCount(), events);
    EXPECT_FALSE(document().isModified());
}

// Work aside swallows input, also the release of a press that the picture had before the work began.
TEST_F(Dispatch, APressWhoseReleaseWorkAsideSwallowsLeavesTheNextDragWhole) {
    // The timer is set first and fires while runAside() handles events, so the release arrives in
    // the midst of the work. The work ends once the flag is set, which is atomic because the
    // worker reads it on another thread.
    const auto releaseAside = [&](SButton how) {
        std::atomic<bool> released = false;
        QTimer::singleShot(0, &main(), [&] {
            release(surface(), at({10, 10}), how);
            released = true;
        });
        main().runAside([&] {
            while (!released) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
    };
    const struct {
        eTool tool;
        SButton how;
    } cases[]{{eTool::Pen, kShift}, {eTool::Pen, {}}, {eTool::SelectBox, {}}};
    for (const auto& each : cases) {
        SCOPED_TRACE(&each - cases);
        choose(each.tool);
        pressAlong({{10, 10}}, each.how);
        // In the first case the press with Shift picks the white of the paper, and a white stroke
        // would not be seen.
        workspace().colors().setForeground(kRed);
        releaseAside(each.how);
        EXPECT_FALSE(window().isButtonHeld());
        // Taken after the broken-off press, so that the one step counted is the next drag alone.
        const SPictureSnapshot before = snapshotOf(paper());
        dragAlong({{30, 30}, {35, 35}, {40, 40}, {45, 45}, {50, 50}});
        EXPECT_TRUE(each.tool == eTool::Pen ? isPainted({40, 40}) : isSelected({40, 40}));
        EXPECT_TRUE(isOneRecordedStep(before));
        paper().deselect();
    }
}

// The pixel that was under the pointer at the start must have moved with it by (30, 20). With the
// key up again the pen's own bitmap cursor returns.
TEST_F(Dispatch, SpaceMovesTheViewForOneDragAndTheCursorSaysSo) {
    const QPoint start = at({10, 10});
    holdKey(Qt::Key_Space, true);
    EXPECT_EQ(surface().cursor().shape(), Qt::PointingHandCursor);
    drag(surface(), start, start + QPoint(30, 20));
    holdKey(Qt::Key_Space, false);

    EXPECT_EQ(at({10, 10}), start + QPoint(30, 20));
    EXPECT_FALSE(document().isModified());
    EXPECT_EQ(workspace().modes().group(), eToolGroup::Pen);
    EXPECT_EQ(surface().cursor().shape(), Qt::BitmapCursor);
}

// (11, 11) lies in the corner of the dragged box, where the chosen ellipse would not reach, so its
// red shows that another tool drew. The window refuses to close while the button is down. A number
// that names no tool, here 99, makes the button move the view.
TEST_F(Dispatch, TheMiddleButtonWorksAnotherToolAndGivesTheFirstBack) {
    choose(eTool::FilledShape, 2);
    profile().mouseMBtnFunc = 5;
    pressAlong({{10, 10}, {40, 40}}, kMiddle);
    EXPECT_FALSE(window().close());
    release(surface(), at({40, 40}), kMiddle);
    EXPECT_EQ(colourAt({11, 11}), kRed);
    EXPECT_EQ(workspace().modes().mode(), eFillMode::Ellipse);

    profile().mouseMBtnFunc = 99;
    const QPoint start = at({10, 10});
    drag(surface(), start, start + QPoint(8, 8), kMiddle);
    EXPECT_EQ(at({10, 10}), start + QPoint(8, 8));
}

// The first Insert fills the whole layer, and Delete empties just the selected box. After the last
// two shortcuts neither the outline nor the mask is in force, so Insert and Backspace reach points
// both inside and outside the old box.
TEST_F(Dispatch, KeysFillAndEraseTheSelectionOrElseTheLayer) {
    hitKey(Qt::Key_Insert);
    selectBox({10, 10, 20, 20});
    hitKey(Qt::Key_Delete);
    EXPECT_TRUE(!isPainted({15, 15}) && isPainted({50, 50}));

    constexpr Qt::KeyboardModifiers kBoth = Qt::ControlModifier | Qt::ShiftModifier;
    hitKey(Qt::Key_I, kBoth);
    EXPECT_TRUE(isSelected({50, 50}));
    hitKey(Qt::Key_H, kBoth);
    hitKey(Qt::Key_E, kBoth);
    EXPECT_FALSE(paper().state().antsVisible || paper().state().maskActive);

    hitKey(Qt::Key_Insert);
    const SPictureSnapshot before = snapshotOf(paper());
    hitKey(Qt::Key_Backspace);
    EXPECT_FALSE(isPainted({15, 15}) || isPainted({50, 50}));
    EXPECT_TRUE(isOneRecordedStep(before));
}

// The playback is stopped as soon as the selection exists, with the second box still to come. So
// it is not over, and there is a selection for the keys to work on. It is paused, or its own next
// step would change the picture and spoil the comparison.
TEST_F(Dispatch, DuringAPlaybackOnlyTheViewCanBeWorked) {
    fillBox({10, 10, 20, 20});
    selectBox({10, 10, 20, 20});
    fillBox({50, 50, 5, 5});
    const CTempFolder folder;
    ASSERT_TRUE(saveEventFile(folder.file("made.pe4"), paper()));
    CPlayback* playback = openFile(workspace(), folder.file("made.pe4"))->playback();
    while (!paper().hasSelection()) playback->playStep();
    playback->setPaused(true);
    const SPictureSnapshot before = snapshotOf(paper());

    for (const eTool tool : {eTool::Pen, eTool::ClearLayer, eTool::MoveLayer, eTool::SelectBox, eTool::Crop}) {
        choose(tool);
        dragAlong({{15, 15}, {25, 25}, {45, 45}});
        for (const Qt::Key key : {Qt::Key_Delete, Qt::Key_Insert, Qt::Key_Left, Qt::Key_Return}) hitKey(key);
    }
    EXPECT_TRUE(samePicture(paper(), before));
    // The view is still free: a drag with Alt turns it.
    drag(surface(), {200, 20}, {200, 200}, kAlt);
    EXPECT_TRUE(view().isRotated());
}

using Window = CCanvasTest;

// Each close takes the next answer. Cancel keeps the window, Yes leads to an empty file name and
// so keeps it too, and No lets it go. The document leaves the list at once, but the window is
// deleted later from the event loop, hence the guarded pointer and the wait.
TEST_F(Window, StaysOpenUnlessItsChangesAreSavedOrGivenUp) {
    const QPointer<TDrawWindow> closing = &window();
    fillBox({10, 10, 5, 5});
    boxes.answers = {eAnswer::Cancel, eAnswer::Yes, eAnswer::No};
    boxes.files = {""};
    EXPECT_FALSE(closing->close());
    EXPECT_FALSE(closing->close());
    EXPECT_TRUE(closing->close());
    EXPECT_TRUE(workspace().documents().all().empty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return closing.isNull(); }));
}

// Taking one window out of its maximised state is remembered in the profile. The two are then laid
// side by side, and a single drag on the second must both make it active and paint on it.
TEST_F(Window, CtrlF6GoesRoundAndOnlyTheActiveWindowIsPaintedOn) {
    TDrawWindow& first = window();
    TDrawWindow& second = newPicture();
    EXPECT_TRUE(profile().childWinMax);
    second.showNormal();
    EXPECT_FALSE(profile().childWinMax);
    first.setGeometry(0, 0, 300, 300);
    second.move(400, 0);

    hitKey(Qt::Key_F6, Qt::ControlModifier);
    EXPECT_EQ(&window(), &first);
    drag(second.surface(), {40, 40}, {90, 90});
    EXPECT_EQ(&window(), &second);
    EXPECT_TRUE(second.document().isModified());
    EXPECT_FALSE(first.document().isModified());

    // The second picture was painted on, so closing it asks; the first one becomes active again.
    boxes.answers = {eAnswer::No};
    second.close();
    EXPECT_EQ(&window(), &first);
}

} // namespace
} // namespace pictarelle
