/*
 * Checks that the selection and fill commands of a document change the picture, the undo history
 * and the event log together, or leave them alone. A table of commands feeds two parameterized
 * tests: one runs a command, undoes it and redoes it, the other repeats it while one allocation
 * after another fails. Both compare snapshots of the picture taken before and after. The remaining
 * tests pin down refusals, coordinates, flags and the mask that is current after undo and redo.
 * They start from one small fixture, so expected edges and indices follow from its numbers.
 */
#include "engine/document/paper_history.h"
#include "engine/events/packets/inputs.h"
#include "engine/paint/fill/ellipse_filler.h"
#include "support/allocation_failure.h"
#include "support/layers.h"
#include "support/picture_snapshot.h"
#include "support/rasters.h"
#include "support/test_picture.h"

#include <cmath>
#include <functional>

namespace pictarelle {
namespace {

using enum eCombineMode;

constexpr uint32_t kRed = 0xFFFF0000;
const SColorRangePacket kReds{{1, eColorRangeSource::Layer}, {{kRed, true, 20}}};
const SColorRangePacket kRedsOnDisplay{{1, eColorRangeSource::Display}, {{kRed, true, 20}}};

// A 64 x 48 canvas. Layer 1 is current and reaches past it, with a red square at canvas (10, 10, 20, 20). Mask 0 is
// current and selects (20, 5, 30, 20); mask 1 reaches past the canvas on the left.
class CSelectionPicture : public CTestPicture {
public:
    // An offset is subtracted to get canvas positions: the square is filled at layer (16, 14) and,
    // with the offset (6, 4), shows at canvas (10, 10). Mask 1 with its offset (9, 0) begins at
    // canvas x = -9.
    CSelectionPicture() {
        TMTC pixels = filledRaster({80, 60}, kTransparentWhite);
        pixels.fillRect({16, 14, 20, 20}, kRed);
        addLayer(pixels, {6, 4});
        select({20, 5, 30, 20});
        paper.masks().insertMask(1, maskOf(randomChannel({40, 30}), {9, 0}));
    }

    std::optional<SEdges> selected() const { return paper.getCurMask()->getContentBounds(); }
};

class Selection : public testing::Test, public CSelectionPicture {};

struct SCase {
    const char* name;
    int group, op;
    bool (*run)(TPaper&);
};

const SPointF kTriangle[] = {{2, 2}, {70, 9}, {30, 55}};

// The arguments must make each command really change the fixture, because the first test requires
// the two snapshots to differ. Entries may share an op, as both growShrink commands do.
// setCurMask(2) names the index just past the two masks and is accepted, whereas index 3 is among
// the refused calls below.
const SCase kCommands[] = {
    {"addMask", 10, 0, [](TPaper& paper) { return paper.addMask(kCurrentMask); }},
    {"deselect", 10, 1, [](TPaper& paper) { return paper.deselect(); }},
    {"deleteMask", 10, 2, [](TPaper& paper) { return paper.deleteMask(0); }},
    {"invertSelection", 10, 3, [](TPaper& paper) { return paper.invertSelection(); }},
    {"duplicateMask", 10, 4, [](TPaper& paper) { return paper.duplicateMask(1); }},
    {"setCurMask", 10, 5, [](TPaper& paper) { return paper.setCurMask(2); }},
    {"fitMaskToCanvas", 10, 6, [](TPaper& paper) { return paper.fitMaskToCanvas(1); }},
    {"moveMask", 10, 7, [](TPaper& paper) { return paper.moveMask(0, 1); }},
    {"offsetMask", 10, 8,
     [](TPaper& paper) {
         return paper.offsetMask({3, -9});
     }},
    {"combineMasks", 10, 9, [](TPaper& paper) { return paper.combineMasks(1, 0, Intersect); }},
    {"growShrinkMaskEx", 10, 10, [](TPaper& paper) { return paper.growShrinkMaskEx(1, eGrowth::Grow); }},
    {"growShrinkMask", 10, 10, [](TPaper& paper) { return paper.growShrinkMask(0, eGrowth::Shrink); }},
    {"cutToLayer", 10, 11, [](TPaper& paper) { return paper.selectionToLayer(1, kCurrentMask, false); }},
    {"renameMask", 10, 12, [](TPaper& paper) { return paper.renameMask(1, "天空"); }},
    {"selectRect", 10, 16,
     [](TPaper& paper) {
         return paper.selectRect(1, Add, {1, 1}, {9, 9});
     }},
    {"selectPolygon", 10, 18, [](TPaper& paper) { return paper.selectPolygon(1, Subtract, kTriangle); }},
    {"selectEllipse", 10, 19,
     [](TPaper& paper) {
         return paper.selectEllipse(1, New, {5, 5}, {70, 30}, eEllipseRule::FullRect);
     }},
    {"selectAll", 10, 20, [](TPaper& paper) { return paper.selectAll(1); }},
    {"maskFromLayer", 10, 22, [](TPaper& paper) { return paper.maskFromLayer(1, eMaskSource::Alpha); }},
    {"copyToLayer", 10, 24, [](TPaper& paper) { return paper.selectionToLayer(1, 1, true); }},
    {"growSelection", 10, 25, [](TPaper& paper) { return paper.growSelection(kCurrentMask, 7); }},
    {"shrinkSelection", 10, 26, [](TPaper& paper) { return paper.shrinkSelection(kCurrentMask, 2); }},
    {"clearSelection", 4, 9, [](TPaper& paper) { return paper.clearSelection(1, kCurrentMask); }},
    {"bucketFill", 13, 0,
     [](TPaper& paper) {
         return paper.bucketFill(1, {.point = {40, 12}});
     }},
    {"bucketFillGrowing", 13, 2,
     [](TPaper& paper) {
         return paper.bucketFill(0, {.point = {22, 12}, .sampleFlattened = true});
     }},
    {"magicWand", 13, 3,
     [](TPaper& paper) {
         return paper.magicWand(1, {.point = {20, 20}, .sampleFlattened = true}, Add);
     }},
    {"applyColorRange", 13, 32, [](TPaper& paper) { return paper.applyColorRange(1, kCurrentMask, kReds); }},
};

class SelectionCommand : public testing::TestWithParam<SCase> {};
INSTANTIATE_TEST_SUITE_P(, SelectionCommand, testing::ValuesIn(kCommands),
                         [](const auto& test) { return test.param.name; });

TEST_P(SelectionCommand, IsOneEventAndOneStepOfUndo) {
    CSelectionPicture picture;
    TPaper& paper = picture.paper;
    const auto before = snapshotOf(paper);
    const int events = picture.eventCount();
    ASSERT_TRUE(GetParam().run(paper));
    const auto after = snapshotOf(paper);
    EXPECT_FALSE(samePicture(after, before));
    EXPECT_EQ(picture.eventCount(), events + 1);
    EXPECT_EQ(static_cast<int>(picture.commandPackets().back().group), GetParam().group);
    EXPECT_EQ(picture.commandPackets().back().op, GetParam().op);
    EXPECT_TRUE(isInStep(paper));
    EXPECT_FALSE(paper.getFlowImage().strokeCoverage().nonZeroBounds());

    ASSERT_TRUE(paper.undo());
    EXPECT_TRUE(samePicture(paper, before));
    EXPECT_EQ(paper.getCurMaskIndex(), 0);
    EXPECT_TRUE(isInStep(paper));
    ASSERT_TRUE(paper.redo());
    EXPECT_TRUE(samePicture(paper, after));
    EXPECT_TRUE(isInStep(paper));
    EXPECT_TRUE(picture.prompts.warnings.empty());
}

// Also where there is no undo record to take a change back.
TEST_P(SelectionCommand, HappensWhollyOrNotAtAllWhenAnAllocationFails) {
    CSelectionPicture reference;
    const auto before = snapshotOf(reference.paper);
    GetParam().run(reference.paper);
    const auto after = snapshotOf(reference.paper);

    // Each round lets `allowed` allocations succeed and fails the next one. The loop ends with the
    // first round in which neither run met a failure, as the command then needs no more than was
    // allowed; `failures` starts at 1 only to enter the loop.
    for (int allowed = 0, failures = 1; failures > 0; ++allowed) {
        failures = 0;
        for (const int undoSteps : {8, 0}) {
            CSelectionPicture picture;
            picture.paper.history().changeUndoSteps(undoSteps);
            const int events = picture.eventCount();
            // The optional lets the failure be lifted before the checks, which allocate memory
            // themselves. The count has to be read before the reset destroys the object.
            std::optional<CAllocationFailure> failure(std::in_place, allowed, 1);
            const bool done = GetParam().run(picture.paper);
            failures += failure->failures();
            failure.reset();
            // A command may get past a failed allocation and still succeed, so its own result
            // picks the snapshot to expect. The same bool is added to the event count, as 1 or 0.
            EXPECT_TRUE(samePicture(picture.paper, done ? after : before))
                << "allocation " << allowed << ", undo " << undoSteps;
            EXPECT_EQ(picture.eventCount(), events + done) << "allocation " << allowed;
            EXPECT_TRUE(isInStep(picture.paper)) << "allocation " << allowed;
        }
    }
}

TEST_F(Selection, RefusedCommandsLeavePictureHistoryAndLogAlone) {
    ASSERT_TRUE(paper.offsetMask({1, 0}));
    const auto before = snapshotOf(paper);
    const int events = eventCount();
    // Layer 2 and mask 2 do not exist, the rectangle at 500 misses the 80 x 60 layer, and a
    // polygon needs more than two points. For bucketFill, x = 80 is one past the last column of
    // the layer, while (0, 0) is on the layer but outside the selection, which starts at canvas
    // (21, 5) after the offset.
    const bool results[] = {
        paper.selectRect(2, New, {0, 0}, {5, 5}),
        paper.selectRect(1, New, {500, 500}, {505, 505}),
        paper.selectRect(1, New, {NAN, 0}, {5, 5}),
        paper.selectRect(1, static_cast<eCombineMode>(4), {0, 0}, {5, 5}),
        paper.selectPolygon(1, New, std::span(kTriangle).first(2)),
        paper.offsetMask({}),
        paper.offsetMask({kIntMax, 0}),
        paper.growSelection(0, 65535),
        paper.shrinkSelection(2, 1),
        paper.growShrinkMaskEx(2, eGrowth::Grow),
        paper.setCurMask(3),
        paper.addMask(3),
        paper.deleteMask(2),
        paper.duplicateMask(2),
        paper.moveMask(1, 1),
        paper.combineMasks(2, 0, Add),
        paper.renameMask(2, "x"),
        paper.maskFromLayer(1, static_cast<eMaskSource>(2)),
        paper.maskFromLayer(1, eMaskSource::Alpha, 2),
        paper.selectionToLayer(1, 0, false, static_cast<eEraseFormula>(2)),
        paper.clearSelection(-1, 0),
        paper.commitColorRange(1, 2, kReds),
        paper.bucketFill(1, {.point = {80, 0}}),
        paper.bucketFill(1, {.point = {0, 0}}),
        paper.magicWand(1, {.point = {-1, 0}, .sampleFlattened = true}, New),
        paper.applyFillInPlace(1),
        paper.applyWandChannelAt(1, {{9999, 9999}, {}}, New),
        paper.applyWandChannelAt(1, {{8, 8}, {kIntMax, 0}}, Add),
    };
    // The loop variable is a reference so that its address minus the start of the array gives the
    // index of the command; a copy would not lie in the array.
    for (const bool& result : results) EXPECT_FALSE(result) << "command " << &result - results;
    EXPECT_TRUE(samePicture(paper, before));
    EXPECT_EQ(eventCount(), events);
    EXPECT_TRUE(paper.canUndo());
    EXPECT_EQ(prompts.busyDepth, 0);
}

// As a replay of a crafted log could give them: an event cannot hold an empty coverage, so none is applied.
TEST_F(Selection, AnEmptyCoverageSelectsNothing) {
    ASSERT_TRUE(paper.offsetMask({1, 0}));
    const auto before = snapshotOf(paper);
    const int events = eventCount();
    const std::function<bool()> applies[] = {
        [&] { return paper.applyWandChannel(1, Intersect); },
        [&] {
            return paper.applyWandChannelAt(1, {paper.canvasSize(), {}}, New);
        },
        [&] { return paper.commitColorRange(1, kCurrentMask, kRedsOnDisplay); },
    };
    for (const auto& apply : applies) {
        // Nothing is written between the start of the coverage and the apply, so it stays empty.
        // Each apply gets a coverage begun for it alone.
        ASSERT_TRUE(paper.beginCoverage(1, paper.canvasSize()));
        EXPECT_FALSE(apply()) << "apply " << &apply - applies;
    }
    EXPECT_TRUE(samePicture(paper, before));
    EXPECT_EQ(eventCount(), events);
    EXPECT_TRUE(paper.canUndo());
}

TEST_F(Selection, ShapesAreInLayerCoordinatesAndSwitchTheSelectionOn) {
    // The selection is switched off and the stroke made faint first: selectRect has to switch the
    // mask on again and write 255 whatever the opacity of the stroke.
    paper.setMaskDisplay(false, false);
    kit.stroke.setOpacity(0.2f);
    ASSERT_TRUE(paper.selectRect(1, New, {8, 7}, {11, 11}));
    // Layer (8, 7) less the offset (6, 4) is canvas (2, 3). The far corner (11, 11) becomes (5, 7)
    // and belongs to the rectangle, so the exclusive right and bottom edges are 6 and 8.
    EXPECT_EQ(selected(), (SEdges{2, 3, 6, 8}));
    EXPECT_EQ(paper.getMaskValueAt({2, 3}), 255);
    EXPECT_TRUE(paper.state().maskActive && paper.stepAnts());
    ASSERT_TRUE(paper.selectAll(1));
    EXPECT_EQ(selected(), (SEdges{-6, -4, 74, 56}));
    EXPECT_TRUE(paper.isMaskOversized());
}

TEST_F(Selection, DeselectingNothingKeepsTheHistoryAndIgnoresTheKeys) {
    EXPECT_EQ(paper.getSelectKeyMode({.shift = true, .control = true}), Add);
    EXPECT_EQ(paper.getSelectKeyMode({.control = true}), Subtract);
    ASSERT_TRUE(paper.deselect());
    // Shift asks for Add only while something is selected; after deselect there is nothing to add
    // to, and the mode falls back to New.
    EXPECT_EQ(paper.getSelectKeyMode({.shift = true}), New);
    EXPECT_FALSE(paper.masks().hasAnts());
    EXPECT_FALSE(paper.deselect());
    ASSERT_TRUE(paper.undo());
    EXPECT_TRUE(paper.masks().hasAnts());

    // This stays in force to the end of the test. The undo above left a step to redo, and an
    // unrecorded change must discard it, since that step belongs to a different picture.
    const CUnrecorded replay(paper);
    ASSERT_TRUE(paper.deselect());
    EXPECT_FALSE(paper.canRedo());
}

TEST_F(Selection, TheFlagsAreUndoneAndAnInactiveSelectionTakesNoPixels) {
    ASSERT_TRUE(paper.setMaskActive(false));
    ASSERT_TRUE(paper.setAntsVisible(false));
    EXPECT_FALSE(paper.isSelectionUsable() || paper.clearSelection(1, 0) || paper.selectionToLayer(1, 0, true));
    EXPECT_FALSE(paper.drawAnts([](SPoint, uint32_t) {}));
    ASSERT_TRUE(paper.undo());
    EXPECT_TRUE(paper.state().antsVisible && !paper.state().maskActive);
    ASSERT_TRUE(paper.undo());
    EXPECT_TRUE(paper.isSelectionUsable());
}

TEST_F(Selection, DeletingTheLastMaskChoosesItsNeighbourAndOneAlwaysStays) {
    ASSERT_TRUE(paper.setCurMask(1));
    ASSERT_TRUE(paper.deleteMask(kCurrentMask));
    EXPECT_EQ(paper.getMaskCount(), 1);
    // No mask moves down into index 1 after the deletion, so the current index must step back to
    // 0; left at 1 it would point past the end.
    EXPECT_EQ(paper.getCurMaskIndex(), 0);
    EXPECT_FALSE(paper.deleteMask(0));
}

// Before each undo and redo another mask is made current behind the history's back: the record must say which it wants.
TEST(SelectionUndo, ChoosesTheMaskThatTheCommandConcerns) {
    struct SChoice {
        const char* name;
        bool (*run)(TPaper&);
        // For moveMask(2, 0) undo ends on 2, where the mask came from, and redo on 0, where it
        // went. combineMasks(1, 0, Add) starts with mask 0 current and ends on mask 1.
        int afterUndo, afterRedo;
    };
    const SChoice choices[] = {
        {"moveMask", [](TPaper& paper) { return paper.moveMask(2, 0); }, 2, 0},
        {"combineMasks", [](TPaper& paper) { return paper.combineMasks(1, 0, Add); }, 0, 1},
        {"addMask", [](TPaper& paper) { return paper.addMask(0); }, 0, 0},
        {"duplicateMask", [](TPaper& paper) { return paper.duplicateMask(0); }, 0, 0},
        {"deleteMask", [](TPaper& paper) { return paper.deleteMask(0); }, 0, 0},
        {"maskFromLayer", [](TPaper& paper) { return paper.maskFromLayer(1, eMaskSource::Alpha, 0); }, 0, 1},
    };
    for (const SChoice& choice : choices) {
        SCOPED_TRACE(choice.name);
        CSelectionPicture picture;
        TPaper& paper = picture.paper;
        paper.masks().addEmptyMask(2);
        paper.masks().setCurrent(0);
        ASSERT_TRUE(choice.run(paper));
        paper.masks().setCurrent(paper.masks().getLastIndex());
        ASSERT_TRUE(paper.undo());
        EXPECT_EQ(paper.getCurMaskIndex(), choice.afterUndo);
        // The last index is read again because the undo may have changed the number of masks:
        // after addMask it is 3, and once that is undone 2.
        paper.masks().setCurrent(paper.masks().getLastIndex());
        ASSERT_TRUE(paper.redo());
        EXPECT_EQ(paper.getCurMaskIndex(), choice.afterRedo);
    }
}

TEST_F(Selection, CuttingMovesTheSelectedPixelsToANewCurrentLayer) {
    ASSERT_TRUE(paper.selectionToLayer(1, kCurrentMask, false));
    EXPECT_EQ(paper.getCurLayerIndex(), 2);
    // A cut pixel keeps its colour and loses only its alpha. The selection starts at canvas x =
    // 20, so of columns 19 and 20 the old layer keeps the first and the new layer gets the second.
    const uint32_t gone = withAlpha(kRed, 0);
    EXPECT_TRUE(samePixels(onCanvas(*paper.getLayer(1), {19, 10, 2, 1}), rasterOf({{kRed, gone}})));
    EXPECT_TRUE(samePixels(onCanvas(*paper.getLayer(2), {19, 10, 2, 1}), rasterOf({{gone, kRed}})));
}

TEST_F(Selection, AColourRangeStaysInsideTheSelectionAndOverlooksTheGrid) {
    ASSERT_TRUE(paper.applyColorRange(1, kCurrentMask, kReds));
    // The red square (10, 10)-(30, 30) cut by the selection (20, 5)-(50, 25) leaves (20, 10)-(30,
    // 25).
    EXPECT_EQ(selected(), (SEdges{20, 10, 30, 25}));

    ASSERT_TRUE(paper.deselect());
    // Canvas (20, 20) lies on the lines of a grid of 10 x 10. The colour range must still find red
    // there, and the grid must be displayed again afterwards, which the comparison with `shown`
    // checks.
    paper.setGrid(true, {10, 10});
    const TMTC shown = paper.compositeImage();
    ASSERT_TRUE(paper.applyColorRange(1, kCurrentMask, kRedsOnDisplay));
    EXPECT_EQ(selected(), (SEdges{10, 10, 30, 30}));
    EXPECT_EQ(paper.getMaskValueAt({20, 20}), 255);
    EXPECT_TRUE(samePixels(paper.compositeImage(), shown));

    const int events = eventCount();
    // A true result does not prove a change: here the selection stays as it was and no event is
    // logged.
    EXPECT_TRUE(paper.applyColorRange(0, kCurrentMask, kReds));
    EXPECT_EQ(selected(), (SEdges{10, 10, 30, 30}));
    EXPECT_EQ(eventCount(), events);
}

} // namespace
} // namespace pictarelle
