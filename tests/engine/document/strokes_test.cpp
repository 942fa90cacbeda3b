/*
 * Follows strokes from their first point to the layer, the event log and the undo history. A
 * stroke is begun, moved and ended; until then it shows in the window only, and its end commits it
 * to the layer and normally adds one event and one undo step. Several tests disturb that path with
 * offsets, a lack of memory, an unrecorded start or another command, and check that pixels, log
 * and undo still agree. The rest compare thumbnails with freshly drawn ones and take the pens
 * through painting, undo and redo.
 */
#include "engine/document/paper_history.h"
#include "engine/paint/stroke/stroke_mngr.h"
#include "support/paint_rig.h"
#include "support/picture_snapshot.h"
#include "support/rasters.h"
#include "support/test_picture.h"

#include <gmock/gmock.h>

namespace pictarelle {
namespace {

using testing::ElementsAre;

class Strokes : public testing::Test, public CTestPicture {
protected:
    uint32_t pixel(int x, int y) const { return paper.getCurLayer()->image.pixelAt(x, y); }

    std::vector<SPacketHeader> packetsOfStrokes() {
        const std::vector<SPacketHeader> all = commandPackets();
        // A new picture starts with two events of its own, which are left out here; the log must
        // hold at least those two.
        return {all.begin() + 2, all.end()};
    }
};

TEST_F(Strokes, ShowAtOnceButReachTheLayerOnlyAtTheirEnd) {
    paper.view().setViewSize({64, 48});
    ASSERT_TRUE(paper.strokeBegin({10, 20, 1}));
    EXPECT_TRUE(paper.strokeMove({40, 20, 1}));
    // Repeating a point is accepted but adds none, so the open stroke has two points after three
    // calls.
    EXPECT_TRUE(paper.strokeMove({40, 20, 1}));
    EXPECT_EQ(paper.openStrokePoints(), 2);
    EXPECT_EQ(paper.paintWindow().getPixel(20, 20), kOpaqueBlack);
    EXPECT_EQ(pixel(20, 20), kTransparentWhite);
    // Undo is refused while a stroke is open; the layer has nothing of it yet that could be taken
    // back.
    EXPECT_FALSE(paper.undo());

    // The smoothed points run from 10 to 32.5, and the box is the radius and 2 wider, on even coordinates.
    EXPECT_EQ(paper.strokeEnd(), (SRect{4, 14, 34, 12}));
    EXPECT_EQ(pixel(20, 20), kOpaqueBlack);
    EXPECT_FALSE(paper.isStrokeOpen());
    EXPECT_TRUE(paper.isModified());
    EXPECT_THAT(observer.changedLayers, testing::Contains(0));
    // With the stroke ended, both a second end and a further move report that none is open.
    EXPECT_EQ(paper.strokeEnd(), std::nullopt);
    EXPECT_FALSE(paper.strokeMove({1, 1, 1}));
}

TEST_F(Strokes, AreRecordedInPacketsOfSixteenPointsWithTheSettingsOnce) {
    std::vector<SPointF> points;
    for (int i = 0; i < 39; ++i) points.push_back({10.0f + i, 20});
    drawStroke(points);
    using Header = SPacketHeader;
    // The 39 points given make 40 in the log: two full packets of 16, and 8 in the closing one.
    EXPECT_THAT(packetsOfStrokes(),
                ElementsAre(Header{eEventGroup::StrokeV2, 0}, Header{eEventGroup::StrokePoints, 16},
                            Header{eEventGroup::StrokePoints, 16}, Header{eEventGroup::StrokeEnd, 8}));

    const size_t before = paper.events().log().committedEnd();
    drawStroke(points);
    // The second stroke takes 492 bytes: 480 for 40 points of 12 bytes, and 12 for all the rest.
    // Settings written a second time would raise that figure.
    EXPECT_EQ(paper.events().log().committedEnd() - before, 4 * 2 + 4 + 40 * 12);
    // However many packets a stroke takes, it is one event: two from the start and one for each
    // stroke.
    EXPECT_EQ(eventCount(), 4);
}

TEST_F(Strokes, BeginWithTheGroupOfTheirEngineAndTool) {
    for (const eEngineLevel level : {eEngineLevel::DabStepper, eEngineLevel::PenMethod}) {
        paper.createStrokeMngr(level);
        paper.selectPaintEngine(level);
        for (const bool shape : {false, true}) {
            kit.stroke.setShapeStroke(shape);
            drawStroke({{5, 5}, {20, 9}});
        }
    }
    std::vector<int> groups;
    // Compared as plain numbers, so renumbering the groups fails here. Each of these short strokes
    // leaves two packets: an opening one, which is 23 or 24 for the dab stepper and 48 or 49 for
    // the pen method, the higher one for shapes, and a closing 18.
    for (const SPacketHeader header : packetsOfStrokes()) groups.push_back(static_cast<int>(header.group));
    EXPECT_THAT(groups, ElementsAre(23, 18, 24, 18, 48, 18, 49, 18));
}

TEST_F(Strokes, LeaveNoTraceInTheHistoryWhenUnrecorded) {
    {
        // Only the beginning lies in this scope. Recording is on again when the stroke moves and
        // ends, so whether it is recorded must be settled at the beginning and kept to the end.
        const CUnrecorded unrecorded(paper);
        paper.strokeBegin({10, 20, 1});
    }
    paper.strokeMove({40, 20, 1});
    paper.strokeEnd();
    EXPECT_EQ(pixel(15, 20), kOpaqueBlack);
    EXPECT_EQ(eventCount(), 2);
    EXPECT_FALSE(paper.canUndo());
    EXPECT_TRUE(paper.isRecording());
}

TEST_F(Strokes, FollowTheOffsetsOfLayerAndMask) {
    addLayer(filledRaster({100, 100}, kTransparentWhite), {20, 30});
    select({0, 0, 20, 48});
    // The selection now covers canvas columns 4 to 23. A layer position is the canvas position
    // plus the layer's offset, so canvas 23, 10 is the layer's 43, 40: the last painted column,
    // with 24 just outside.
    paper.getCurMask()->moveBy({4, 0});
    drawStroke({{10, 10}, {60, 10}});
    EXPECT_EQ(pixel(20 + 23, 30 + 10), kOpaqueBlack);
    EXPECT_EQ(alphaOf(pixel(20 + 24, 30 + 10)), 0);
    EXPECT_EQ(paper.compositeImage().getPixel(23, 10), kOpaqueBlack);
}

// The segment drawer's layers lie on the canvas, so there the mask alone can be moved: to canvas columns 30 to 49.
TEST_F(Strokes, OfTheBlur2PenFollowTheOffsetOfTheMask) {
    const TMTC before = randomRaster({64, 48});
    addLayer(before);
    select({0, 0, 20, 48});
    paper.getCurMask()->moveBy({30, 0});
    paper.selectStrokeSegmentDrawer();
    kit.stroke.setPenType(ePenType::Blur2);
    kit.stroke.loadDefaults(ePenType::Blur2);
    kit.stroke.setWidth(10);
    drawStroke({{4, 10}, {60, 10}});
    const TMTC after = layerPixels(paper.getCurLayerIndex());
    // Column 40 is inside the moved selection and outside the unmoved one, so a change here shows
    // that the mask's offset was used.
    EXPECT_NE(after.getPixel(40, 10), before.getPixel(40, 10));
    EXPECT_TRUE(sameOutside({30, 0, 20, 48}, before, after)) << "nothing outside the selection";
}

TEST_F(Strokes, OfThePenDoNotDarkenWhereTheyCrossThemselves) {
    kit.stroke.setOpacity(0.5f);
    // The path passes column 28 more than once but counts there only once: 255 * 0.5 is 127.5. A
    // separate stroke does add up, taking half of what is left: 127.5 + 63.75 is 191.25.
    drawStroke({{10, 20}, {50, 20}, {10, 20}, {50, 20}});
    EXPECT_NEAR(alphaOf(pixel(28, 20)), 127.5, 0.5);
    drawStroke({{10, 20}, {50, 20}});
    EXPECT_NEAR(alphaOf(pixel(28, 20)), 191, 1);
}

TEST_F(Strokes, OfTheEraserRespectTheAlphaLock) {
    kit.stroke.setPenType(ePenType::Eraser);
    setLayerPixels(0, filledRaster({64, 48}, 0xFF0000FF));
    drawStroke({{10, 10}, {50, 10}});
    // Erasing takes the alpha and leaves the colour. With the alpha locked the pixel has to stay
    // opaque, so it turns white instead.
    EXPECT_EQ(pixel(25, 10), 0x000000FF);
    paper.getCurLayer()->lockAlpha = true;
    drawStroke({{10, 30}, {50, 30}});
    EXPECT_EQ(pixel(25, 30), kOpaqueWhite);
}

TEST_F(Strokes, OffTheLayerStillKeepLogAndUndoInStep) {
    const SPictureSnapshot start = snapshotOf(paper);
    drawStroke({{-500, -500}, {-400, -500}});
    EXPECT_TRUE(samePicture(paper, start));
    // The stroke changed no pixel but is still an event, and undo removes exactly that one. Left
    // out of only one of log and undo, it would put later undos one event off.
    EXPECT_EQ(eventCount(), 3);
    EXPECT_TRUE(paper.undo());
    EXPECT_EQ(eventCount(), 2);
}

TEST_F(Strokes, ThatTheLayerHasNoMemoryForAreTakenBackWholeWithOneWarning) {
    paper.strokeBegin({10, 32, 1});
    paper.strokeMove({90, 32, 1});
    int blocks = 0;
    int warnings = 0;
    // Set up only now, so that the gate meets the commit and not the drawing. It grants the first
    // block and refuses the others, which would leave the layer half painted if the stroke were
    // not taken back.
    const CAllocationGate oneBlock([&](size_t bytes) { return bytes != CBlockVMTC::kBlockBytes || ++blocks == 1; });
    const COutOfMemorySink sink([&](std::string_view) { ++warnings; });
    paper.strokeEnd();
    // The remaining blocks are still asked for after a refusal, four in all, but there is one
    // warning and not three.
    EXPECT_EQ(blocks, 4);
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(paper.compositeImage().getPixel(15, 31), kOpaqueWhite);
    EXPECT_EQ(eventCount(), 2);
    EXPECT_FALSE(paper.canUndo());
}

TEST_F(Strokes, AreEndedByAnotherCommand) {
    paper.strokeBegin({10, 20, 1});
    paper.strokeMove({40, 20, 1});
    // The command ends the open stroke with the points it has. Both then count as events and undo
    // steps, which takes the events from 2 to 4.
    ASSERT_TRUE(paper.changePaperColor(0x336699));
    EXPECT_EQ(pixel(15, 20), kOpaqueBlack);
    EXPECT_EQ(eventCount(), 4);
    EXPECT_EQ(paper.history().undoMngr()->undoCount(), 2);
}

// Between two layers, in a blend mode, on a layer that is smaller than the working image and covers part of the canvas.
void checkStroke(CTestPicture& picture, bool opaque) {
    TPaper& paper = picture.paper;
    paper.setOpaqueBackground(opaque);
    picture.addLayer(randomRaster({90, 70}, 1), {7, 9});
    // With its offset this layer lies on canvas columns 3 to 52 and rows 2 to 41, so the stroke
    // below starts to the left of it and leaves it on the right.
    picture.addLayer(randomRaster({50, 40}, 2), {-3, -2}, eBlendMode::Overlay);
    paper.getLayer(picture.addLayer(randomRaster({64, 48}, 3)))->blend.opacity = 90;
    paper.selectLayer(2);
    // The opacity was set on the layer directly, so the composite is out of date until this call,
    // and the snapshot would hold the old picture.
    paper.updateAll();
    picture.kit.stroke.setColor(0x20C040);
    paper.refreshStrokeMngr();

    const SPictureSnapshot before = snapshotOf(paper);
    picture.drawStroke({{1, 8}, {20, 14}, {30, 40}, {66, 44}, {70, 20}});
    const SPictureSnapshot after = snapshotOf(paper);
    EXPECT_FALSE(samePicture(after, before));
    EXPECT_TRUE(isInStep(paper));
    // The stroke's coverage is empty once it has ended, so the next stroke starts from nothing.
    EXPECT_FALSE(paper.getFlowImage().strokeCoverage().nonZeroBounds());

    ASSERT_TRUE(paper.undo());
    EXPECT_TRUE(samePicture(paper, before));
    EXPECT_TRUE(isInStep(paper));
    ASSERT_TRUE(paper.redo());
    EXPECT_TRUE(samePicture(paper, after));
    EXPECT_TRUE(isInStep(paper));
}

TMTC freshThumbnail(const CLayerData& layer) {
    TMTC raster(fitThumbnail(layer.canvasSize));
    raster.fillAll(kTransparentWhite);
    // The source is the canvas area in the layer's own coordinates, where it begins at the layer's
    // offset. Drawn whole, it is the reference for thumbnails that were redrawn in part.
    layer.image.drawScaledTo(
        raster, {.source = rectFromPointSize(layer.offset, layer.canvasSize), .target = raster.getBounds()});
    return raster;
}

TEST(Thumbnails, AreRedrawnOnlyWhereAStrokeOrItsUndoReachesThem) {
    CTestPicture picture({300, 200});
    TPaper& paper = picture.paper;
    CLayerData& layer = *paper.getCurLayer();
    paper.getStroke().setWidth(6);
    EXPECT_EQ(layer.thumbnail().size(), (SSize{33, 22}));

    // A change that nobody was told of shows only where the thumbnail is drawn again.
    struct SCase {
        std::function<void()> change;
        SRect untold;
        SPoint untoldInThumbnail;
    };
    // The points are captured by copy, because the returned function runs after this parameter is
    // gone.
    const auto stroke = [&](std::vector<SPointF> points) { return [&picture, points] { picture.drawStroke(points); }; };
    const auto undo = [&paper] { paper.undo(); };
    // The cases build on each other and must keep their order: the undos take back the second
    // stroke and then the first, and the redo brings the first one back.
    const SCase cases[] = {
        {stroke({{10, 20}, {60, 40}}), {270, 170, 30, 30}, {32, 21}},
        {stroke({{250, 190}, {299, 199}}), {0, 170, 30, 30}, {0, 21}},
        {undo, {270, 0, 30, 30}, {32, 0}},
        {undo, {270, 0, 30, 30}, {32, 0}},
        {[&paper] { paper.redo(); }, {270, 0, 30, 30}, {32, 0}},
    };
    for (const SCase& test : cases) {
        // One thumbnail pixel stands for about 9 by 9 canvas pixels, so 32, 21 covers columns from
        // 291 and rows from 191, inside the blackened square. If it stays transparent, that part
        // was not redrawn.
        layer.image.fillRect(test.untold, kOpaqueBlack);
        test.change();
        EXPECT_EQ(layer.thumbnail().getPixel(test.untoldInThumbnail.x, test.untoldInThumbnail.y), kTransparentWhite);
        // The black has to go before the comparison, as a fresh thumbnail would show it.
        layer.image.fillRect(test.untold, kTransparentWhite);
        EXPECT_TRUE(samePixels(layer.thumbnail(), freshThumbnail(layer)));
    }
    // The redo left one stroke on the layer, so this makes sure that the comparisons above were
    // not between blank thumbnails.
    EXPECT_FALSE(samePixels(layer.thumbnail(), filledRaster({33, 22}, kTransparentWhite)));
}

TEST(EveryPen, ShowsWhatItCommitsAndIsUndoneExactly) {
    for (const bool opaque : {true, false}) {
        for (int number = 0; number < kPenTypeCount; ++number) {
            const auto type = static_cast<ePenType>(number);
            if (type == ePenType::Blur2) continue; // The dab stepper draws nothing with it.
            SCOPED_TRACE(testing::Message() << getPenTypeKey(type) << ", opaque " << opaque);
            // A new picture for each pen keeps the settings and pixels of one from reaching the
            // next.
            CTestPicture picture;
            picture.kit.stroke.setPenType(type);
            picture.kit.stroke.loadDefaults(type);
            picture.kit.stroke.setWidth(6);
            checkStroke(picture, opaque);
        }
        for (const bool pencil : {false, true}) {
            SCOPED_TRACE(testing::Message() << "pen method, pencil " << pencil << ", opaque " << opaque);
            CTestPicture picture;
            picture.paper.createStrokeMngr(eEngineLevel::PenMethod);
            picture.kit.render.setModeFields({.pencil = pencil});
            checkStroke(picture, opaque);
        }
    }
}

} // namespace
} // namespace pictarelle
