// The commands that flip, turn, move and resize layers and the canvas.
#include "engine/core/parallel.h"
#include "engine/document/layers/layer_geometry.h"
#include "engine/document/paper_history.h"
#include "engine/record/files/event_file.h"
#include "support/allocation_failure.h"
#include "support/layers.h"
#include "support/picture_snapshot.h"
#include "support/rasters.h"
#include "support/replays.h"
#include "support/temp_folder.h"
#include "support/test_picture.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace pictarelle {
namespace {

using testing::ElementsAre;

constexpr uint32_t kMark = 0xFFFF0000;
constexpr uint32_t kGround = 0xFF0000FF;
constexpr eLayerCopy kAll = eLayerCopy::Attributes;

// A 100 x 100 canvas. Layer 1 reaches past it on every side and has one marked pixel, at (10, 20) of the canvas.
class Geometry : public testing::Test, public CTestPicture {
protected:
    // The image spans canvas -5 to 125 and -7 to 113, so its centre is not the canvas centre. A
    // turn about the wrong one moves the mark to a different place.
    Geometry() : CTestPicture({100, 100}) {
        TMTC pixels = filledRaster({130, 120}, kGround);
        pixels.setPixel(15, 27, kMark);
        addLayer(pixels, {5, 7});
    }

    // Looked up anew on each call, because a command may put another object in the layer's place;
    // a reference kept across commands could be left dangling.
    CLayerData& layer() { return *paper.getLayer(1); }
    // Throws when nothing is selected, since value() is called on empty bounds.
    SEdges selected() const { return paper.getCurMask()->getContentBounds().value(); }
    // On the canvas.
    std::optional<SPoint> mark() {
        // Scans row by row and returns the first match, so the result has a meaning only while a
        // single pixel has exactly this colour.
        for (int y = 0; y < layer().image.height(); ++y)
            for (int x = 0; x < layer().image.width(); ++x)
                if (layer().image.pixelAt(x, y) == kMark) return SPoint{x, y} - layer().offset;
        return std::nullopt;
    }
};

TEST_F(Geometry, FlipsAndTurnsAreAboutTheCanvasWhateverTheImageAroundIt) {
    // On 100 columns, x becomes 99 - x: 10 goes to 89. The vertical flip takes 20 to 79, the half
    // turn undoes both, and the clockwise turn maps (x, y) to (99 - y, x), here (79, 10).
    paper.transformLayer(1, eLayerTransform::FlipHorizontal);
    EXPECT_EQ(mark(), (SPoint{89, 20}));
    paper.transformVisibleLayers(eLayerTransform::FlipVertical);
    EXPECT_EQ(mark(), (SPoint{89, 79}));
    paper.transformSelection(1, eLayerTransform::Rotate180); // Nothing is selected.
    EXPECT_EQ(mark(), (SPoint{10, 20}));
    paper.rotateLayer90(1, eTurn::Clockwise);
    EXPECT_EQ(mark(), (SPoint{79, 10}));

    paper.setLayerVisible(1, false);
    // A hidden layer is skipped, so the mark stays where the quarter turn left it.
    paper.transformVisibleLayers(eLayerTransform::Rotate180);
    EXPECT_EQ(mark(), (SPoint{79, 10}));
}

TEST_F(Geometry, ASelectionIsFlippedWithinItsBoxAndTakesAlphaAlongUnlessThatIsLocked) {
    layer().image.setPixel(16, 27, 0x40FFFFFF);
    select({10, 20, 5, 1});
    // The box covers columns 10 to 14, so the mark goes from 10 to 14 and the translucent pixel
    // from 11 to 13. The columns read on either side, 9 and 15, must not change.
    paper.transformSelection(1, eLayerTransform::FlipHorizontal);
    EXPECT_EQ(onCanvas(layer(), {9, 20, 7, 1}),
              rasterOf({{kGround, kGround, kGround, kGround, 0x40FFFFFF, kMark, kGround}}));

    paper.setLayerLockAlpha(1, true);
    paper.transformSelection(1, eLayerTransform::FlipHorizontal);
    // The colours swap back, but each alpha stays in its column: white arrives at column 11 with
    // alpha 0xFF, and ground colour at column 13 keeps 0x40.
    EXPECT_EQ(onCanvas(layer(), {10, 20, 5, 1}), rasterOf({{kMark, 0xFFFFFFFF, kGround, 0x400000FF, kGround}}));
}

TEST_F(Geometry, ASelectionThatReachesPastTheLayerBringsInNoPixelsOfAnother) {
    setLayerPixels(0, filledRaster({100, 100}, kMark));
    // Given in layer 1's coordinates, the box is canvas columns 90 to 119, while layer 0 ends at
    // 100. Its columns 90 to 99 mirror 110 to 119, where it has no pixels, so they must keep their
    // own. Blue would show that pixels of layer 1 were used.
    paper.selectRect(1, eCombineMode::New, {95, 7}, {124, 30});
    paper.transformSelection(0, eLayerTransform::FlipHorizontal);
    EXPECT_EQ(layerPixels(0), filledRaster({100, 100}, kMark));
}

TEST_F(Geometry, AlphaIsSetInvertedOrTakenFromTheMask) {
    const auto corner = [&] { return onCanvas(layer(), {0, 0, 2, 1}); };
    paper.setLayerAlpha(1, 0x10);
    paper.invertLayerAlpha(1);
    // 0xFF - 0x10 = 0xEF. Inverting changes the alpha and leaves the colour bits alone.
    EXPECT_EQ(corner(), rasterOf({{0xEF0000FF, 0xEF0000FF}}));
    select({1, 0, 5, 5}, 0x33);
    paper.maskToLayerAlpha(1);
    // The mask replaces the alpha and is not multiplied with it: outside the selection it becomes
    // 0, inside 0x33, whatever was there before.
    EXPECT_EQ(corner(), rasterOf({{0x000000FF, 0x330000FF}}));
    paper.clearLayer(1);
    // Clearing also resets the colour to white, so no blue remains under the zero alpha, and the
    // image keeps its size.
    EXPECT_EQ(layerPixels(1), filledRaster({130, 120}, kTransparentWhite));
}

TEST_F(Geometry, AMoveGrowsTheImageOnlyWhereItMustAndLosesNoPixel) {
    select({0, 0, 10, 10});
    paper.offsetLayerAndMask(1, {5, -13});
    // The image moves from -5..125 and -7..113 to 0..130 and -20..100. It still just covers the
    // canvas, so it does not grow.
    EXPECT_EQ(layer().getBoundsOnCanvas(), (SEdges{0, -20, 130, 100}));
    paper.offsetLayerAndMask(1, {3, -2});
    // Moved again, it would span 3..133 and -22..98. It grows by 3 columns on the left and 2 rows
    // at the bottom to cover the canvas, and keeps what sticks out on the other sides.
    EXPECT_EQ(layer().getBoundsOnCanvas(), (SEdges{0, -22, 133, 100}));
    EXPECT_EQ(mark(), (SPoint{18, 5}));
    // The mask moves by the sum of both steps, (8, -15), and keeps the part that is now above the
    // canvas.
    EXPECT_EQ(selected(), (SEdges{8, -15, 18, -5}));

    paper.cropLayerToCanvas(1);
    EXPECT_EQ(layer().getBoundsOnCanvas(), (SEdges{0, 0, 100, 100}));
    EXPECT_EQ(mark(), (SPoint{18, 5}));
}

TEST_F(Geometry, AGroupMovesAsOneAndOnlyMembersThatMustGrowAreReplaced) {
    // Layer 1 becomes a member of the group of layer 0, so offsetting layer 0 moves both.
    paper.changeLayerDepth(1, true);
    const CLayerData* member = &layer();
    paper.offsetLayer(0, {2, 3});
    // Layer 0 exactly fits the canvas, so a move by (2, 3) uncovers its left and top edges and it
    // has to grow. Layer 1 reaches far enough to cover the canvas without growing, hence the same
    // object below.
    EXPECT_EQ(paper.getLayer(0)->getBoundsOnCanvas(), (SEdges{0, 0, 102, 103}));
    EXPECT_EQ(&layer(), member);
    EXPECT_EQ(mark(), (SPoint{12, 23}));
}

TEST_F(Geometry, TheAnchorPlacesLayersAndMasksInTheNewCanvas) {
    select({10, 20, 1, 1});
    // Anchor / 3 picks the column and anchor % 3 the row. The canvas gains 51 pixels, so the shift
    // per axis is 0, 25 or 51: anchor 6 is column 2, row 0, giving {51, 0}. Anchor 9 is out of
    // range and acts like 0.
    const std::pair<int, SPoint> cases[] = {{0, {0, 0}},  {1, {0, 25}},  {2, {0, 51}}, {4, {25, 25}},
                                            {6, {51, 0}}, {8, {51, 51}}, {9, {0, 0}}};
    for (const auto& [anchor, at] : cases) {
        ASSERT_TRUE(paper.resizeCanvasEx({151, 151}, anchor, kAll));
        EXPECT_EQ(mark(), at + (SPoint{10, 20})) << anchor;
        EXPECT_EQ(selected().topLeft(), mark()) << anchor;
        // Each case has to start from the 100 x 100 canvas, or the shifts would add up.
        paper.undo();
    }
    // Half of -49 is cut toward zero, and what leaves the canvas stays in the layer.
    paper.resizeCanvasEx({51, 51}, 4, kAll);
    // 51 - 100 = -49, and half of it is -24: the mark goes from (10, 20) to (-14, -4).
    EXPECT_EQ(mark(), (SPoint{-14, -4}));
}

TEST_F(Geometry, CuttingTheCanvasMovesMasksAlongAndKeepsOnlyTheLook) {
    select({10, 20, 1, 1});
    paper.setLayerLockAlpha(1, true);
    // The rectangle's corner becomes the new origin, so (10, 20) turns into (10 - 4, 20 + 6).
    // Unlike resizeCanvasEx above, this trims the layer to the canvas.
    ASSERT_TRUE(paper.resizeCanvas({4, -6, 30, 40}));
    EXPECT_EQ(layer().getBoundsOnCanvas(), (SEdges{0, 0, 30, 40}));
    EXPECT_EQ(mark(), (SPoint{6, 26}));
    EXPECT_EQ(selected().topLeft(), mark());
    // This form carries no attributes over, so the alpha lock is gone afterwards.
    EXPECT_FALSE(layer().lockAlpha);
}

TEST(Canvas, TurnsWithAllItsLayersOrNotAtAll) {
    CTestPicture picture({300, 200});
    TPaper& paper = picture.paper;
    picture.setLayerPixels(0, randomRaster({300, 200}));
    picture.addLayer(randomRaster({320, 240}), {10, 20});
    const SPictureSnapshot before = snapshotOf(paper);
    {
        // With 100 allocations allowed, the shortage comes after the first layer's blocks, so a
        // half-turned picture has to be taken back. The scope ends before the comparison, which
        // needs memory itself.
        const CAllocationFailure failure(100, 1); // The first layer has 70 blocks.
        EXPECT_FALSE(paper.rotateCanvas90(eTurn::Clockwise));
    }
    EXPECT_TRUE(samePicture(paper, before));
    EXPECT_THAT(picture.prompts.warnings, ElementsAre("由于内存不足旋转的执行失败了！"));

    ASSERT_TRUE(paper.rotateCanvas90(eTurn::Clockwise));
    EXPECT_EQ(paper.canvasSize(), (SSize{200, 300}));
    // The layer spans rows -20 to 220 of a canvas 200 high. Clockwise, these become columns 200 -
    // 220 = -20 to 220, hence x offset 20; the old x offset 10 becomes the y offset.
    EXPECT_EQ(paper.getLayer(1)->offset, (SPoint{20, 10}));
}

TEST(Canvas, IsTurnedWhollyOrNotAtAllWhereverMemoryRunsOut) {
    const auto makePicture = [] {
        auto picture = std::make_unique<CTestPicture>(SSize{70, 40});
        picture->addLayer(randomRaster({80, 40}), {10, 0});
        picture->select({5, 6, 20, 10});
        return picture;
    };
    const auto reference = makePicture();
    const SPictureSnapshot before = snapshotOf(reference->paper);
    ASSERT_TRUE(reference->paper.rotateCanvas90(eTurn::CounterClockwise));
    const SPictureSnapshot after = snapshotOf(reference->paper);

    // Each round lets one more allocation through before the shortage. The sweep ends with the
    // first round in which none fails, so it adapts to however many allocations the command makes.
    for (int allowed = 0, failures = 1; failures > 0; ++allowed) {
        const auto picture = makePicture();
        std::optional<CAllocationFailure> failure(std::in_place, allowed, 1);
        const bool done = picture->paper.rotateCanvas90(eTurn::CounterClockwise);
        failures = failure->failures();
        // Ends the shortage before the checks, because comparing pictures allocates too. The count
        // of failures has to be read first.
        failure.reset();
        // A command may succeed despite a refused allocation, so its return value decides which
        // picture is expected.
        EXPECT_TRUE(samePicture(picture->paper, done ? after : before)) << "allocation " << allowed;
        EXPECT_TRUE(isInStep(picture->paper)) << "allocation " << allowed;
    }
}

// Memory that runs out for good must still let the command take its change back. One that cannot be taken back gets
// what the new size needs before it changes a layer, so that its parts fit together whether it is done or not.
TEST(Canvas, KeepsItsSizeWhenMemoryRunsOutForGood) {
    const std::pair<const char*, bool (*)(TPaper&)> commands[] = {
        {"resizeCanvas",
         [](TPaper& paper) {
             return paper.resizeCanvas({-5, 3, 90, 50});
         }},
        {"resizeCanvasEx",
         [](TPaper& paper) {
             return paper.resizeCanvasEx({75, 66}, 4, eLayerCopy::Attributes);
         }},
        {"rotateCanvas90", [](TPaper& paper) { return paper.rotateCanvas90(eTurn::Clockwise); }},
    };
    for (const bool undoable : {true, false})
        for (const auto& [name, run] : commands) {
            for (int allowed = 0, failures = 1; failures > 0; ++allowed) {
                CTestPicture picture({70, 40});
                picture.addLayer(randomRaster({80, 40}), {10, 0});
                const SPictureSnapshot before = snapshotOf(picture.paper);
                std::optional<CUnrecorded> unrecorded;
                // Set up before the shortage begins, so that it is the command which runs out of
                // memory and not the preparation.
                if (!undoable) unrecorded.emplace(picture.paper);
                // With kForever, nothing can be allocated from this point until the reset, so
                // taking the change back must manage without new memory.
                std::optional<CAllocationFailure> failure(std::in_place, allowed, CAllocationFailure::kForever);
                const bool done = run(picture.paper);
                failures = failure->failures();
                failure.reset();
                const std::string where =
                    std::string(name) + (undoable ? "" : " without undo") + ", allocation " + std::to_string(allowed);
                if (done && undoable) continue;
                // Without undo the old picture is not demanded, and isInStep is the check that
                // counts, after success as well as failure.
                EXPECT_TRUE(!undoable || samePicture(picture.paper, before)) << where;
                EXPECT_TRUE(isInStep(picture.paper)) << where;
            }
        }
}

// Most of what these commands allocate are the blocks of the new layers, which bands on several threads allocate.
TEST(Canvas, ShortagesInBandsOnOtherThreadsAreToldOnceAndTakenBack) {
    const std::pair<const char*, bool (*)(TPaper&)> commands[] = {
        {"rotateLayer", [](TPaper& paper) { return paper.rotateLayer(1, 30); }},
        {"resampleImage by area",
         [](TPaper& paper) {
             return paper.resampleImage({2200, 180}, eResampleMethod::Area, eLayerCopy::Attributes);
         }},
        {"resampleImage by samples",
         [](TPaper& paper) {
             return paper.resampleImage({2200, 180}, eResampleMethod::Samples, eLayerCopy::Attributes);
         }},
    };
    const CThreadCount chosen(4);
    for (const auto& [name, run] : commands) {
        const auto makePicture = [] {
            auto picture = std::make_unique<CTestPicture>(SSize{2100, 161});
            picture->addLayer(randomRaster({2100, 161}));
            picture->prompts.answer = false; // The in-place form, without undo, has tests of its own.
            return picture;
        };
        int allocations = 0;
        {
            const auto picture = makePicture();
            // Grants each request and just counts them, since the total depends on the command.
            // The shortages below are then placed at a quarter, half and three quarters of that
            // total, well inside the work.
            const CAllocationGate count([&](size_t) { return ++allocations > 0; });
            ASSERT_TRUE(run(picture->paper)) << name;
        }
        for (const int allowed : {allocations / 4, allocations / 2, allocations * 3 / 4}) {
            const auto picture = makePicture();
            const SPictureSnapshot before = snapshotOf(picture->paper);
            const int events = picture->eventCount();
            // Every band that comes after fails too, on whichever thread it runs.
            std::optional<CAllocationFailure> failure(std::in_place, allowed, CAllocationFailure::kForever);
            EXPECT_FALSE(run(picture->paper)) << name << ", allocation " << allowed;
            // The shortage once, or else the command's failure or the question whether to go on without undo.
            const auto told = std::ssize(picture->prompts.warnings) + std::ssize(picture->prompts.questions);
            EXPECT_LE(failure->warnings(), 1) << name << ", allocation " << allowed;
            EXPECT_GE(failure->warnings() + told, 1) << name << ", allocation " << allowed;
            failure.reset();
            EXPECT_TRUE(samePicture(picture->paper, before)) << name << ", allocation " << allowed;
            EXPECT_EQ(picture->eventCount(), events) << name;
            // The failed command must not leave an undo step behind, as it would restore a change
            // that was never made.
            EXPECT_FALSE(picture->paper.canUndo()) << name;
            EXPECT_TRUE(isInStep(picture->paper)) << name << ", allocation " << allowed;
        }
    }
}

TEST_F(Geometry, ResamplingRoundsOffsetsAlikeWithAndWithoutUndo) {
    select({10, 20, 40, 40});
    paper.resampleImage({50, 50}, eResampleMethod::Area, kAll);
    // Offsets are halved and rounded away from zero: 5 gives 3 and 7 gives 4. The size 130 x 120
    // becomes 65 x 60, so the right edge is -3 + 65 = 62 and the bottom -4 + 60 = 56.
    EXPECT_EQ(layer().getBoundsOnCanvas(), (SEdges{-3, -4, 62, 56}));
    EXPECT_EQ(selected(), (SEdges{5, 10, 25, 30}));
    const SPictureSnapshot withUndo = snapshotOf(paper);

    // Goes back to 100 x 100 so that both runs start alike. It must precede the unrecorded scope,
    // and it leaves a redo step that the second resample has to discard.
    paper.undo();
    const CUnrecorded unrecorded(paper);
    paper.resampleImage({50, 50}, eResampleMethod::Area, kAll);
    EXPECT_TRUE(samePicture(paper, withUndo));
    EXPECT_FALSE(paper.canRedo());
}

// Layers that a picture file may hold: smaller than the canvas, and partly beside it.
TEST(Canvas, ResampledToItsOwnSizeShowsTheSamePicture) {
    for (const auto method : {eResampleMethod::Samples, eResampleMethod::Area}) {
        for (const bool undoable : {true, false}) {
            SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(method) << ", undoable " << undoable);
            CTestPicture picture;
            // With a negative offset, this layer covers canvas 10 to 30 both ways and is smaller
            // than the canvas. The next spans columns -8 to 72 and rows 30 to 60, so it crosses
            // three edges.
            picture.addLayer(randomRaster({20, 20}, 11), {-10, -10});
            picture.addLayer(randomRaster({80, 30}, 12), {8, -30});
            const TMTC before = picture.paper.compositeImage();
            std::optional<CUnrecorded> unrecorded;
            if (!undoable) unrecorded.emplace(picture.paper);
            ASSERT_TRUE(picture.paper.resampleImage({64, 48}, method, kAll));
            EXPECT_TRUE(samePixels(picture.paper.compositeImage(), before));
        }
    }
}

TEST_F(Geometry, WithoutMemoryForTheOldLayersTheUserChoosesBetweenUndoAndTheResize) {
    // Gives the picture an undo step. Declining must keep it, while going on without undo must
    // drop it.
    paper.setLayerOpacity(1, 200);
    const int events = eventCount();
    // The refusal comes first because it leaves the picture untouched for the second round.
    for (const bool goOn : {false, true}) {
        prompts.answer = goOn;
        const CAllocationFailure failure(0, 1);
        EXPECT_EQ(paper.resizeCanvasEx({151, 151}, 8, kAll), goOn);
        // Anchor 8 shifts by the full 51 pixels on both axes: (10, 20) goes to (61, 71).
        EXPECT_EQ(mark(), (goOn ? SPoint{61, 71} : SPoint{10, 20}));
        EXPECT_EQ(paper.canUndo(), !goOn);
        EXPECT_EQ(eventCount(), events + goOn);
    }
    EXPECT_EQ(prompts.questions,
              std::vector<std::string>(2, "因为内存不足无法执行还原，这样好吗?\r* 建议执行前储存文件 *"));
    EXPECT_TRUE(isInStep(paper));
}

TEST(Canvas, KeepsItsSizeWhenMemoryRunsOutBetweenTwoLayersThatAreChangedInPlace) {
    for (const bool resample : {false, true}) {
        CTestPicture picture({64, 48}, 0);
        picture.addLayer(randomRaster({64, 48}));
        const TMTC shown = picture.paper.compositeImage();
        const auto run = [&] {
            return resample ? picture.paper.resampleImage({128, 96}, eResampleMethod::Samples, kAll)
                            : picture.paper.resizeCanvasEx({128, 96}, 4, kAll);
        };
        int allowed = 0;
        // The same picture serves for all rounds, since a failed run must leave it unchanged. The
        // limit of 100 stops the loop if the command never succeeds.
        for (; allowed < 100; ++allowed) {
            // One request fails, and after that memory is available again, so the checks inside
            // this scope can still allocate.
            const CAllocationFailure failure(allowed, 1);
            if (run()) break;
            ASSERT_TRUE(samePixels(picture.paper.compositeImage(), shown));
            // If the second layer fails, the first has already been changed, so it must be back at
            // the old canvas size too.
            for (const auto& layer : picture.paper.layers()) ASSERT_EQ(layer->canvasSize, (SSize{64, 48}));
        }
        // At least three rounds must have failed, or the sweep would have shown little about
        // shortages.
        EXPECT_GT(allowed, 2);
        EXPECT_EQ(picture.paper.canvasSize(), (SSize{128, 96}));
        EXPECT_TRUE(isInStep(picture.paper));
    }
}

TEST(Canvas, ChangedInPlaceWithoutUndoIsLeftAsItWasWhenItsEventIsLost) {
    for (const bool resample : {false, true}) {
        // One layer, which is rebuilt wholly or not at all.
        CTestPicture picture({64, 48}, 0);
        picture.setLayerPixels(0, randomRaster({64, 48}));
        TPaper& paper = picture.paper;
        const CEventLog& log = paper.events().log();
        int width = 64;
        const auto run = [&] {
            // Width grows by 2 with each success, so a run always asks for a new size. After a
            // failure it asks for the same size again.
            const SSize size{width + 2, 48};
            const bool done = resample ? paper.resampleImage(size, eResampleMethod::Samples, kAll)
                                       : paper.resizeCanvasEx(size, 4, kAll);
            if (done) width = size.width;
            return done;
        };
        size_t end = log.committedEnd();
        ASSERT_TRUE(run());
        // Measured on a real run, so the filling below knows how much room the command's event
        // takes in the log.
        const size_t eventSize = log.committedEnd() - end;
        // Smaller events, until the command's own no longer fits in the memory that the log holds.
        for (int i = 0; CEventLog::kSegmentSize - log.committedEnd() % CEventLog::kSegmentSize >= eventSize; ++i) {
            end = log.committedEnd();
            // Alternating between two values makes each call a real change of opacity.
            ASSERT_TRUE(paper.setLayerOpacity(0, i % 2 == 0 ? 100 : 200));
            // A filler no larger than the command's event fits whenever the loop goes on, so it
            // cannot jump over the end of the segment.
            ASSERT_LE(log.committedEnd() - end, eventSize);
        }

        // Wherever memory runs out, for a layer or for the log, the command is made with its event or not at all.
        const TMTC shown = paper.compositeImage();
        const int events = picture.eventCount();
        int allowed = 0;
        for (; allowed < 100; ++allowed) {
            const CAllocationFailure failure(allowed, 1);
            if (run()) break;
            ASSERT_TRUE(samePixels(paper.compositeImage(), shown)) << allowed;
            ASSERT_EQ(paper.canvasSize(), (SSize{width, 48}));
            ASSERT_EQ(picture.eventCount(), events);
        }
        EXPECT_GT(allowed, 2);
        // The shortages recorded nothing, and the one success added exactly one event.
        EXPECT_EQ(picture.eventCount(), events + 1);
        EXPECT_TRUE(isInStep(paper));
    }
}

// Three painted layers on 34 x 8.
struct SPaintedLayers : CTestPicture {
    SPaintedLayers() : CTestPicture({34, 8}) {
        for (int layer = 0; layer < 3; ++layer) {
            if (layer > 0) {
                EXPECT_TRUE(paper.newLayerAbove(eBlendMode::Normal));
            }
            // The strokes start at rows 0, 2 and 4, so the layers differ and a mix-up between them
            // would show.
            const float y = static_cast<float>(layer) * 2.0F;
            drawStroke({{1, y}, {12, y + 3}, {30, y + 5}});
        }
        // Gives the commands a mask to change along with the layers. EXPECT is used because ASSERT
        // returns from its function, which a constructor does not allow.
        EXPECT_TRUE(paper.selectRect(0, eCombineMode::New, {4, 2}, {24, 7}));
    }
};

// A command that runs out of memory halfway through the layers puts back those it changed: zoomed back, they have lost
// detail; reframed back, their images keep the new extent. A resample that could not zoom every mask is recorded while
// the replay would zoom them. Wherever the log no longer leads to the picture, the recording ends.
TEST(Canvas, ARecordingEndsWhereALayerOrMaskCouldNotBePutBackAsItWas) {
    const std::pair<const char*, bool (*)(TPaper&)> commands[] = {
        {"resampleImage",
         [](TPaper& paper) {
             return paper.resampleImage({340, 80}, eResampleMethod::Area, eLayerCopy::Attributes);
         }},
        {"resizeCanvasEx",
         [](TPaper& paper) {
             return paper.resizeCanvasEx({75, 66}, 4, eLayerCopy::Attributes);
         }},
    };
    const CTempFolder folder;
    const std::string recorded = folder.file("recorded.pe4");
    for (const auto& [name, run] : commands) {
        int stopped = 0;
        for (int first = 0; first < 40; ++first)
            for (int second = first + 1; second < 120; second += 3) {
                SPaintedLayers picture;
                int count = 0;
                bool done = false;
                {
                    // Refuses two single allocations. The first can make the command fail midway,
                    // the second can then hit it while it puts layers back. For first = 0, second
                    // runs through 1, 4, 7 and so on up to 118.
                    const CAllocationGate gate([&](size_t) {
                        const int allocation = count++;
                        return allocation != first && allocation != second;
                    });
                    done = run(picture.paper);
                }
                const std::string where =
                    std::string(name) + ", allocations " + std::to_string(first) + " and " + std::to_string(second);
                ASSERT_TRUE(isInStep(picture.paper)) << where;
                if (!done) {
                    ASSERT_EQ(picture.paper.canvasSize(), (SSize{34, 8})) << where;
                    for (const auto& layer : picture.paper.layers()) {
                        ASSERT_EQ(layer->canvasSize, (SSize{34, 8})) << where;
                    }
                }
                const bool recording = picture.paper.events().isRecording();
                // The warning must come exactly once when the recording ends, and not at all while
                // it goes on.
                EXPECT_EQ(std::ranges::count(picture.prompts.warnings, kRecordExceptionWarning), recording ? 0 : 1)
                    << where;
                if (!recording) {
                    ++stopped;
                    // A log that has ended no longer leads to this picture, so there is nothing to
                    // replay.
                    continue;
                }
                ASSERT_TRUE(saveEventFile(recorded, picture.paper, {.withThumbnail = false})) << where;
                SReplayRig rig;
                // As long as the recording goes on, replaying the saved file must rebuild the
                // picture, whether the command was done or taken back.
                ASSERT_EQ(rig.replayer.openForReplay(recorded), eReplayOpen::Started) << where;
                ASSERT_EQ(rig.playOn(), eReplayTick::Ended) << where;
                EXPECT_TRUE(sameButForNameNumbers(rig.paper, picture.paper)) << where;
            }
        // Without this, the test would also pass if no pair of shortages ever ended a recording.
        EXPECT_GT(stopped, 0) << name;
    }
}

TEST(OlderCommands, KeepEveryLayerOpaqueAndOfTheCanvasSize) {
    constexpr uint32_t kWhite = 0xFFFFFFFF;
    CTestPicture picture(SSize{});
    TPaper& paper = picture.paper;
    paper.selectStrokeSegmentDrawer();
    paper.setupPlayback("old", {2, 2});
    const int events = picture.eventCount();

    paper.fillLayerColorRaw(0, 0xFF0000);
    paper.reframeLayer(0, {1, 0});
    // The image moves one column to the right, and the uncovered column turns opaque white instead
    // of transparent.
    EXPECT_EQ(picture.layerPixels(0), rasterOf({{kWhite, kMark}, {kWhite, kMark}}));
    paper.copyLayerToTop();
    paper.addTopLayer(eBlendMode::Add);
    paper.resizeCanvasAnchorRaw({3, 1}, 6);
    // Anchor 6 keeps the right and top sides: the added column appears on the left in white, and
    // the lower row is cut off.
    EXPECT_EQ(picture.layerPixels(1), rasterOf({{kWhite, kWhite, kMark}}));
    // The layer in Add mode is filled with black, in the new column too, since adding black
    // changes nothing below it.
    EXPECT_EQ(picture.layerPixels(2), filledRaster({3, 1}, 0xFF000000));

    paper.fillLayerColorRaw(2, 0x0000FF);
    paper.mergeDown(2);
    paper.resampleLayersRaw({3, 2});
    // Adding blue leaves white as it is and turns red into 0xFFFF00FF. The resample then doubles
    // the single row.
    EXPECT_EQ(picture.layerPixels(1), rasterOf({{kWhite, kWhite, 0xFFFF00FF}, {kWhite, kWhite, 0xFFFF00FF}}));
    EXPECT_EQ(paper.getLayerCount(), 2);
    // None of these commands records an event.
    EXPECT_EQ(picture.eventCount(), events);
    EXPECT_TRUE(isInStep(paper));
}

} // namespace
} // namespace pictarelle
