/*
 * Records a painting in one workspace and plays its event file in others, comparing pixels,
 * captions, results and written files. The fixture's constructor paints and saves the recording,
 * so it exists before a test body starts. Opening the file gives a picture in playback, which
 * playStep or playFor drives on until it ends or is stopped; after that the picture belongs to the
 * user. Time comes from a clock that the tests set by hand, which makes waiting and the
 * milliseconds in captions exact.
 */
#include "engine/document/paper.h"
#include "engine/events/event_mngr.h"
#include "engine/io/byte_writer.h"
#include "engine/io/files.h"
#include "engine/io/image_file.h"
#include "engine/record/files/event_package.h"
#include "engine/workspace/documents/auto_run.h"
#include "engine/workspace/documents/document.h"
#include "engine/workspace/documents/document_list.h"
#include "engine/workspace/documents/opening.h"
#include "engine/workspace/documents/playback.h"
#include "engine/workspace/documents/saving.h"
#include "engine/workspace/painting/color_mngr.h"
#include "engine/workspace/painting/current_pen.h"
#include "engine/workspace/painting/resource_sets.h"
#include "engine/workspace/settings/recent_files.h"
#include "support/address_space_limit.h"
#include "support/rasters.h"
#include "support/test_workspace.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace pictarelle {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;

// One workspace paints with every built-in method and an older pen, and saves the events for others to play.
struct Playback : testing::Test {
    // The strokes stand side by side, 6 apart: with nine built-in methods x runs from 2 to 58,
    // inside the 64 by 48 picture. The last stroke is made with an older pen, so the recording
    // needs both engines. A failure is reported with EXPECT_TRUE because googletest does not allow
    // ASSERT_TRUE in a constructor.
    Playback() {
        CWorkspace& studio = artist.workspace;
        for (int method = 0; method < studio.sets().methods.count(); ++method) {
            studio.pen().setMethod(*studio.sets().methods.getItem(method));
            studio.colors().setForeground(0x102030 * (method + 1));
            const float x = 6.0F * static_cast<float>(method + 1);
            drawStroke(original, {{x, 5}, {x + 4, 15}, {x - 4, 30}, {x, 44}});
        }
        studio.pen().togglePenMode();
        studio.colors().setForeground(0xC00000);
        drawStroke(original, {{5, 20}, {30, 25}, {60, 20}});
        artist.user.chosenFiles = {eventFile};
        EXPECT_TRUE(saveEvents(original));
    }

    // The same events, without the end marker.
    std::string writeBrokenOffFile() {
        // The marker is added by a save for as long as it writes. Writing the log directly goes
        // round that step, so the package is readable but its recording has no end.
        CByteWriter out;
        const auto progress = artist.user.openProgress(0, {}, {});
        EXPECT_EQ(writeEventPackage(out, original.paper().events().log(), {64, 48}, {CEventLog::kCurrentVersion, 0},
                                    *progress),
                  eStatus::Ok);
        return artist.folder.write("broken.pe4", out.data());
    }

    // The order matters: original and eventFile are made from artist during construction. The
    // viewer is a workspace of its own, so nothing it shows can come from the artist's pen or
    // colours.
    CTestWorkspace artist;
    CDocument& original = artist.newDocument();
    const std::string eventFile = artist.folder.file("art.pe4");
    CTestWorkspace viewer;
};

TEST_F(Playback, PaintsThePictureAgainAndHandsItToTheUser) {
    CCurrentPen& pen = viewer.workspace.pen();
    const SPenMethodRec method = pen.method();
    viewer.user.chosenFiles = {eventFile};
    CDocument& document = *runOpenEventDialog(viewer.workspace);
    EXPECT_FALSE(document.canEditLayer() || document.canSaveNow() || document.hasFileName());
    EXPECT_THAT(viewer.workspace.recentFiles().paths(), IsEmpty());

    ASSERT_EQ(document.playback()->playStep(), ePlayStep::Stepped);
    // Toggling twice in the middle of the playback, and a new size, are the user's own changes.
    // The recording goes on unaffected, and the size of 333 is still there at the end.
    pen.togglePenMode();
    pen.togglePenMode();
    pen.setSizeValue(333);
    viewer.time = 250;
    EXPECT_EQ(document.playback()->playFor(15), ePlayStep::Ended);
    EXPECT_TRUE(samePixels(document.paper().compositeImage(), original.paper().compositeImage()));
    EXPECT_EQ(document.caption(), " \"art\" : 事件播放结束 (250ms) : 补充模式");
    // The drawing colour is taken over from the recording's last stroke, while the pen method is
    // the user's from before, though the recording used every built-in one.
    EXPECT_EQ(viewer.workspace.colors().foreground(), 0xC00000U);
    EXPECT_EQ(pen.method(), method);
    EXPECT_EQ(pen.render().getShapeParams().size.radius, 333);

    // What the user adds joins the recording.
    EXPECT_TRUE(document.canEditLayer());
    EXPECT_EQ(document.paper().engineLevel(), eEngineLevel::PenMethod);
    drawStroke(document, {{5, 40}, {30, 42}, {60, 40}});
    viewer.user.chosenFiles = {viewer.folder.file("more.pe4")};
    ASSERT_TRUE(saveEvents(document));
    CDocument& again = *openFile(viewer.workspace, viewer.folder.file("more.pe4"));
    again.playback()->playFor(15);
    EXPECT_TRUE(samePixels(again.paper().compositeImage(), document.paper().compositeImage()));
    EXPECT_THAT(viewer.user.warnings, IsEmpty());
}

// The full path in the title bar is a setting of the user's, but a played picture goes by its file's title alone.
TEST_F(Playback, ThePlayedPictureIsNamedByItsFileTitleWhicheverWayItWasOpened) {
    using FOpen = std::function<CDocument*(CTestWorkspace&)>;
    const struct {
        const char* way;
        FOpen open;
        bool keepsFileName = true;
    } cases[] = {
        {"event dialog", [](CTestWorkspace& run) { return runOpenEventDialog(run.workspace); }, false},
        {"open dialog", [](CTestWorkspace& run) { return runOpenDialog(run.workspace); }},
        {"by name", [&](CTestWorkspace& run) { return openFile(run.workspace, eventFile); }},
        {"recent list", [&](CTestWorkspace& run) { return openRecentFile(run.workspace, eventFile); }},
        {"dropped", [&](CTestWorkspace& run) { return openDroppedFile(run.workspace, eventFile); }},
    };
    // Each way gets a workspace of its own, so none finds the picture already open. The chosen
    // file serves the two dialogs; the other ways are given the path.
    for (const auto& [way, open, keepsFileName] : cases) {
        SCOPED_TRACE(way);
        CTestWorkspace run;
        run.user.chosenFiles = {eventFile};
        CDocument& document = *open(run);
        EXPECT_EQ(document.caption(), " \"art\"");
        run.time = 250;
        EXPECT_EQ(document.playback()->playFor(15), ePlayStep::Ended);
        EXPECT_EQ(document.caption(), " \"art\" : 事件播放结束 (250ms) : 补充模式");
        // Opened by its name, the file can still be opened again and saved over as before.
        EXPECT_EQ(document.fileName(), keepsFileName ? eventFile : "");
    }

    CTestWorkspace viewerRun({.runMode = eRunMode::Viewer, .files = {eventFile}});
    EXPECT_EQ(viewerRun.workspace.autoRun().runToEnd(), eRunResult::Viewed);
    // The time is left out of the comparison, as the test does not set the clock for this run.
    EXPECT_THAT(viewerRun.workspace.activeDocument()->caption(), testing::StartsWith(" \"art\" : 事件播放结束 ("));
}

// As a file that a failing disk or another program left: a long run of nothing after the recording.
TEST_F(Playback, AnEventFileLongerThanItsLogCouldBeIsRefusedBeforeItIsRead) {
    // 6 GiB is 24 times the address space allowed below, so the open can report error 18 only if
    // the length is checked before the contents are loaded.
    std::filesystem::resize_file(eventFile, uint64_t{6} << 30);
    {
        const CAddressSpaceLimit memory(uint64_t{256} << 20);
        viewer.user.chosenFiles = {eventFile};
        EXPECT_EQ(runOpenEventDialog(viewer.workspace), nullptr);
    }
    EXPECT_THAT(viewer.user.warnings, ElementsAre("事件的读取失败了! (错误=18)\r    path = " + eventFile));
    EXPECT_THAT(viewer.workspace.documents().all(), IsEmpty());
}

TEST_F(Playback, KeepsItsPaceAndPauses) {
    viewer.workspace.profile().eventWait = true;
    CDocument& document = *openFile(viewer.workspace, eventFile);
    CPlayback& playback = *document.playback();
    // The first event is due at 20 ms: at 19 the step waits, at 20 it plays. The next call waits
    // again, because the clock has not moved in between.
    viewer.time = 19;
    EXPECT_EQ(playback.playStep(), ePlayStep::Waiting);
    viewer.time = 20;
    EXPECT_EQ(playback.playStep(), ePlayStep::Stepped);
    EXPECT_EQ(playback.playStep(), ePlayStep::Waiting);
    EXPECT_TRUE(document.canEditLayer(eDuringPlayback::Always));
    EXPECT_FALSE(document.canEditLayer(eDuringPlayback::WhenPaused));

    // A paused picture waits however late it is, but may be edited by callers that ask with
    // WhenPaused. That same question was answered with no while it was running.
    viewer.time = 1001;
    playback.setPaused(true);
    EXPECT_THAT(document.caption(), EndsWith("% (1001ms) : 暂停"));
    EXPECT_EQ(playback.playStep(), ePlayStep::Waiting);
    EXPECT_TRUE(document.canEditLayer(eDuringPlayback::WhenPaused));
    playback.setPaused(false);
    viewer.time = 2002;
    EXPECT_EQ(playback.playStep(), ePlayStep::Stepped);
    EXPECT_THAT(document.caption(), testing::ContainsRegex(" : 事件播放中 [0-9]+% \\(2002ms\\)$"));
}

TEST_F(Playback, StopsWhenTheUserAgreesAlsoInTheMiddleOfAStroke) {
    viewer.workspace.profile().eventWait = true;
    CDocument& document = *openFile(viewer.workspace, eventFile);
    // Each event is due after 20 ms here, so moving the clock first keeps a step from returning
    // Waiting.
    const auto step = [&] {
        viewer.time += 20;
        return document.playback()->playStep();
    };
    while (!document.isStrokeOpen()) ASSERT_EQ(step(), ePlayStep::Stepped);
    // The answers are used in order. The first request is refused and the playback goes on for two
    // steps; the second is accepted and ends it at once, with the stroke still open. The picture
    // can then be edited and its events saved, as after a full playback.
    viewer.user.answers = {eAnswer::No, eAnswer::Yes};
    document.playback()->requestStop();
    EXPECT_EQ(step(), ePlayStep::Stepped);
    EXPECT_EQ(step(), ePlayStep::Stepped);
    ASSERT_TRUE(document.isStrokeOpen());
    document.playback()->requestStop();
    EXPECT_EQ(step(), ePlayStep::Ended);
    EXPECT_THAT(document.caption(), testing::HasSubstr("事件播放中断"));
    EXPECT_TRUE(document.canEditLayer() && document.canSaveEvents());
}

TEST_F(Playback, ADocumentMayBeClosedInTheMiddleOfAStroke) {
    viewer.workspace.profile().eventWait = true;
    CDocument& document = *openFile(viewer.workspace, eventFile);
    for (; !document.isStrokeOpen(); viewer.time += 20) document.playback()->playStep();
    // The reference is dangling after this, so the result is checked on the workspace.
    viewer.workspace.documents().close(document);
    EXPECT_FALSE(viewer.workspace.activeDocument());
}

TEST_F(Playback, ARenderRunWritesTheBitmapAndTheEvents) {
    const CTempFolder output;
    // Of the two files only the first is rendered: the output holds nothing named after the
    // second.
    CTestWorkspace run({.runMode = eRunMode::Render, .outputFolder = output.path(), .files = {eventFile, "/other"}});
    run.workspace.profile().eventWait = true;
    EXPECT_EQ(run.workspace.autoRun().runToEnd(), eRunResult::Rendered);
    EXPECT_EQ(run.workspace.autoRun().exitCode(), 0);
    ASSERT_THAT(output.names(), ElementsAre("art.bmp", "art.pe4"));
    EXPECT_TRUE(samePixels(loadImageFile(output.file("art.bmp"))->pixels, original.paper().compositeImage()));

    // Playing the written recording again shows that it is complete, which its name in the folder
    // would not.
    const CDocument& replayed = *openFile(viewer.workspace, output.file("art.pe4"));
    replayed.playback()->playFor(15);
    EXPECT_TRUE(samePixels(replayed.paper().compositeImage(), original.paper().compositeImage()));
}

TEST_F(Playback, EveryAutomaticRunEndsOnceWithItsResult) {
    artist.user.chosenFiles = {artist.folder.file("picture.pti")};
    saveAs(original);
    // result is the number behind eRunResult. The exit code is 0 for a finished viewing and equals
    // the result in the failing cases. written lists all that the output folder must hold
    // afterwards, by default nothing.
    struct SCase {
        eRunMode mode;
        std::string file;
        int result, exitCode;
        std::vector<std::string> written = {};
        std::string subfolder = {};
    };
    // 10 is a run without a picture to play: no file, one that is gone, or one that holds no
    // recording; a named file then leaves a .bad with its title. 9 is a render that had a
    // recording but did not finish, because the end marker is absent or the output folder does not
    // exist. Neither leaves a file.
    const SCase cases[] = {
        {eRunMode::Viewer, eventFile, 13, 0},
        {eRunMode::Viewer, artist.folder.file("gone.pe4"), 10, 10, {"gone.bad"}},
        {eRunMode::Render, "", 10, 10},
        {eRunMode::Render, artist.folder.write("junk.pe4", Bytes(50, 1)), 10, 10, {"junk.bad"}},
        {eRunMode::Render, artist.folder.file("picture.pti"), 10, 10, {"picture.bad"}},
        {eRunMode::Render, writeBrokenOffFile(), 9, 9},
        {eRunMode::Render, eventFile, 9, 9, {}, "missing"},
    };
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.file);
        const CTempFolder output;
        // The wait of 2 seconds is passed in every case, but only a viewer run may report it; a
        // render must answer 0.
        SCommandLine line{.runMode = test.mode, .outputFolder = output.file(test.subfolder), .viewerWaitSeconds = 2};
        if (!test.file.empty()) line.files = {test.file};
        CTestWorkspace run(line);
        int finishes = 0;
        // Subscribed before the run starts, so a second RunFinished at any point would be counted.
        const auto listener =
            run.workspace.changes().subscribe({eChange::RunFinished}, [&](const SChange&) { ++finishes; });
        CAutoRun& autoRun = run.workspace.autoRun();
        EXPECT_EQ(static_cast<int>(autoRun.runToEnd()), test.result);
        EXPECT_EQ(autoRun.exitCode(), test.exitCode);
        EXPECT_EQ(autoRun.waitSeconds(), test.mode == eRunMode::Viewer ? 2 : 0);
        EXPECT_EQ(finishes, 1);
        EXPECT_EQ(output.names(), test.written);
    }
}

} // namespace
} // namespace pictarelle
