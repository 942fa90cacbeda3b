/*
 * Saves layered pictures to a.pti, opens them again and compares what comes back, then does the
 * same with damaged or shortened files and with saves that fail. save and smallFile give the file
 * as chunks; open takes bytes, whole or with one damage, and reads them into a new picture held by
 * reopened. A bad header ends the reading with a status, whereas a bad layer, mask or event log
 * gives a warning and the rest of the picture is kept. A failed save has to leave the earlier file
 * as it was.
 */
#include "engine/core/parallel.h"
#include "engine/events/event_mngr.h"
#include "engine/io/files.h"
#include "engine/record/files/event_file.h"
#include "engine/record/files/layered_file.h"
#include "engine/record/files/thumbnails.h"
#include "engine/record/replay/replayer.h"
#include "support/allocation_failure.h"
#include "support/chunks.h"
#include "support/event_logs.h"
#include "support/failing_disk.h"
#include "support/picture_snapshot.h"
#include "support/rasters.h"
#include "support/temp_folder.h"
#include "support/test_picture.h"

#include <gmock/gmock.h>

namespace pictarelle {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

constexpr std::string_view kEventsDropped = "事件资料部份读取失败!\r事件被丢弃了。";

// Where the chunks of the small file are.
enum : size_t { kHeader, kThumbnail, kEmptyLayer, kFillRun, kNoisyLayer, kPixelRun, kMask, kMaskRun, kPackage, kBlock };

// One overwrite: bytes go to offset, counted from the head of the chunk, and code is the number
// that the status or the warning must then carry.
struct SDamage {
    size_t chunk;
    size_t offset;
    Bytes bytes;
    int code;
};

class LayeredFile : public testing::Test {
protected:
    SChunkList save(TPaper& paper, const SLayeredParts& parts = {}) {
        EXPECT_TRUE(writeLayeredFile(path, paper, parts));
        return SChunkList(folder.read("a.pti"));
    }

    // A canvas of 64 x 48 makes 2 x 2 layer blocks of 32 and one mask block of 64. The first layer
    // has nothing drawn on it and is stored as one fill run, the second as one pixel run. The tags
    // are checked because the chunk names above are positions in this list.
    SChunkList smallFile() {
        original.addLayer(randomRaster({64, 48}));
        original.select({5, 5, 10, 10});
        SChunkList file = save(original.paper);
        EXPECT_EQ(file.tags(), "PPIM PTNL PLYR PBIM PLYR PBIM PMSK PBMK PEVP PBEV");
        return file;
    }

    // The picture of the previous call is destroyed here, so references into it must not be used
    // afterwards.
    eStatus open(const Bytes& data) {
        reopened = std::make_unique<CTestPicture>(SSize{});
        return readLayeredData(data, path, reopened->paper);
    }

    // Whenever the user is told of a failure, the folder holds nothing of the save.
    void checkFolderWhileWarned() {
        original.prompts.whileWarned = [this] {
            EXPECT_THAT(folder.names(), ElementsAre("a.pti"));
            EXPECT_THAT(folder.openFiles(), IsEmpty());
        };
    }

    // The file is taken by value, so the damage stays in this copy and the caller's list can serve
    // the next case.
    eStatus open(SChunkList file, const SDamage& damage) {
        file.set(damage.chunk, damage.offset, damage.bytes);
        return open(file.joined());
    }

    CTempFolder folder;
    std::string path = folder.file("a.pti");
    CTestPicture original;
    std::unique_ptr<CTestPicture> reopened;
};

TEST_F(LayeredFile, KeepsEverythingThatAPictureConsistsOf) {
    TPaper& paper = original.paper;
    original.drawStroke({{5, 5}, {40, 30}});
    CLayerData& layer = *paper.getLayer(original.addLayer(randomRaster({100, 70}), {20, 7}, eBlendMode::PinLight));
    // Its corner and size are multiples of 32, so the rectangle covers exactly one block, at
    // column 1 and row 1.
    layer.image.fillRect({32, 32, 32, 32}, 0x80123456);
    layer.name = "线稿 2";
    layer.visible = false;
    layer.lockAlpha = true;
    layer.blend.opacity = 77;
    layer.blend.dissolve = true;
    layer.blend.density = 99;
    layer.seedDissolve(-123456);
    layer.setDepth(1);
    original.addLayer(filledRaster({64, 48}, 0x40FF0000));
    // Index 1 of three layers is neither the first nor the last, so a reader that ignored the
    // saved index would be noticed.
    paper.selectLayer(1);
    paper.masks().setCurrent(1);
    original.select({-3, 2, 80, 10}, 200);
    paper.getCurMask()->name = "天空";
    paper.layers().setNameCounter(41);
    paper.masks().setNameCounter(7);
    paper.state().dpi = 350;
    paper.state().antsVisible = false;
    paper.setBackgroundMode(false, true);
    paper.setPaperColor(0x102030);
    save(paper);

    CTestPicture copy(SSize{});
    ASSERT_EQ(readLayeredFile(path, copy.paper), eStatus::Ok);
    EXPECT_THAT(copy.prompts.warnings, IsEmpty());
    EXPECT_TRUE(samePicture(copy.paper, snapshotOf(paper)));
    EXPECT_TRUE(isInStep(copy.paper));
    EXPECT_FALSE(copy.paper.isModified() || copy.paper.canUndo());
    const SPictureState& state = copy.paper.state();
    EXPECT_EQ(std::tuple(state.filePath, state.dpi, state.layers.current(), state.masks.current()),
              std::tuple(path, 350, 1, 1));
    EXPECT_EQ(std::tuple(state.layers.nameCounter(), state.masks.nameCounter()), std::tuple(41, 7));
    EXPECT_EQ(std::tuple(state.opaqueBackground, state.checkerBackground, state.antsVisible, state.maskActive),
              std::tuple(false, true, false, true));
}

TEST_F(LayeredFile, RecordingGoesOnFromTheSavedEvents) {
    original.drawStroke({{5, 5}, {40, 30}});
    original.drawStroke({{9, 5}, {9, 30}});
    original.paper.undo();
    const Bytes saved = bytesOfLog(original.paper.events().log());
    ASSERT_EQ(open(save(original.paper).joined()), eStatus::Ok);
    // The save has not used up the stroke undone before it.
    EXPECT_TRUE(original.paper.redo());

    reopened->drawStroke({{1, 1}, {2, 20}});
    const CEventLog& log = reopened->paper.events().log();
    const Bytes continued = bytesOfLog(log);
    // The reopened log has to continue the saved bytes, not begin again, so they must stand
    // unchanged at its front.
    EXPECT_EQ(Bytes(continued.begin(), continued.begin() + std::ssize(saved)), saved);
    EXPECT_EQ(log.eventCount(), 5);
    ASSERT_TRUE(reopened->paper.undo());
    EXPECT_THAT(headersOf(log, saved.size()), EndsWith("1/17 2/254"));
    EXPECT_THAT(reopened->prompts.warnings, IsEmpty());
}

TEST_F(LayeredFile, ChunksAreLaidOutAsDocumented) {
    CTestPicture wide({1000, 500});
    CLayerData& layer = *wide.paper.getLayer(0);
    // The raster is 17 blocks wide and starts at x = 64, so it fills columns 2 to 18 of the first
    // row.
    layer.image.loadAllFrom(randomRaster({17 * 32, 32}), {64, 0});
    layer.blend.mode = eBlendMode::Screen;
    const SChunkList file = save(wide.paper, {.events = false});

    ASSERT_EQ(file.tags(), "PPIM PTNL PLYR PBIM PBIM PBIM PBIM PMSK");
    using Words = std::array<uint32_t, 6>;
    EXPECT_EQ(file.get<Words>(0, 4), (Words{48, 1000, 500, 1, 0x30004, 0x307}));
    EXPECT_EQ(file.get<SSize>(1, 24), (SSize{256, 128}));
    // The third word covers the four bytes from offset 12. Read from the lowest they are 0x11, 0,
    // 4 and 0xFF; the 4, at offset 14, is the blend mode.
    EXPECT_EQ(file.get<Words>(2, 4), (Words{72 + 8, 0, 0xFF040011, 32, 32, 32}));
    EXPECT_EQ(file.get<uint32_t>(2, 60), 0x10008U);
    using KindAndCount = std::array<int, 2>;
    // A canvas of 1000 x 500 has 32 x 16 = 512 blocks. Kind 2 is a fill and kind 1 is pixels: 2
    // fills come before the raster, its 17 blocks split into 16 and 1 because a run of pixels
    // holds at most 16, and 512 - 19 = 493 fills follow as one run.
    const std::vector<KindAndCount> runs{{2, 2}, {1, 16}, {1, 1}, {2, 32 * 16 - 19}};
    for (size_t run = 0; run < runs.size(); ++run) EXPECT_EQ(file.get<KindAndCount>(3 + run, 16), runs[run]);
    EXPECT_EQ(file.get<uint16_t>(7, 12), 0);
}

TEST_F(LayeredFile, PreviewShowsThePictureWithoutItsGrid) {
    original.setLayerPixels(0, filledRaster({64, 48}, 0xFF336699));
    original.paper.setGrid(true, {2, 2});
    const TMTC shown = original.paper.compositeImage();
    save(original.paper);
    EXPECT_TRUE(samePixels(original.paper.compositeImage(), shown));

    const CResult<SFilePreview> preview = loadLayeredFileThumb(path);
    ASSERT_TRUE(preview && preview->thumbnail);
    EXPECT_EQ(preview->canvasSize, (SSize{64, 48}));
    // 64 x 48 is enlarged four times; a line of the grid would show up as another colour.
    EXPECT_TRUE(samePixels(*preview->thumbnail, filledRaster({256, 192}, 0xFF336699)));

    original.addLayer(randomRaster({400, 400}));
    save(original.paper, {.thumbnail = false});
    const CResult<SFilePreview> none = loadLayeredFileThumb(path);
    EXPECT_TRUE(none && !none->thumbnail);
}

TEST_F(LayeredFile, WithoutMasksOrEventsItOpensWithNoMaskAndRecordsFromThere) {
    original.drawStroke({{5, 5}, {40, 30}});
    original.paper.masks().deleteAll();
    ASSERT_EQ(open(save(original.paper, {.masks = false, .events = false}).joined()), eStatus::Ok);
    TPaper& paper = reopened->paper;
    EXPECT_TRUE(samePicture(paper, snapshotOf(original.paper)));
    EXPECT_EQ(std::tuple(paper.getMaskCount(), paper.getCurMaskIndex(), paper.hasCurMask()), std::tuple(0, -1, false));
    ASSERT_TRUE(paper.events().isRecording());
    EXPECT_EQ(reopened->eventCount(), 1);
    EXPECT_THAT(headersOf(paper.events().log()), EndsWith("1/17 2/254"));

    reopened->drawStroke({{1, 1}, {2, 20}});
    EXPECT_EQ(reopened->eventCount(), 2);
    EXPECT_TRUE(isInStep(paper));
    EXPECT_THAT(save(paper, {.masks = false}).tags(), AllOf(Not(HasSubstr("PMSK")), EndsWith("PEVP PBEV")));
    // Taken before the next open, which destroys the picture that paper refers to.
    const SPictureSnapshot painted = snapshotOf(paper);
    ASSERT_EQ(open(folder.read("a.pti")), eStatus::Ok);
    EXPECT_TRUE(samePicture(reopened->paper, painted));
    // One event from opening the first file, one for the stroke and one more for this opening.
    EXPECT_EQ(reopened->eventCount(), 3);
    EXPECT_THAT(reopened->prompts.warnings, IsEmpty());
}

// Such a recording holds nothing of what the file brought, so it cannot make the picture, in this sitting or after
// the picture has been saved with it and read again. It goes on being recorded all the same.
TEST_F(LayeredFile, EventsBegunAfterAFileWithoutThemAreNotSavedAlone) {
    original.addLayer(randomRaster({100, 70}), {20, 7});
    original.select({5, 5, 10, 10});
    // Shows that the recording could be played before it was left out of the file, so the refusals
    // below come from its absence.
    EXPECT_TRUE(playsFromStart(original.paper.events().log()));
    ASSERT_EQ(open(save(original.paper, {.events = false}).joined()), eStatus::Ok);
    const std::string events = folder.file("a.pe4");
    // The first sitting draws on a recording begun at opening, the second on the same recording
    // after a save and a read.
    for (const int sitting : {1, 2}) {
        reopened->drawStroke({{1, 1}, {2, 20}});
        EXPECT_FALSE(playsFromStart(reopened->paper.events().log())) << sitting;
        EXPECT_FALSE(saveEventFile(events, reopened->paper)) << sitting;
        EXPECT_FALSE(fileExists(events)) << sitting;
        EXPECT_TRUE(reopened->paper.events().isRecording() && reopened->paper.canUndo()) << sitting;
        EXPECT_THAT(save(reopened->paper).tags(), EndsWith("PEVP PBEV")) << sitting;
        ASSERT_EQ(open(folder.read("a.pti")), eStatus::Ok) << sitting;
    }
    EXPECT_EQ(reopened->eventCount(), 5) << "three sittings and two strokes";
}

TEST_F(LayeredFile, ABadHeaderIsRefusedBeforeAnyLayerIsMade) {
    const SChunkList file = smallFile();
    // A header is written with length 48 and version 1, so 44 and 2 are refused. A canvas side
    // must be positive, and 10001 is too large.
    const std::vector<SDamage> cases{
        {kHeader, 0, {'M', 'I', 'P', 'P'}, 16}, {kHeader, 4, toBytes(44), 17}, {kHeader, 16, toBytes(2), 12},
        {kHeader, 8, toBytes(10001), 13},       {kHeader, 8, toBytes(0), 13},  {kHeader, 12, toBytes(-48), 13},
    };
    for (const SDamage& damage : cases) {
        EXPECT_EQ(statusCode(open(file, damage)), damage.code) << damage.offset;
        EXPECT_EQ(reopened->paper.getLayerCount(), 0);
    }
    EXPECT_EQ(readLayeredFile(folder.file("none.pti"), reopened->paper), eStatus::FileMissing);
}

TEST_F(LayeredFile, ADamagedLayerOrMaskIsReportedAndTheRestIsRead) {
    const SChunkList file = smallFile();
    // 9999 columns and rows go with sides of 9999 x 32 = 319968, so the head agrees with itself
    // and only the count of nearly 100 million blocks is at fault. The small file has 4 blocks to
    // a layer and 1 to the mask, so run counts of 5 and 2 go beyond the grid.
    const std::vector<SDamage> cases{
        {kEmptyLayer, 8, toBytes(-1), 21},                          // index
        {kEmptyLayer, 14, {22}, 21},                                // blend mode
        {kEmptyLayer, 16, toBytes(128), 22},                        // block width
        {kEmptyLayer, 24, toBytes(3), 22},                          // columns
        {kEmptyLayer, 32, toBytes(-64), 22},                        // width
        {kEmptyLayer, 40, toBytes(INT32_MIN), 22},                  // offset
        {kEmptyLayer, 24, toBytes(9999, 9999, 319968, 319968), 25}, // more blocks than the file could hold
        {kEmptyLayer, 62, {2}, 12},                                 // level
        {kFillRun, 16, toBytes(3), 24},                             // kind
        {kFillRun, 20, toBytes(0), 23},                             // count
        {kFillRun, 20, toBytes(5), 25},                             // beyond the grid
        {kPixelRun, 24, toBytes(1000000), 25},                      // stored length
        {kPixelRun, 28, toBytes(4096), 25},                         // raw length
        {kPixelRun, 60, toBytes(0), 25},                            // compressed data
        {kMask, 62, {1}, 12},                                       // level
        {kMask, 28, toBytes(2), 30},                                // rows
        {kMaskRun, 8, toBytes(32), 30},                             // block width
        {kMaskRun, 16, toBytes(0), 32},                             // kind
        {kMaskRun, 20, toBytes(-1), 31},                            // count
        {kMaskRun, 20, toBytes(2), 33},                             // beyond the grid
    };
    for (const SDamage& damage : cases) {
        SCOPED_TRACE(std::to_string(damage.chunk) + " at " + std::to_string(damage.offset));
        ASSERT_EQ(open(file, damage), eStatus::Ok);
        const bool inMask = damage.chunk >= kMask;
        const std::string item = inMask ? "遮罩" : "图层";
        EXPECT_THAT(reopened->prompts.warnings,
                    ElementsAre(item + "的读取失败了! (错误=" + std::to_string(damage.code) + ")"));
        // A layer whose head is damaged is left out, while one with a damaged run stays as a
        // layer. A mask with either damage gives no selection.
        EXPECT_EQ(reopened->paper.getLayerCount(), damage.chunk == kEmptyLayer ? 1 : 2);
        EXPECT_EQ(reopened->paper.hasSelection(), !inMask);
        EXPECT_TRUE(reopened->paper.events().isRecording());
        EXPECT_TRUE(isInStep(reopened->paper));
    }
}

TEST_F(LayeredFile, AShortageInsideAParallelReadIsToldOnceAndKeepsThePictureInStep) {
    CTestPicture large({700, 300});
    large.addLayer(randomRaster({700, 300})); // 22 x 10 blocks, in 14 runs of pixels
    const Bytes file = save(large.paper).joined();
    std::optional<SPictureSnapshot> onOneThread;
    for (const int threads : {1, 4}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        const CThreadCount chosen(threads);
        reopened = std::make_unique<CTestPicture>(SSize{});
        int shortages = 0;
        {
            // Refuses requests of exactly one block's size and lets others through, so the layer
            // itself and the warning can still be made. Both guards end with this scope, before
            // the snapshot is taken.
            const CAllocationGate noBlocks([](size_t bytes) { return bytes != CBlockVMTC::kBlockBytes; });
            const COutOfMemorySink sink([&](std::string_view) { ++shortages; });
            ASSERT_EQ(readLayeredData(file, path, reopened->paper), eStatus::Ok);
        }
        EXPECT_THAT(reopened->prompts.warnings, ElementsAre("图层的读取失败了! (错误=26)"));
        EXPECT_EQ(shortages, 1);
        EXPECT_EQ(reopened->paper.getLayerCount(), 2);
        EXPECT_EQ(reopened->paper.getLayer(1)->image.allocatedBytes(), 0);
        EXPECT_TRUE(isInStep(reopened->paper));
        if (onOneThread)
            EXPECT_TRUE(samePicture(reopened->paper, *onOneThread));
        else
            onOneThread = snapshotOf(reopened->paper);
    }
}

TEST_F(LayeredFile, BadEventsAreDroppedAndThePictureStays) {
    const SChunkList file = smallFile();
    SChunkList unknownPacket = file;
    // Swaps the package and its block for one older chunk whose lengths agree. Its 36 bytes are
    // six words, 8 of padding and a log of 4, as the word before the padding announces; the fault
    // is in the log, which starts with 3, 0 and does not pass the log check.
    unknownPacket.chunks.resize(kPackage);
    unknownPacket.chunks.push_back(toBytes(chunkTag("PEVS"), 36, 64, 48, 34, 0, 1, 4, SPadding{8}, 3));
    SChunkList newer = file;
    newer.set(kPackage, 16, {35});
    for (const SChunkList& damaged : {newer, unknownPacket}) {
        ASSERT_EQ(open(damaged.joined()), eStatus::Ok);
        EXPECT_THAT(reopened->prompts.warnings, Contains(kEventsDropped));
        EXPECT_TRUE(samePicture(reopened->paper, snapshotOf(original.paper)));
        // Recording begins again, without what was lost.
        EXPECT_TRUE(reopened->paper.events().isRecording());
        EXPECT_EQ(reopened->eventCount(), 1);
    }
}

TEST_F(LayeredFile, UnknownChunksAreCountedButAreNoError) {
    SChunkList file = smallFile();
    // Placed between a layer's run and the mask, so the reader has to step over it and still find
    // the mask. The message counts both unknown chunks but names just the last one.
    file.chunks.insert(file.chunks.begin() + kMask, toBytes(chunkTag("ABCD"), 4, 0));
    file.chunks.push_back(toBytes(chunkTag("WXYZ"), 0));
    ASSERT_EQ(open(file.joined()), eStatus::Ok);
    EXPECT_THAT(reopened->prompts.warnings, ElementsAre("2个未知的资料记录已被忽略!  (id = WXYZ)"));
    EXPECT_TRUE(samePicture(reopened->paper, snapshotOf(original.paper)));
}

TEST_F(LayeredFile, AFileCutOffNeverOpensUnremarked) {
    const SChunkList file = smallFile();
    const Bytes whole = file.joined();
    std::ptrdiff_t chunkEnd = 0;
    for (size_t chunk = 0; chunk < file.chunks.size(); ++chunk) {
        chunkEnd += std::ssize(file.chunks[chunk]);
        for (const std::ptrdiff_t length : {chunkEnd - 4, chunkEnd, chunkEnd + 4}) {
            // A cut at the end would leave nothing missing, and past it the iterators would be out
            // of range.
            if (length >= std::ssize(whole)) continue;
            const eStatus status = open(Bytes(whole.begin(), whole.begin() + length));
            // Until the run of the first layer is nearly complete the file does not open; from
            // there on it opens with a warning. The longest cut tried for that layer's head
            // reaches only 4 bytes into the run.
            EXPECT_EQ(status == eStatus::Ok, chunk >= kFillRun) << length;
            EXPECT_TRUE(status != eStatus::Ok || !reopened->prompts.warnings.empty()) << length;
        }
    }
}

TEST_F(LayeredFile, AFailedSaveSaysSoAndLeavesTheOldFile) {
    const Bytes before = smallFile().joined();
    checkFolderWhileWarned();
    TPaper& paper = original.paper;
    EXPECT_FALSE(writeLayeredFile(folder.file("no folder/a.pti"), paper, {}));
    {
        const CAllocationFailure failure;
        EXPECT_FALSE(writeLayeredFile(path, paper, {}));
    }
    paper.events().clear();
    EXPECT_FALSE(writeLayeredFile(path, paper, {}));
    paper.getLayer(0)->freeImage();
    // The log is still empty, so events are left out to let the save get as far as the layer
    // without an image. Only this attempt adds a warning to the list; the three before it just
    // return false.
    EXPECT_FALSE(writeLayeredFile(path, paper, {.events = false}));
    EXPECT_THAT(original.prompts.warnings, ElementsAre("图层 (\"图层1\") 的储存失败了! (错误=22)"));
    EXPECT_EQ(folder.read("a.pti"), before);
    EXPECT_THAT(folder.names(), ElementsAre("a.pti"));
}

// A layer is written while the next one is put together; the layer that did not fit is the one named.
TEST_F(LayeredFile, AFullDiskNamesTheLayerThatDidNotFitOnAnyNumberOfThreads) {
    original.addLayer(randomRaster({64, 48}, 2));
    original.addLayer(randomRaster({64, 48}, 3));
    const SChunkList file = save(original.paper);
    ASSERT_EQ(file.tags(), "PPIM PTNL PLYR PBIM PLYR PBIM PLYR PBIM PMSK PEVP PBEV");
    // The first four chunks, from the header to the first layer's run, add up to where the second
    // layer begins. A limit 10 bytes beyond that cuts off its head, after the first layer has been
    // written in full.
    size_t secondLayer = 0;
    for (size_t chunk = 0; chunk < 4; ++chunk) secondLayer += file.chunks[chunk].size();
    const std::string expected = "图层 (\"" + original.paper.getLayer(1)->name +
                                 "\") 的储存失败了! (错误=" + std::to_string(statusCode(eStatus::ShortWrite)) + ")";
    checkFolderWhileWarned();
    for (const int threads : {1, 4}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        const CThreadCount chosen(threads);
        // Cleared so that each pass is judged by its own warning alone.
        original.prompts.warnings.clear();
        {
            const CFileSizeLimit fullDisk(secondLayer + 10);
            EXPECT_FALSE(writeLayeredFile(path, original.paper, {}));
        }
        EXPECT_THAT(original.prompts.warnings, ElementsAre(expected));
        EXPECT_EQ(folder.read("a.pti"), file.joined());
        EXPECT_THAT(folder.names(), ElementsAre("a.pti"));
    }
}

} // namespace
} // namespace pictarelle
