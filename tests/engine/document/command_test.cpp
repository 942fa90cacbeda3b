/*
 * Tests the frame in which commands change a picture: what a command saves or keeps for undo, the
 * event it records, and how both are taken back. A table of sample changes runs through undo and
 * redo, failure, lack of memory and a lost event. The later tests cover the limits of the history,
 * nested and unrecorded commands, and edits made outside any command. Throughout, picture, undo
 * steps and event log must move together, so most tests compare a snapshot and an event count.
 */
#include "engine/document/command.h"
#include "engine/document/layers/layer_geometry.h"
#include "engine/events/packets/layers.h"
#include "support/allocation_failure.h"
#include "support/picture_snapshot.h"
#include "support/rasters.h"
#include "support/test_picture.h"

#include <gmock/gmock.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace pictarelle {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The frame does not look into events, so any will do.
constexpr SClearLayerPacket kSomeEvent{};

using TChange = std::function<void(TPaper&, CCommand&)>;

// A named sample change. `make` edits the picture directly and tells the command only what it has
// to save or keep. Where the command parameter has no name, the change must be undone without any
// such help.
struct SChange {
    const char* name;
    eUndoKind kind;
    TChange make;
};

// One for each family of undo steps, and for the ways in which they combine.
const SChange kChanges[] = {
    {"Pixels", eUndoKind::Pixels,
     [](TPaper& paper, CCommand& command) {
         // Saving comes before painting, since undo needs the old pixels, and it covers the same
         // rectangle. That rectangle starts above the image, so both calls have to cope with the
         // part outside.
         command.savePixels(1, {30, -5, 100, 40});
         paper.getLayer(1)->image.fillRect({30, -5, 100, 40}, 0xFF123456);
     }},
    {"WholeImage", eUndoKind::Filter,
     [](TPaper& paper, CCommand& command) {
         command.savePixels(1, paper.getLayer(1)->image);
         paper.getLayer(1)->image.xorAll(0x55);
     }},
    {"Alpha", eUndoKind::Alpha,
     [](TPaper& paper, CCommand& command) {
         // The old alpha has to be saved before it is overwritten.
         command.saveAlpha(1);
         paper.getLayer(1)->setAlpha(77);
     }},
    {"Transforms", eUndoKind::FlipVisibleHorizontal,
     [](TPaper& paper, CCommand& command) {
         // The command does the flip itself, so the body saves no pixels.
         for (int i = 0; i < paper.getLayerCount(); ++i) command.transformLayer(i, eLayerTransform::FlipHorizontal);
     }},
    {"Attributes", eUndoKind::OffsetWithMask,
     [](TPaper& paper, CCommand&) {
         // Nothing here is announced to the command: name, position, blend, lock, mask position
         // and paper colour must all come back regardless.
         CLayerData& layer = *paper.getLayer(1);
         layer.name = "moved";
         layer.moveBy({2, 3});
         layer.blend = {.mode = eBlendMode::Screen, .opacity = 9};
         layer.lockAlpha = true;
         paper.getCurMask()->moveBy({2, 3});
         paper.setPaperColor(0x808000);
     }},
    {"NewLayerPaintedInside", eUndoKind::SelectionToLayer,
     [](TPaper& paper, CCommand& command) {
         command.saveAlpha(1);
         paper.getLayer(1)->setAlpha(0);
         // The new layer did not exist when the command began. Undo has to remove it, and redo has
         // to bring it back together with what was painted on it afterwards.
         const int added = paper.addLayerAt(2, eBlendMode::Add, 200, true);
         command.savePixels(added);
         paper.getLayer(added)->image.fillRect({3, 3, 9, 9}, 0xFF00FF00);
     }},
    {"HeadChangedThenDeleted", eUndoKind::DeleteGroupHead,
     [](TPaper& paper, CCommand& command) {
         // Two layers change their attributes before one of them is taken out. Undo must put that
         // layer back visible, as it was before the command, not as it was when extracted.
         paper.getLayer(2)->setDepth(0);
         paper.getLayer(1)->visible = false;
         command.keep(paper.layers().extractAt(1));
     }},
    {"Order", eUndoKind::MoveLayer, [](TPaper& paper, CCommand&) { paper.layers().moveLayer(0, 2); }},
    {"MergeUnderTheSameId", eUndoKind::MergeDown,
     [](TPaper& paper, CCommand& command) {
         // The merge comes first, because it needs both layers in place. The layer at 2 is taken
         // out afterwards and handed to the command, as undo needs it back.
         command.keep(paper.layers().mergeLayers(1, 2, {}));
         command.keep(paper.layers().extractAt(2));
     }},
    {"CanvasTurn", eUndoKind::RotateCanvas,
     [](TPaper& paper, CCommand& command) {
         command.turnCanvas(eTurn::Clockwise);
         paper.setCanvasSize(paper.canvasSize());
     }},
    {"BothListsReplaced", eUndoKind::Resample,
     [](TPaper& paper, CCommand& command) {
         constexpr SSize kSize{130, 20};
         // Both new lists are built from the old ones, so they must be complete before the
         // exchanges. Each exchange puts the new list in and hands the old one to the command.
         auto layers = makeResizeLayerEx(paper.layers(), {4, -4}, kSize, eLayerCopy::Attributes);
         auto masks = makeZoomMask(paper.masks(), kSize, eResampleMethod{1});
         command.keep(std::exchange(paper.layers(), std::move(*layers)));
         command.keep(std::exchange(paper.masks(), std::move(*masks)));
         paper.setCanvasSize(kSize);
     }},
    {"MaskAdded", eUndoKind::AddMask,
     [](TPaper& paper, CCommand&) { paper.masks().setCurrent(paper.masks().addEmptyMask(2)); }},
    {"MaskDeleted", eUndoKind::DeleteMask,
     [](TPaper& paper, CCommand& command) { command.keep(paper.masks().removeMask(1)); }},
    {"MaskReplaced", eUndoKind::ReplaceMask,
     [](TPaper& paper, CCommand& command) { command.keep(paper.masks().clearMask(1)); }},
    {"MaskInverted", eUndoKind::InvertMask,
     [](TPaper& paper, CCommand& command) {
         // The body inverts the mask and then merely reports it; no earlier copy is handed over,
         // as a second inversion restores the mask.
         paper.masks().invertMask(1);
         command.maskInverted(1);
     }},
};

// Sets up the picture that the tests share and offers `run` to change it inside a command. Layer 1
// and mask 1 are current, and the log holds two events, so the tests count events from 2.
class Commands : public testing::Test, public CTestPicture {
protected:
    Commands() {
        addLayer(randomRaster({80, 70}, 1), {5, 9});
        paper.getLayer(addLayer(randomRaster({64, 48}, 2)))->setDepth(1);
        paper.masks().setCurrent(1);
        select({10, 10, 20, 20});
        paper.selectLayer(1);
        paper.updateAll();
        // Taken last, after updateAll, because the tests compare the picture with it after undo.
        start = snapshotOf(paper);
    }

    // Makes the change as a command would; `finish` is the last thing that the body does.
    bool run(
        eUndoKind kind, const TChange& change, const std::function<bool()>& finish = [] { return true; }) {
        // The event is recorded before the change and `finish` runs after everything else. A
        // `finish` that fails thus leaves the most to take back: the event, the change and the
        // busy state.
        return paper.runCommand({.kind = kind, .busy = true}, [&](CCommand& command) {
            command.record(kSomeEvent);
            change(paper, command);
            // The change may have moved or replaced the layer at the current index, so the index
            // is selected anew before the picture is refreshed.
            paper.selectLayer(paper.getCurLayerIndex());
            paper.updateAll();
            return finish();
        });
    }

    int undoCount() const { return paper.history().undoMngr()->undoCount(); }

    // The picture as the constructor left it, which undoing everything must bring back.
    SPictureSnapshot start;
};

// Runs each of its tests once for every entry of kChanges.
class EachChange : public Commands, public testing::WithParamInterface<SChange> {};

TEST_P(EachChange, IsUndoneAndRedoneWithItsEvent) {
    ASSERT_TRUE(run(GetParam().kind, GetParam().make));
    const SPictureSnapshot changed = snapshotOf(paper);
    // A change may choose another mask, as MaskAdded does. Undo must return to mask 1 and redo to
    // this one.
    const int chosenMask = paper.getCurMaskIndex();
    // A change without effect would pass all the checks below.
    ASSERT_FALSE(samePicture(changed, start));
    // The second round shows that redo leaves a step which can be undone again.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(paper.undo());
        EXPECT_TRUE(samePicture(paper, start));
        EXPECT_TRUE(isInStep(paper));
        EXPECT_EQ(paper.getCurLayerIndex(), 1);
        EXPECT_EQ(paper.getCurMaskIndex(), 1);
        // The log follows: the command's event leaves with undo and returns with redo.
        EXPECT_EQ(eventCount(), 2);

        ASSERT_TRUE(paper.redo());
        EXPECT_TRUE(samePicture(paper, changed));
        EXPECT_TRUE(isInStep(paper));
        EXPECT_EQ(paper.getCurMaskIndex(), chosenMask);
        EXPECT_EQ(eventCount(), 3);
    }
    EXPECT_THAT(prompts.warnings, IsEmpty());
    EXPECT_EQ(prompts.busyDepth, 0);
}

TEST_P(EachChange, IsRolledBackWhenTheCommandFails) {
    // The stroke gives the failing command an earlier step to spare. It brings the log to three
    // events, the count expected after each failure.
    drawStroke({{5, 5}, {40, 30}});
    const SPictureSnapshot before = snapshotOf(paper);
    // The three ways to fail are a plain refusal, lack of memory and any other exception. All must
    // leave the same picture, but they differ in what the user is told.
    const std::function<bool()> failures[] = {[] { return false; }, []() -> bool { throw std::bad_alloc(); },
                                              []() -> bool { throw std::runtime_error("why"); }};
    for (const auto& fail : failures) {
        EXPECT_FALSE(run(GetParam().kind, GetParam().make, fail));
        EXPECT_TRUE(samePicture(paper, before));
        EXPECT_TRUE(isInStep(paper));
        EXPECT_EQ(eventCount(), 3);
    }
    // The plain refusal adds no warning, bad_alloc adds one, and the runtime_error adds a general
    // one followed by its own text.
    EXPECT_THAT(prompts.warnings, ElementsAre("因为内存不足所以不能执行！", "因为发生意外所以不能执行！", "why"));
    EXPECT_EQ(prompts.busyDepth, 0);
    // Rolling back has left the earlier stroke's step in place, so one undo leads to the start.
    ASSERT_TRUE(paper.undo());
    EXPECT_TRUE(samePicture(paper, start));
}

TEST_P(EachChange, IsUndoneWhollyOrNotAtAllWithoutMemory) {
    ASSERT_TRUE(run(GetParam().kind, GetParam().make));
    const SPictureSnapshot changed = snapshotOf(paper);
    // The lambda limits the lack of memory to the undo itself; the comparisons after it can
    // allocate again. Either outcome is allowed, but picture and event count must agree on which
    // it was.
    const bool undone = [&] {
        const CAllocationFailure failure;
        return paper.undo();
    }();
    EXPECT_TRUE(samePicture(paper, undone ? start : changed));
    EXPECT_EQ(eventCount(), undone ? 2 : 3);
}

TEST_P(EachChange, IsTakenBackWithoutUndoWhenItsEventIsLost) {
    // With no undo steps allowed, the command must still be able to take its change back when the
    // event turns out to be lost.
    paper.history().changeUndoSteps(0);
    const size_t logEnd = paper.events().log().committedEnd();
    EXPECT_FALSE(paper.runCommand({.kind = GetParam().kind}, [&](CCommand& command) {
        GetParam().make(paper, command);
        paper.selectLayer(paper.getCurLayerIndex());
        paper.updateAll();
        // The loss is reported after the change is made, and the body still returns true, so this
        // alone causes the rollback.
        command.noteEvent(eRecordResult::Full);
        return true;
    }));
    EXPECT_TRUE(samePicture(paper, start));
    EXPECT_TRUE(isInStep(paper));
    EXPECT_EQ(paper.events().log().committedEnd(), logEnd);
    // The exchange also empties the list, so that the check at the end sees only later warnings.
    EXPECT_THAT(std::exchange(prompts.warnings, {}), ElementsAre(kLogFullWarning));

    // Recorded, it stays, with nothing to undo.
    ASSERT_TRUE(run(GetParam().kind, GetParam().make));
    EXPECT_FALSE(samePicture(paper, start));
    EXPECT_TRUE(isInStep(paper));
    EXPECT_FALSE(paper.canUndo());
    EXPECT_THAT(prompts.warnings, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Commands, EachChange, testing::ValuesIn(kChanges),
                         [](const auto& test) { return test.param.name; });

TEST_F(Commands, EightOfNineStrokesAreUndoneAndTheLogFollows) {
    std::vector<SPictureSnapshot> states;
    for (int row = 1; row <= 9; ++row) {
        const float y = 4.0f * static_cast<float>(row);
        drawStroke({{5, y}, {60, y}});
        states.push_back(snapshotOf(paper));
    }
    // `left` is the number of strokes still on the picture, and states[left - 1] was taken just
    // after that many. After eight undos the first stroke remains and can no longer be undone.
    for (int left = 8; left >= 1; --left) {
        ASSERT_TRUE(paper.undo());
        EXPECT_TRUE(samePicture(paper, states[left - 1]));
        EXPECT_EQ(eventCount(), 2 + left);
    }
    EXPECT_FALSE(paper.undo());
    for (int done = 2; done <= 9; ++done) {
        ASSERT_TRUE(paper.redo());
        EXPECT_TRUE(samePicture(paper, states[done - 1]));
        EXPECT_EQ(eventCount(), 2 + done);
    }
    EXPECT_FALSE(paper.redo());

    // Nine strokes less two leave seven, and the new one makes eight. It has to drop the undone
    // strokes from the history and from the log alike.
    paper.undo();
    paper.undo();
    drawStroke({{5, 45}, {60, 45}});
    EXPECT_FALSE(paper.canRedo());
    EXPECT_EQ(paper.events().redoDepth(), 0);
    EXPECT_EQ(eventCount(), 2 + 8);
    EXPECT_THAT(prompts.warnings, IsEmpty());
}

TEST_F(Commands, TheLogReachesAsFarBackAsUndoAtEveryLimit) {
    // The limit of 0 comes before 8 so that the history is also seen to work again after having
    // been off.
    for (const int undoMax : {50, 1, 0, 8}) {
        paper.history().changeUndoSteps(undoMax);
        // Ninety changes are more than the largest number kept, 50 + 32 = 82, so the limit and not
        // the number of changes decides how many are undone.
        for (uint32_t color = 0; color < 90; ++color) paper.changePaperColor(color);
        int undone = 0;
        while (paper.undo()) ++undone;
        // Colour changes get 32 steps beyond the limit: 1 allows 33 and 8 allows 40. With a limit
        // of 0 there are none.
        EXPECT_EQ(undone, undoMax > 0 ? undoMax + 32 : 0);
        while (paper.redo()) --undone;
        EXPECT_EQ(undone, 0);
    }
    EXPECT_THAT(prompts.warnings, IsEmpty());
}

// changePaperColor is a command too. Run inside another, it adds neither an event nor a step of
// its own, so a single undo takes back both the opacity and the colour.
TEST_F(Commands, AnInnerCommandJoinsTheOuterOne) {
    ASSERT_TRUE(run(eUndoKind::Opacity, [](TPaper& picture, CCommand&) {
        picture.getLayer(1)->blend.opacity = 1;
        picture.changePaperColor(0x010203);
    }));
    EXPECT_EQ(eventCount(), 3);
    EXPECT_EQ(undoCount(), 1);
    paper.undo();
    EXPECT_TRUE(samePicture(paper, start));
}

TEST_F(Commands, LeaveTheHistoryAloneWhenUnrecordedOrRefusedBeforeTheirEvent) {
    drawStroke({{5, 5}, {40, 30}});
    drawStroke({{5, 9}, {40, 35}});
    // This leaves one stroke to undo and one to redo, with three events in the log. The redo step
    // is what a careless command would destroy.
    paper.undo();
    // The body refuses before it has recorded an event, so the redo step must survive even though
    // pixels were saved.
    EXPECT_FALSE(paper.runCommand({eUndoKind::Pixels}, [](CCommand& command) {
        command.savePixels(1);
        return false;
    }));
    // While this object lives, the colour change succeeds but adds no event and no step, and redo
    // stays possible.
    const CUnrecorded unrecorded(paper);
    EXPECT_TRUE(paper.changePaperColor(0x010203));
    EXPECT_EQ(eventCount(), 3);
    EXPECT_EQ(undoCount(), 1);
    EXPECT_TRUE(paper.redo());
}

// Both bodies succeed with their event recorded, but undo could not restore what they did. The
// change stands and all steps go, including that of the stroke drawn before.
TEST_F(Commands, ClearTheHistoryWhenTheyCannotLeaveBothRecordAndEvent) {
    const std::function<bool(CCommand&)> bodies[] = {
        [&](CCommand& command) { // No memory for the record.
            command.record(kSomeEvent);
            const CAllocationFailure failure;
            // Saving fails for lack of memory, yet the body goes on and returns true.
            command.savePixels(1);
            return true;
        },
        [&](CCommand& command) { // A layer is freed that undo would need.
            command.record(kSomeEvent);
            return paper.deleteLayerRaw(2);
        },
    };
    for (const auto& body : bodies) {
        drawStroke({{5, 5}, {40, 30}});
        EXPECT_TRUE(paper.runCommand({eUndoKind::DeleteLayer}, body));
        EXPECT_FALSE(paper.canUndo());
    }
    // Only the lack of memory is reported; freeing the layer clears the history without a word.
    EXPECT_THAT(prompts.warnings, ElementsAre("内存不足，还原信息储存失败！"));
}

TEST_F(Commands, ThatCannotRecordTheirEventLeavePictureUndoAndLogAsTheyWere) {
    std::vector<SPointF> lasso;
    // Counting up to and including kMostPolygonPoints gives one point more than the limit. The
    // points lie on a circle of radius 20 about (30, 25).
    for (size_t i = 0; i <= kMostPolygonPoints; ++i) {
        const double angle = 2 * std::numbers::pi * static_cast<double>(i) / (kMostPolygonPoints + 1);
        lasso.push_back({static_cast<float>(30 + 20 * std::cos(angle)), static_cast<float>(25 + 20 * std::sin(angle))});
    }
    // Makes a command that paints and then reports the given result for its event, so there is a
    // visible change to take back.
    const auto refusedEvent = [&](eRecordResult result) {
        return [&, result] {
            return paper.runCommand({eUndoKind::Pixels, 1}, [&](CCommand& command) {
                command.savePixels(1);
                paper.getLayer(1)->image.fillRect({0, 0, 30, 30}, 0xFF102030);
                paper.updateAll();
                command.noteEvent(result);
                return true;
            });
        };
    };
    // Pairs each command with the one warning that it must give. The two polygon commands fail
    // because of the number of points in the lasso.
    const std::pair<std::function<bool()>, std::string_view> commands[]{
        {refusedEvent(eRecordResult::Refused), kEventRefusedWarning},
        {refusedEvent(eRecordResult::Full), kLogFullWarning},
        {[&] { return paper.selectPolygon(1, eCombineMode::Add, lasso); }, kTooManyPointsWarning},
        {[&] { return paper.fillPolygonArea(1, lasso); }, kTooManyPointsWarning},
    };
    // Runs all the commands in turn and checks after each that picture, log, event count and undo
    // count are as before. `undos` is the number of steps there at the time.
    const auto refuseAll = [&](int undos) {
        const SPictureSnapshot before = snapshotOf(paper);
        const size_t logEnd = paper.events().log().committedEnd();
        const int events = eventCount();
        for (const auto& [command, warning] : commands) {
            EXPECT_FALSE(command());
            EXPECT_TRUE(samePicture(paper, before));
            EXPECT_EQ(paper.events().log().committedEnd(), logEnd);
            EXPECT_EQ(eventCount(), events);
            EXPECT_EQ(undoCount(), undos);
            EXPECT_THAT(std::exchange(prompts.warnings, {}), ElementsAre(warning));
        }
        EXPECT_TRUE(isInStep(paper));
    };
    drawStroke({{5, 5}, {40, 30}});
    drawStroke({{5, 9}, {40, 35}});
    refuseAll(2);
    // Two undos lead back to the start, so the refused commands have left nothing between or after
    // the strokes.
    ASSERT_TRUE(paper.undo());
    ASSERT_TRUE(paper.undo());
    EXPECT_TRUE(samePicture(paper, start));

    // Without undo the command is still taken back.
    paper.history().changeUndoSteps(0);
    drawStroke({{5, 5}, {40, 30}});
    refuseAll(0);

    // Unrecorded, nothing holds them back.
    const CUnrecorded unrecorded(paper);
    // The same lasso is accepted here: the limit on points belongs to the event, and none is
    // recorded.
    EXPECT_TRUE(paper.selectPolygon(1, eCombineMode::Add, lasso));
    EXPECT_TRUE(paper.fillPolygonArea(1, lasso));
}

TEST_F(Commands, AreNotUndoneOnAPictureThatHasChangedBehindTheirBack) {
    paper.changePaperColor(0x010203);
    run(eUndoKind::OffsetMask, [](TPaper& picture, CCommand&) { picture.getCurMask()->moveBy({1, 1}); });
    // The mask goes outside any command, so the step that moved it has lost its target. Undo then
    // fails with a warning and drops every step, even the colour change that does not involve the
    // mask.
    paper.masks().removeMask(1);
    EXPECT_FALSE(paper.undo());
    EXPECT_THAT(std::exchange(prompts.warnings, {}), ElementsAre("还原失败了!\r所有的还原被清除!"));
    EXPECT_FALSE(paper.canUndo());

    paper.changePaperColor(0x040506);
    drawStroke({{5, 5}, {40, 30}});
    // After this call no step is left, so undo has nothing to do and returns false without a
    // warning, unlike after the mask's removal.
    paper.deleteLayerRaw(1);
    EXPECT_FALSE(paper.undo());
    EXPECT_THAT(prompts.warnings, IsEmpty());
    EXPECT_FALSE(paper.canUndo());
}

TEST_F(Commands, UndoReportsALogThatCannotFollow) {
    paper.changePaperColor(0x010203);
    // Recording starts afresh while the undo step remains, so the log no longer holds the event
    // that undo has to take back.
    paper.events().startRecording(40);
    EXPECT_FALSE(paper.undo());
    // The picture is restored although undo returned false: the result tells of the log, not of
    // the picture.
    EXPECT_TRUE(samePicture(paper, start));
    EXPECT_FALSE(paper.redo());
    EXPECT_THAT(prompts.warnings,
                ElementsAre("事件状态的问题修正了!", "事件记录里检查出问题!!", "failed to undo event!",
                            "事件记录里检查出问题!!", "failed to redo event!"));
}

TEST_F(Commands, UndoChoosesTheLayerAndRefreshesByKind) {
    // Toggles one flag of layer 2 in a command of the given kind. The kind is what the checks
    // below depend on, as the body is the same each time.
    const auto onLayer = [&](eUndoKind kind, bool CLayerData::*flag) {
        paper.runCommand({kind, 2}, [&](CCommand& command) {
            command.record(kSomeEvent);
            paper.getLayer(2)->*flag = !(paper.getLayer(2)->*flag);
            return true;
        });
    };
    onLayer(eUndoKind::Visible, &CLayerData::visible);
    paper.setModified(false);
    paper.undo();
    // Undoing visibility leaves layer 1 current, whereas undoing the alpha lock below selects the
    // layer concerned.
    EXPECT_EQ(paper.getCurLayerIndex(), 1);
    EXPECT_TRUE(paper.isModified());

    onLayer(eUndoKind::LockAlpha, &CLayerData::lockAlpha);
    paper.undo();
    EXPECT_EQ(paper.getCurLayerIndex(), 2);
    paper.redo();
    // The brush must learn of the layer's lock in both directions: redo sets it and undo clears
    // it.
    EXPECT_TRUE(kit.stroke.keepAlpha());
    paper.undo();
    EXPECT_FALSE(kit.stroke.keepAlpha());

    run(eUndoKind::ResizeCanvas, [](TPaper& picture, CCommand&) { picture.setCanvasSize({30, 30}); });
    // The command itself may have reported a change of canvas; clearing leaves only what undo
    // reports.
    observer.canvasChanges.clear();
    paper.undo();
    EXPECT_THAT(observer.canvasChanges, testing::Contains(true));
}

// Both commands switch maskActive from true to false. Undoing SelectionFlags makes it true again,
// while undoing ReplaceMask leaves it false.
TEST_F(Commands, UndoRestoresTheSelectionFlagsOnlyForTheirOwnKind) {
    const TChange toggle = [](TPaper& picture, CCommand&) { picture.state().maskActive = !picture.state().maskActive; };
    run(eUndoKind::SelectionFlags, toggle);
    paper.undo();
    EXPECT_TRUE(paper.state().maskActive);
    run(eUndoKind::ReplaceMask, toggle);
    paper.undo();
    EXPECT_FALSE(paper.state().maskActive);
}

TEST_F(Commands, ARecordOwnsALayerOnlyWhileItIsOutOfThePicture) {
    const int64_t layerBytes = paper.getLayer(2)->memoryBytes();
    run(eUndoKind::DeleteLayer,
        [](TPaper& picture, CCommand& command) { command.keep(picture.layers().extractAt(2)); });
    // The deleted layer now belongs to the record, so its bytes count as undo memory. Undo returns
    // it to the picture and the count falls to 0.
    EXPECT_EQ(paper.getUndoMemory(), layerBytes);
    paper.undo();
    EXPECT_EQ(paper.getUndoMemory(), 0);
    // Clearing the records must not free the layer that undo has put back, which the comparison
    // would show.
    paper.clearAllUndo();
    EXPECT_TRUE(samePicture(paper, start));
}

TEST_F(Commands, ThatChangeTheLookOfThePictureDropItsFlattenedCopy) {
    paper.getFlowImage().markFlattened();
    // Neither body changes anything, so the kind of the command alone decides whether the
    // flattened copy is kept.
    paper.runCommand({eUndoKind::ReplaceMask}, [](CCommand&) { return true; });
    EXPECT_EQ(paper.getFlowImage().state(), TFlowImage::eState::Flattened);
    paper.runCommand({eUndoKind::Opacity}, [](CCommand&) { return true; });
    EXPECT_EQ(paper.getFlowImage().state(), TFlowImage::eState::Stale);
}

} // namespace
} // namespace pictarelle
