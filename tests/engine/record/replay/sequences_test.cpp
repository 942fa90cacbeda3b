// The program's promise: whatever was done to a picture, its recording paints it again, pixel for pixel.
#include "engine/document/commands/pasted_image.h"
#include "engine/events/event_mngr.h"
#include "engine/paint/stroke/stroke_mngr.h"
#include "engine/record/files/layered_file.h"
#include "engine/record/psd/psd_file.h"
#include "support/event_logs.h"
#include "support/filter_samples.h"
#include "support/random_commands.h"
#include "support/rasters.h"
#include "support/replays.h"
#include "support/temp_folder.h"

namespace pictarelle {
namespace {

constexpr SSize kCanvas{100, 70};

// Every value that the pen and set windows can change, away from its built-in setting.
void adjustPaint(CRandomCommands& r, SPaintKit& kit) {
    // Gives 0 to 100 in steps of a tenth: a draw of 437 becomes 43.7. Divided by 20 it spans 0 to
    // 5 for the gamma, and by 100 it spans 0 to 1 for the spacing.
    const auto percent = [&r] { return static_cast<float>(r.between(0, 1000)) / 10; };
    kit.stroke.setMinSize(percent());
    kit.stroke.setEffect(percent());
    kit.stroke.setEnv(percent());
    kit.stroke.setSpeed(percent());
    kit.stroke.setGamma(percent() / 20);
    kit.stroke.setPenSpacing(percent() / 100);
    kit.stroke.setIfEdge(r.chance(50));
    kit.stroke.setAirMap(static_cast<uint8_t>(r.between(0, kAirMapCount - 1)));

    SPenMode mode{static_cast<ePenKind>(r.between(0, 6)), static_cast<uint8_t>(r.between(0, 1)), r.chance(50),
                  r.chance(20)};
    for (uint16_t& param : mode.params) param = static_cast<uint16_t>(r.between(0, 100));
    kit.render.setModeAndParams(mode);
    // The radius is handed back unchanged, while the other shape values are drawn at random.
    kit.shape.setParams({{static_cast<eProfileCurve>(r.between(0, 5)), r.between(0, 900), r.between(0, 500)},
                         {kit.shape.getRadiusX100(), r.between(100, 1000), r.between(-1800, 1800), r.between(0, 1000)},
                         r.chance(30) ? 1U : 0U});
    kit.render.attachShape(kit.shape, kAllShapeParts);
    r.paper.getStrokeMngr()->setParams(
        {r.chance(50), r.chance(50), 1000, r.between(30, 300), r.between(20, 1500), r.between(0, 4), r.between(0, 4)});

    kit.stroke.setUseTone(r.chance(40));
    // Needs at least one tone in the kit, or the range would end at -1.
    kit.tones.select(r.between(0, kit.tones.count() - 1));
    kit.tones.getCur()->placement() = {r.vector(), r.between(50, 200), r.chance(50)};
    // The order matters: the placement is written to the current tone first, then the work copy is
    // made from it, and the stroke manager is refreshed once all settings are in place.
    kit.tones.makeWorkCopy();
    r.paper.refreshStrokeMngr();
}

// Gives the names of the steps.
std::string work(CTestPicture& picture, uint32_t seed, int steps) {
    // The same seed, steps and starting picture give the same sequence. Adding a command or a
    // random draw changes what every seed does from there on.
    CRandomCommands commands(picture, seed, {.badPercent = 1, .irreversible = true});
    addFilterCommands(commands, 8);
    commands.add(
        "adjustedStroke",
        [&picture](CRandomCommands& r) {
            adjustPaint(r, picture.kit);
            // A stroke that touches nothing counts as not done. The points are drawn inside
            // braces, which C++ evaluates from left to right, so a seed gives the same points with
            // any compiler.
            return !picture.drawStroke({r.pointF(), r.pointF(), r.pointF()}).isEmpty();
        },
        8);
    commands.add("background", [](CRandomCommands& r) { return r.paper.setOpaqueBackground(r.chance(50)); });
    // Takes back one step, or sometimes two. When a second undo is tried, its result decides
    // whether the command counts as done.
    commands.add(
        "undo", [](CRandomCommands& r) { return r.paper.undo() && (r.chance(60) || r.paper.undo()); }, 25);
    commands.add(
        "redo", [](CRandomCommands& r) { return r.paper.redo(); }, 10);
    // Leaves the picture where it was but still passes through the history, which the recording
    // has to follow.
    commands.add(
        "undoRedo", [](CRandomCommands& r) { return r.paper.undo() && r.paper.redo(); }, 6);
    commands.run(steps);
    // The background is not an event, so it takes one more to be recorded.
    picture.paper.renameLayer(0, "last");
    return commands.trace();
}

TEST(ReplayedSequences, OfAllCommandsWithUndoAndRedoGiveTheSamePicture) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        CTestPicture picture(kCanvas);
        // The trace goes into the failure message together with the seed, so a failing sequence
        // can be run again and read.
        const std::string trace = work(picture, seed, 70);
        EXPECT_TRUE(replaysAlike(picture.paper)) << "seed " << seed << ": " << trace;
    }
}

TEST(ReplayedSequences, GoOnThroughSavingAndReopening) {
    const CTempFolder folder;
    const std::string path = folder.file("picture.pti");
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        CTestPicture first(kCanvas);
        std::string trace = work(first, seed, 30);
        ASSERT_TRUE(writeLayeredFile(path, first.paper, {.layers = true, .masks = true, .events = true}));

        // Starts without a size, because the canvas has to come from the file.
        CTestPicture reopened(SSize{});
        ASSERT_EQ(readLayeredFile(path, reopened.paper), eStatus::Ok);
        // Checked before more work is done, so that a difference found later cannot come from the
        // reading of the file.
        ASSERT_TRUE(samePicture(reopened.paper, snapshotOf(first.paper))) << "seed " << seed;
        // Offsets of 1000 and 2000 keep the seeds apart: 1 to 8, 1001 to 1008 and 2001 to 2008, so
        // the continued work is not a repeat of the first.
        trace += "| " + work(reopened, seed + 1000, 30);
        EXPECT_TRUE(replaysAlike(reopened.paper)) << "seed " << seed << ": " << trace;

        // Saving and exporting leave no mark on the picture that stayed open.
        ASSERT_EQ(writePsdFile(folder.file("picture.psd"), first.paper), eStatus::Ok);
        trace += "| " + work(first, seed + 2000, 30);
        EXPECT_TRUE(replaysAlike(first.paper)) << "seed " << seed << " after saving: " << trace;
    }
}

TEST(ReplayedSequences, GoOnAfterAReplayThatWasStopped) {
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        CTestPicture first(kCanvas);
        std::string trace = work(first, seed, 40);

        CTestPicture second(SSize{});
        CReplayer replayer(second.paper);
        // Going point by point lets the stop fall inside a stroke as well as between two commands,
        // depending on the seed.
        replayer.setPointByPoint(true);
        const CEventLog& log = first.paper.events().log();
        ASSERT_EQ(replayer.openForReplay(logOf(bytesOfLog(log), log.eventCount())), eReplayOpen::Started);
        // The results of the ticks are not looked at, since the replay may just as well reach the
        // end of the log or a stop in the middle.
        for (int tick = 0; tick < 25; ++tick) replayer.replayTick();
        ASSERT_TRUE(replayer.finishReplay());
        // As after any finished replay here, the start is recorded before new commands are added
        // to the log.
        ASSERT_TRUE(second.paper.recordPaperStart());
        trace += "| " + work(second, seed + 1000, 30);
        EXPECT_TRUE(replaysAlike(second.paper)) << "seed " << seed << ": " << trace;
    }
}

// A log fails both when it uses a tone it has not defined and when it defines one twice. After the
// undo and redo, the second stroke must find the tone defined exactly once.
TEST(ReplayedSequences, KnowAToneWhoseFirstUseWasUndoneAndRedone) {
    CTestPicture picture;
    picture.kit.tones.addDefaults();
    picture.kit.tones.select(0);
    picture.kit.stroke.setUseTone(true);
    picture.kit.stroke.setWidth(8);
    picture.drawStroke({{5, 10}, {30, 10}, {60, 10}});
    ASSERT_TRUE(picture.paper.undo());
    ASSERT_TRUE(picture.paper.redo());
    // Uses the same tone again, so it depends on what the log still knows of the first use.
    picture.drawStroke({{5, 35}, {30, 35}, {60, 35}});
    EXPECT_TRUE(replaysAlike(picture.paper));
}

// The fill colour comes in with the pasted layer and not through a command of its own. The turn
// paints with it, so the colour has to survive the file and also reach the replay.
TEST(ReplayedSequences, TurnAReopenedLayerWithItsOwnFillColour) {
    const CTempFolder folder;
    CTestPicture first;
    SLayerRecord copied;
    copied.fillColor = 0x123456;
    ASSERT_TRUE(first.paper.pasteAsLayer({randomRaster({5, 5}), "copy", copied}));
    ASSERT_TRUE(writeLayeredFile(folder.file("a.pti"), first.paper, {.events = true}));
    CTestPicture reopened(SSize{});
    ASSERT_EQ(readLayeredFile(folder.file("a.pti"), reopened.paper), eStatus::Ok);
    ASSERT_TRUE(reopened.paper.rotateLayer(1, 30));
    EXPECT_TRUE(replaysAlike(reopened.paper));
}

// Layer 1 is empty and unlocked while layer 0 is locked. If the lock of layer 0 were applied, the
// fill would leave the pixel transparent instead of opaque black.
TEST(ReplayedSequences, FillByTheLockOfTheLayerThatIsFilled) {
    CTestPicture picture;
    ASSERT_TRUE(picture.paper.newLayerAbove(eBlendMode::Normal));
    ASSERT_TRUE(picture.paper.setLayerLockAlpha(0, true));
    ASSERT_TRUE(picture.paper.bucketFill(1, {{5, 5}}));
    EXPECT_EQ(picture.layerPixels(1).getPixel(5, 5), 0xFF000000);
    EXPECT_TRUE(replaysAlike(picture.paper));
}

TEST(ReplayedSequences, ForgetTheAttributesOfAPasteThatWasUndone) {
    CTestPicture picture;
    SLayerRecord record;
    // Each attribute would leave a trace if the undo missed it. A lock that stayed, for example,
    // would keep the turned corners from being filled.
    record.flags = SLayerRecord::kLockAlpha;
    record.blendMode = static_cast<uint8_t>(eBlendMode::Screen);
    record.opacity = 100;
    record.offset = {3, 4};
    record.fillColor = 0x11223344;
    ASSERT_TRUE(picture.paper.pasteToLayer(0, {randomRaster({10, 10}), "pasted", record}));
    ASSERT_TRUE(picture.paper.undo());
    // Turning shows the fill colour in the corners.
    ASSERT_TRUE(picture.paper.rotateLayer(0, 30));
    EXPECT_TRUE(replaysAlike(picture.paper));
}

TEST(ReplayedSequences, DoNotDependOnALargerLayerThatWasUndone) {
    // These pens work with the colours already on the layer, so anything left over from another
    // layer could show in their strokes.
    for (const ePenType type : {ePenType::Watercolor, ePenType::Blur, ePenType::Rubpen}) {
        CTestPicture picture({40, 30});
        picture.paper.pasteToLayer(0, {randomRaster({40, 30})});
        // Larger than the canvas and plain red, so that leftovers beyond the 40 by 30 picture
        // would be easy to tell from the noise.
        picture.paper.pasteAsLayer({filledRaster({90, 90}, 0xFFFF0000)});
        picture.paper.undo();
        picture.kit.stroke.setPenType(type);
        picture.kit.stroke.loadDefaults(type);
        // The stroke begins at x 48, outside the picture but within the 90 pixels of the undone
        // layer, and then moves inside. The replay must give the same result at that edge.
        picture.drawStroke({{48, 15}, {39, 15}, {30, 28}, {20, 15}});
        EXPECT_TRUE(replaysAlike(picture.paper)) << static_cast<int>(type);
    }
}

} // namespace
} // namespace pictarelle
