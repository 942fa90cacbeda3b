/*
 * Checks what a picture's document object does as a whole: how it starts, which engine it paints
 * with, and how pixels pass between the layers and the one working image that strokes are drawn
 * in. A layer is loaded into that image, changed there, and a rectangle is then committed to the
 * layer or read back from it. The tests look at both ends of this path, and at the events and undo
 * state around it. Two of them begin with an empty size and open the paper themselves; the others
 * use the fixture's 64 by 48 picture.
 */
#include "engine/document/paper.h"
#include "engine/document/paper_history.h"
#include "engine/paint/gradation/gradation.h"
#include "support/allocation_failure.h"
#include "support/picture_snapshot.h"
#include "support/rasters.h"
#include "support/test_picture.h"

#include <gmock/gmock.h>

namespace pictarelle {
namespace {

using testing::ElementsAre;
using eSync = TPaper::eSync;

class Paper : public testing::Test, public CTestPicture {};

TEST_F(Paper, StartsWithOneTransparentLayerOneMaskAndTwoEvents) {
    ASSERT_EQ(paper.getLayerCount(), 1);
    EXPECT_EQ(paper.getCurLayer()->name, "图层1");
    EXPECT_EQ(paper.getCurLayer()->blend.mode, eBlendMode::Normal);
    EXPECT_TRUE(samePixels(layerPixels(0), filledRaster({64, 48}, kTransparentWhite)));
    ASSERT_EQ(paper.getMaskCount(), 1);
    EXPECT_EQ(paper.getCurMask()->name, "遮罩1");
    EXPECT_FALSE(paper.hasSelection());
    // The only layer is transparent, so the white seen here is the paper's own.
    EXPECT_TRUE(samePixels(paper.compositeImage(), filledRaster({64, 48}, kOpaqueWhite)));
    EXPECT_THAT(commandPackets(),
                ElementsAre(SPacketHeader{eEventGroup::Paper, 8}, SPacketHeader{eEventGroup::Paper, 254}));
    // The two events that set the picture up are not undo steps and do not count as a
    // modification.
    EXPECT_FALSE(paper.canUndo());
    EXPECT_FALSE(paper.isModified());
    EXPECT_EQ(prompts.busyDepth, 0);
}

TEST(NewPaper, TakesTheFirstLayersSizeAndAlphaAndRefusesImpossibleSizes) {
    // An empty size leaves the paper unopened, so the refusals below can be seen to add neither an
    // event nor a layer.
    CTestPicture picture(SSize{});
    // The first layer's size comes from event files as it stands; a layer must show the whole canvas.
    const SNewPaper refused[] = {
        {.size = {0, 8}},
        {.size = {8, -1}},
        {.size = {10001, 8}},
        {.size = {20, 10}, .layerSize = {19, 12}},
        {.size = {20, 10}, .layerSize = {40, 9}},
        {.size = {20, 10}, .layerSize = {kMaxImageSide + 1, 10}},
    };
    for (const SNewPaper& paper : refused) EXPECT_FALSE(picture.paper.initPaper(paper)) << paper.layerSize.width;
    EXPECT_EQ(picture.eventCount(), 0);
    EXPECT_EQ(picture.paper.getLayerCount(), 0);

    // The canvas is 20 by 10 but the layer 40 by 12, and one is transparent while the other is
    // not, so the checks below show which of the two a value came from.
    ASSERT_TRUE(picture.paper.initPaper({.name = "/art/cat.pti",
                                         .size = {20, 10},
                                         .transparent = true,
                                         .transparentLayer = false,
                                         .layerSize = {40, 12}}));
    EXPECT_TRUE(samePixels(picture.layerPixels(0), filledRaster({40, 12}, kOpaqueWhite)));
    EXPECT_EQ(picture.paper.getLayer(0)->canvasSize, (SSize{20, 10}));
    EXPECT_FALSE(picture.paper.state().opaqueBackground);
    // The end point is in 65536ths of a pixel and follows the canvas width of 20, not the layer's
    // 40: 20 << 16 is 1310720.
    EXPECT_EQ(picture.paper.gradation().getPoints().end, (SPoint{20 << 16, 0}));
    EXPECT_EQ(picture.paper.makeCaption(true), " \"/art/cat.pti\"");
    EXPECT_EQ(picture.paper.makeCaption(false), " \"cat.pti\"");
}

TEST_F(Paper, OffersPenMethodsOnlyOnceItHasAStrokeManager) {
    EXPECT_FALSE(paper.selectPaintEngine(eEngineLevel::PenMethod));
    paper.createStrokeMngr(eEngineLevel::PenMethod);
    EXPECT_EQ(paper.engineLevel(), eEngineLevel::PenMethod);
    // The stroke manager does not open the way to the segment drawer. Going down to the dab
    // stepper leaves the highest engine as it was, so the pen method can be chosen again.
    EXPECT_FALSE(paper.selectPaintEngine(eEngineLevel::SegmentDrawer));
    EXPECT_TRUE(paper.selectPaintEngine(eEngineLevel::DabStepper));
    EXPECT_EQ(paper.highestEngine(), eEngineLevel::PenMethod);

    // The pen method is in use again when the manager is freed, so freeing has to step down to the
    // dab stepper by itself.
    ASSERT_TRUE(paper.selectPaintEngine(eEngineLevel::PenMethod));
    paper.freeStrokeMngr();
    EXPECT_EQ(paper.getStrokeMngr(), nullptr);
    EXPECT_EQ(paper.engineLevel(), eEngineLevel::DabStepper);
    EXPECT_EQ(paper.highestEngine(), eEngineLevel::DabStepper);
    EXPECT_FALSE(paper.selectPaintEngine(eEngineLevel::PenMethod));
}

TEST(OlderPaper, KeepsAHistoryInEachLayerUntilItIsLifted) {
    CTestPicture picture(SSize{});
    TPaper& paper = picture.paper;
    paper.selectStrokeSegmentDrawer();
    ASSERT_TRUE(paper.setupPlayback("old", {64, 48}));
    EXPECT_EQ(paper.getLayer(0)->blend.mode, eBlendMode::Multiply);
    EXPECT_EQ(paper.getLayer(0)->image.pixelAt(0, 0), kOpaqueWhite);
    EXPECT_FALSE(paper.history().hasPaperUndo());

    picture.drawStroke({{5, 10}, {50, 10}});
    const TMTC afterFirst = picture.layerPixels(0);
    picture.drawStroke({{5, 20}, {50, 20}});
    paper.selectLayer(paper.addLayerAt(1, eBlendMode::Normal, 255, true));
    picture.drawStroke({{30, 5}, {30, 25}});
    EXPECT_GT(paper.getUndoMemory(), 0);

    // The lower layer's last stroke goes, although another layer was painted after it.
    ASSERT_TRUE(paper.undoCompat(0));
    EXPECT_TRUE(samePixels(picture.layerPixels(0), afterFirst));
    EXPECT_TRUE(paper.getLayer(1)->ownUndo.canUndo());
    EXPECT_TRUE(isInStep(paper));

    // The lift drops the layers' own histories and does not turn them into steps of the paper:
    // canUndo() is false, although layer 1 still had a stroke to undo just before.
    paper.liftToModernEngine(eEngineLevel::PenMethod);
    EXPECT_EQ(paper.engineLevel(), eEngineLevel::PenMethod);
    EXPECT_EQ(paper.selectSlots(), nullptr);
    EXPECT_EQ(paper.getLayer(1)->image.pixelAt(0, 0), kOpaqueWhite);
    EXPECT_TRUE(paper.history().canUndoPaper());
    EXPECT_FALSE(paper.canUndo());
    EXPECT_FALSE(paper.getLayer(1)->ownUndo.canUndo());
}

TEST_F(Paper, GivesANewLayerTheDepthOfTheOneBelow) {
    paper.getLayer(paper.addLayerAt(1, eBlendMode::Normal, 255, true))->setDepth(1);
    // Index 99 is past the top, so the layer lands above layer 1 and takes its depth of 1. At
    // index 0 nothing lies below, which gives depth 0.
    EXPECT_EQ(paper.getLayer(paper.addLayerAt(99, eBlendMode::Normal, 255, true))->depth(), 1);
    EXPECT_EQ(paper.getLayer(paper.addLayerAt(0, eBlendMode::Normal, 255, true))->depth(), 0);
}

TEST_F(Paper, LoadsALayerOnlyWhenTheWorkingImageDoesNotHoldIt) {
    addLayer(filledRaster({100, 60}, 0xFF112233));
    // Adding the layer has already put it in the working image, so there is nothing to load;
    // passing true loads it all the same.
    EXPECT_FALSE(paper.loadLayerToFlow(1));
    EXPECT_TRUE(paper.loadLayerToFlow(1, true));
    EXPECT_TRUE(paper.loadLayerToFlow(0));
    EXPECT_EQ(kit.stroke.layerIndex(), 0);

    const TMTC& pixels = paper.getFlowImage().pixels();
    // The working image keeps the larger size of layer 1. Column 63, row 47 is the last pixel of
    // the 64 by 48 layer, so it must show that layer and not what layer 1 left there.
    EXPECT_EQ(pixels.size(), (SSize{100, 60}));
    EXPECT_EQ(pixels.getPixel(63, 47), kTransparentWhite);

    // Another layer has come to the same index.
    paper.deleteLayerRaw(0);
    // Comparing indexes alone would skip this load: index 0 was loaded last, but it now stands for
    // the 100 by 60 layer.
    EXPECT_TRUE(paper.loadLayerToFlow(0));
    EXPECT_EQ(pixels.getPixel(63, 47), 0xFF112233);
}

TEST_F(Paper, CommitsThePartOfARectangleThatExistsAndClearsTheCoverage) {
    TFlowImage& flow = paper.getFlowImage();
    flow.pixels().fillAll(0xFF00FF00);
    flow.coverage().fill(9);
    // A width of 42 from -10 ends at column 32 and a height of 44 at row 34, so 32 by 34 pixels
    // are left to commit.
    paper.syncFlowRect(0, eSync::Commit, {-10, -10, 42, 44});

    TMTC expected = filledRaster({64, 48}, kTransparentWhite);
    expected.fillRect({0, 0, 32, 34}, 0xFF00FF00);
    EXPECT_TRUE(samePixels(layerPixels(0), expected));
    EXPECT_EQ(paper.getLayer(0)->image.allocatedBytes(), CBlockVMTC::kBlockBytes);
    // Only part of the image was committed, yet the coverage, filled with 9 throughout, is gone
    // everywhere.
    EXPECT_FALSE(flow.coverage().nonZeroBounds());
}

TEST_F(Paper, NeverCommitsFlattenedPixelsAfterAPartialReadBack) {
    drawStroke({{5, 5}, {9, 5}});
    paper.getFlowImage().pixels().fillAll(0xFFFF0000);
    paper.getFlowImage().markFlattened();
    // Flattened pixels are not the layer's own, so asking for 4 by 4 of them has to bring back the
    // whole layer. Red left outside that rectangle could be committed later.
    paper.syncFlowRect(0, eSync::ReadBack, {0, 0, 4, 4});
    EXPECT_TRUE(samePixels(paper.getFlowImage().pixels(), layerPixels(0)));

    paper.getFlowImage().pixels().fillAll(0xFFFF0000);
    paper.getFlowImage().markFlattened();
    ASSERT_TRUE(paper.undo());
    // The red must be gone after an undo too. Column 58, row 31 lies in the box of this stroke but
    // about ten pixels off its line, so committing the box would carry any red left there into the
    // layer.
    drawStroke({{40, 30}, {60, 45}});
    EXPECT_EQ(paper.getLayer(0)->image.pixelAt(58, 31), kTransparentWhite);
}

TEST_F(Paper, RefusesToPaintWhileTheWorkingImageCannotHoldTheLayer) {
    const int large = paper.insertLayerAt(1, {{200, 200}});
    {
        const CAllocationFailure failure;
        // Selecting succeeds although the pixels cannot be loaded. It is the stroke that is
        // refused, with an empty rectangle and no event.
        EXPECT_TRUE(paper.selectLayer(large));
        EXPECT_EQ(failure.warnings(), 1);
        EXPECT_EQ(drawStroke({{5, 5}, {30, 5}}), SRect{});
        EXPECT_THAT(prompts.warnings, ElementsAre("因为内存不足所以不能执行！"));
    }
    EXPECT_EQ(eventCount(), 2);
    // The layer is not selected again, so its pixels have to be loaded for this stroke now that
    // there is memory.
    drawStroke({{5, 5}, {30, 5}});
    EXPECT_EQ(paper.getLayer(large)->image.pixelAt(15, 5), kOpaqueBlack);
}

TEST_F(Paper, CountsItsMemory) {
    setLayerPixels(0, randomRaster({32, 32}));
    drawStroke({{10, 10}, {20, 10}});
    select({0, 0, 5, 5});
    paper.view().setViewSize({10, 10});
    paper.paintWindow();
    // Apart from the layers the sum is fixed: 27648 for nine bytes per canvas pixel, 800 for the
    // window, 4096, and another 4096 of undo, together 36640.
    const SMemorySize size = paper.getMemorySize();
    EXPECT_EQ(size.undo, 4096);
    EXPECT_GE(size.layers, 4096);
    // The window is kept twice: as drawn, and laid over its backdrop.
    EXPECT_EQ(size.total, 64 * 48 * 9 + size.layers + 2 * 10 * 10 * 4 + 4096 + size.undo);
}

} // namespace
} // namespace pictarelle
