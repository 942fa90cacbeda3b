/*
 * Runs the commands that make, open, save and close documents, with a scripted user in place of
 * the dialogs. A test first queues file names and answers, then calls the command, and then checks
 * what the user was asked, warned or told and what lies in the test's folder. The document list,
 * the recent files and the profile last for a whole test, so cases in a loop build on those before
 * them and their order can matter. One test also measures resident memory, and holds up the
 * releaser's queue to see where the memory is given back.
 */
#include "engine/core/releaser.h"
#include "engine/document/paper.h"
#include "engine/io/image_file.h"
#include "engine/record/files/layered_file.h"
#include "engine/workspace/documents/clipping.h"
#include "engine/workspace/documents/document.h"
#include "engine/workspace/documents/document_list.h"
#include "engine/workspace/documents/document_texts.h"
#include "engine/workspace/documents/opening.h"
#include "engine/workspace/documents/saving.h"
#include "engine/workspace/settings/recent_files.h"
#include "support/address_space_limit.h"
#include "support/rasters.h"
#include "support/resident_memory.h"
#include "support/test_workspace.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <filesystem>

namespace pictarelle {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;
using testing::StartsWith;

// Keeps the program's releaser busy until it ends.
class CHeldReleaser {
public:
    // The releaser gets an object whose destructor blocks, so whatever is handed over later has to
    // wait behind it.
    CHeldReleaser() { releaseAside(std::make_unique<SHold>(m_letGo)); }
    ~CHeldReleaser() {
        // The flag has to change before the notification: a waiter that wakes and still finds
        // false goes back to sleep.
        m_letGo = true;
        m_letGo.notify_all();
    }
    CHeldReleaser(const CHeldReleaser&) = delete;
    CHeldReleaser& operator=(const CHeldReleaser&) = delete;

private:
    struct SHold {
        std::atomic<bool>& letGo;
        ~SHold() { letGo.wait(false); }
    };
    std::atomic<bool> m_letGo = false;
};

struct Documents : testing::Test, CTestWorkspace {
    CDocument& paintedDocument() {
        CDocument& document = newDocument();
        drawStroke(document, {{10, 10}, {30, 20}, {50, 40}});
        return document;
    }
    // Queues the name that the save dialog will give back, then saves through that dialog. The
    // result is false when nothing was saved.
    bool saveAsFile(CDocument& document, const std::string& name) {
        user.chosenFiles = {folder.file(name)};
        return saveAs(document);
    }

    CDocumentList& documents = workspace.documents();
};

TEST_F(Documents, WindowsHearOfADocumentOnlyWhileItIsWhole) {
    std::vector<std::string> heard;
    const auto listen = [&](eChange what, const char* word) {
        return workspace.changes().subscribe({what}, [&heard, word](const SChange& change) {
            // The change names no document when the last one has closed, which leaves the bare
            // word "active" in the list.
            heard.push_back(word + (change.document ? change.document->caption() : ""));
        });
    };
    // The canvas listener is there to stay silent: no "canvas" is in the expected list, so a
    // canvas change sent while a document is being made or closed fails the test.
    const CSubscription listeners[] = {listen(eChange::DocumentOpened, "opened"), listen(eChange::Canvas, "canvas"),
                                       listen(eChange::ActiveDocument, "active"),
                                       listen(eChange::DocumentClosed, "closed")};
    CDocument& first = newDocument();
    EXPECT_FALSE(first.isModified() || first.hasFileName() || first.canUndo());
    documents.close(newDocument());
    documents.close(first);
    // Closing Untitled2 makes Untitled1 active before "closed" is heard, so a window never has to
    // show a document that has been announced as closed.
    EXPECT_THAT(heard, ElementsAre("opened \"Untitled1\"", "active \"Untitled1\"", "opened \"Untitled2\"",
                                   "active \"Untitled2\"", "active \"Untitled1\"", "closed \"Untitled2\"", "active",
                                   "closed \"Untitled1\""));
}

TEST_F(Documents, CommandsWaitForStrokesKeyMovesAndSemiModalRuns) {
    CDocument& document = paintedDocument();
    workspace.setSemiModal(true);
    EXPECT_FALSE(document.undo());
    workspace.setSemiModal(false);
    document.setKeyMoveMode(true);
    // With ||, the line passes only if all three refuse; a single true fails it.
    EXPECT_FALSE(document.undo() || queryClose(document) || canOpenFile(workspace));
    document.setKeyMoveMode(false);
    document.paper().strokeBegin({5, 5, 1});
    EXPECT_FALSE(document.undo() || saveDocument(document));
    document.paper().strokeEnd();
    // The refused commands must have left the history alone: the stroke just ended can be undone
    // and then redone.
    EXPECT_TRUE(document.undo() && document.redo());
}

TEST_F(Documents, EachOpenDialogRemembersItsOwnFolderAndFilter) {
    CAppProfile& profile = workspace.profile();
    // A stored filter that is not offered: the first picture dialog below shows 1 instead of 12.
    profile.pictLoadExtIdx = 12;
    const auto choose = [&](const char* path, int filter, auto run) {
        user.chosenFiles = {path};
        user.chosenFilter = filter;
        EXPECT_EQ(run(workspace), nullptr);
        // This is what the dialog was offered before the user chose, so each call shows what the
        // earlier ones left behind.
        return user.fileRequests.back();
    };
    SFileRequest offered = choose("/pictures/a.png", 6, runOpenDialog);
    EXPECT_EQ(offered.folder, folder.path());
    EXPECT_EQ(offered.filterIndex, 1);
    offered = choose("/events/b.pe4", 3, runOpenEventDialog);
    EXPECT_EQ(offered.folder, folder.path());
    EXPECT_EQ(offered.filterIndex, 1);

    // The event dialog ran in between with filter 3, yet this one offers the folder and the filter
    // 6 of the last picture dialog.
    offered = choose("/pictures/c.png", 2, runOpenDialog);
    EXPECT_EQ(offered.folder, "/pictures/");
    EXPECT_EQ(offered.filterIndex, 6);
    offered = choose("/events/d.pe4", 1, runOpenEventDialog);
    EXPECT_EQ(offered.folder, "/events/");
    EXPECT_EQ(offered.filterIndex, 3);
    // The choice is remembered although the file did not open; the four choices give one warning
    // each.
    EXPECT_EQ(profile.pictLoadExtIdx, 2);
    EXPECT_EQ(user.warnings.size(), 4U);
}

TEST_F(Documents, ASavedPictureOpensWithTheSamePixels) {
    CDocument& document = paintedDocument();
    // Taken before the closing, because the document is gone by the time there is something to
    // compare with.
    const TMTC pixels = document.paper().compositeImage();
    const std::string path = folder.file("a.pti");
    user.chosenFiles = {path};
    ASSERT_TRUE(saveDocument(document));
    EXPECT_EQ(user.fileRequests.at(0).name, "Untitled1");
    EXPECT_THAT(user.infos, ElementsAre("已储存为" + path));
    EXPECT_FALSE(document.isModified());
    documents.close(document);

    // The save itself must have put the path at the head of the recent files.
    CDocument* opened = openRecentFile(workspace, workspace.recentFiles().paths().at(0));
    ASSERT_TRUE(opened);
    EXPECT_TRUE(samePixels(opened->paper().compositeImage(), pixels));
    EXPECT_EQ(opened->fileName(), path);
    EXPECT_EQ(opened->paper().engineLevel(), eEngineLevel::PenMethod);
    // The recording travels inside the picture file, so the events can still be saved after
    // opening it.
    EXPECT_TRUE(opened->canSaveEvents());
    EXPECT_FALSE(opened->isModified());
    EXPECT_THAT(user.warnings, IsEmpty());
}

TEST_F(Documents, ExportsLieOnWhiteWithoutTheGridAndOpenAgain) {
    CDocument& document = *newPicture(workspace, {.size = {40, 40}, .dpi = 300, .transparent = true});
    TPaper& paper = document.paper();
    // Alpha 0x80 is 128 of 255, so over white each channel comes to 255 - 128 = 127, the value
    // looked for below.
    const TMTC halfBlack = filledRaster({40, 40}, 0x80000000);
    paper.writeToLayer(0, halfBlack, {}, halfBlack.getBounds());
    paper.setGrid(true, {25, 25});
    // Set by hand, so that the check after each export can tell that exporting does not clear it.
    document.setModified(true);
    const TMTC shown = paper.compositeImage();

    // The capital letters in "a.PNG" check that the kind is found whatever the case of the
    // extension.
    for (const char* name : {"a.bmp", "a.PNG", "a.jpg"}) {
        ASSERT_EQ(saveByKind(document, folder.file(name), eReport::No), eSaveResult::Saved) << name;
        // Whatever an export leaves out for the file's sake, the grid and the transparency, must
        // still be there on the paper afterwards.
        EXPECT_TRUE(samePixels(paper.compositeImage(), shown));
        EXPECT_TRUE(document.isModified());

        CDocument* opened = openFile(workspace, folder.file(name));
        ASSERT_TRUE(opened);
        // The tolerance of 1 leaves room for rounding and for the loss in JPEG.
        EXPECT_NEAR(greenOf(opened->paper().compositeImage().getPixel(25, 25)), 127, 1) << name;
        EXPECT_EQ(opened->paper().state().dpi, 300);
        EXPECT_FALSE(opened->isModified() || opened->canUndo());
    }
}

TEST_F(Documents, PngExportsShowTheirProgress) {
    CDocument& document = *newPicture(workspace, {.size = {30, 200}});
    ASSERT_EQ(saveByKind(document, folder.file("a.png"), eReport::No), eSaveResult::Saved);
    user.chosenFiles = {folder.file("layer.png"), folder.file("layer.bmp")};
    // Each save takes the next chosen file, so the PNG goes first and the bitmap second.
    EXPECT_TRUE(saveLayerAs(document, 0) && saveLayerAs(document, 0));
    using SShown = CScriptedUser::SShownProgress;
    // Both numbers are the 200 rows of the picture. The bitmap adds no entry, as only PNG shows
    // progress here.
    EXPECT_THAT(user.progress,
                ElementsAre(SShown{"图像储存中 (a.png)", 200, 200}, SShown{"图层储存中 (layer.png)", 200, 200}));
}

TEST_F(Documents, AnImageBeyondTheLargestCanvasIsCut) {
    const CDocument* document = newFromImage(workspace, filledRaster({10005, 2}, 0xFF336699), {});
    ASSERT_TRUE(document);
    EXPECT_EQ(document->paper().getLayer(0)->imageSize(), (SSize{10000, 2}));
    // Column 9999 is the last one kept of 10005, so the cut takes the right edge and leaves the
    // rest in place. The mask drops the alpha.
    EXPECT_EQ(document->paper().compositeImage().getPixel(9999, 1) & kRgbMask, 0x336699U);
    EXPECT_FALSE(document->hasFileName());
}

// No file holds a scanned or pasted picture until it is saved, so closing it asks as for a painted picture. An opened
// file and a blank picture lose nothing.
TEST_F(Documents, APictureThatNoFileHoldsCountsAsChangedUntilItIsSaved) {
    const TMTC image = filledRaster({20, 10}, 0xFF336699);
    ASSERT_TRUE(pngSaveImage(folder.file("a.png"), image, 72, eAlpha::Drop));
    struct SCase {
        const char* made;
        std::function<CDocument*()> make;
        std::vector<std::string> questions; // On closing.
    };
    // All cases share one workspace, and with it the count in the names: blank takes 1, the opened
    // file none, scanned 2 and pasted 3, although the last begins with another word. Moving a case
    // changes the expected questions.
    const SCase cases[] = {
        {"blank",
         [&] {
             return newPicture(workspace, {.size = {20, 10}});
         },
         {}},
        {"opened", [&] { return openFile(workspace, folder.file("a.png")); }, {}},
        {"scanned", [&] { return newFromImage(workspace, image, {}); }, {"\"Untitled2\" 已变更。\r要储存吗？"}},
        {"pasted",
         [&] {
             return pasteAsNewPicture(workspace, {std::make_shared<TMTC>(image), eAlpha::Drop});
         },
         {"\"PASTE3\" 已变更。\r要储存吗？"}},
    };
    for (const SCase& test : cases) {
        CDocument* document = test.make();
        ASSERT_TRUE(document) << test.made;
        const bool asked = !test.questions.empty();
        EXPECT_EQ(document->isModified(), asked) << test.made;
        user.questions.clear();
        // Cancel would keep the document open, so a blank or opened picture passes only if the
        // question is never put.
        user.answers = {eAnswer::Cancel};
        EXPECT_EQ(queryClose(*document), !asked) << test.made;
        EXPECT_EQ(user.questions, test.questions) << test.made;
        if (!asked) continue;

        // Exported, it is still asked about; saved as a picture file, no longer.
        EXPECT_EQ(saveByKind(*document, folder.file("export.png"), eReport::No), eSaveResult::Saved);
        EXPECT_TRUE(document->isModified()) << test.made;
        // The name differs from case to case, so no save meets the file of another and asks about
        // overwriting it.
        ASSERT_TRUE(saveAsFile(*document, std::string(test.made) + ".pti"));
        EXPECT_FALSE(document->isModified()) << test.made;
        user.questions.clear();
        EXPECT_TRUE(queryClose(*document));
        EXPECT_THAT(user.questions, IsEmpty());
    }
}

TEST_F(Documents, AFileThatDoesNotOpenGivesOneWarningAndNoDocument) {
    const Bytes junk(100, 7);
    std::filesystem::create_directory(folder.file("folder.pti"));
    // Opened, it would wait for a writer for good.
    ASSERT_EQ(mkfifo(folder.file("pipe.pe4").c_str(), 0600), 0);
    // The warnings are beginnings only, since some go on with an error number. The first four
    // cases are told apart by what the path is, the others by extension and content.
    const std::pair<std::string, std::string> cases[] = {
        {folder.file("gone.pti"), "找不到文件！\r    path = " + folder.file("gone.pti")},
        {folder.file("folder.pti"), "这是文件夹，不是文件！\r    path = " + folder.file("folder.pti")},
        {folder.file("pipe.pe4"), "这是管道，不是文件！\r    path = " + folder.file("pipe.pe4")},
        {"/dev/zero", "这是设备，不是文件！\r    path = /dev/zero"},
        {folder.write("a.txt", junk), folder.file("a.txt") + " 是未支持的格式"},
        {folder.write("a.png", junk), "无法打开图像文件！\r    path = " + folder.file("a.png")},
        {folder.write("a.pti", junk), folder.file("a.pti") + "\r的开启失败了!  (err="},
        {folder.write("a.pe4", junk), "由于文件错误播放事件失败了!"},
    };
    for (const auto& [path, warning] : cases) {
        user.warnings.clear();
        // Put on the list by hand, so that the check after the loop shows that each failed opening
        // takes its path off again.
        workspace.recentFiles().add(path);
        EXPECT_FALSE(openRecentFile(workspace, path));
        // One matcher means exactly one warning: a second from a deeper layer would fail here.
        EXPECT_THAT(user.warnings, ElementsAre(StartsWith(warning)));
    }
    EXPECT_THAT(documents.all(), IsEmpty());
    EXPECT_THAT(workspace.recentFiles().paths(), IsEmpty());

    user.warnings.clear();
    EXPECT_FALSE(openDroppedFile(workspace, folder.file("a.png")));
    EXPECT_EQ(user.warnings.size(), 1U);
}

// Sparse, they cost no room on the disk. Read whole, they would take all the memory there is.
TEST_F(Documents, AFileThatIsNoPictureIsRefusedByItsHeaderAlone) {
    const std::pair<std::string, std::string> cases[] = {
        {"huge.pti", folder.file("huge.pti") + "\r的开启失败了!  (err=16)"},
        {"huge.psd", folder.file("huge.psd") + "\r的开启失败了!  (err=52)"},
        {"huge.png", "无法打开图像文件！\r    path = " + folder.file("huge.png")},
        {"huge.bmp", "无法打开图像文件！\r    path = " + folder.file("huge.bmp")},
        {"huge.jpg", "无法打开图像文件！\r    path = " + folder.file("huge.jpg")},
    };
    for (const auto& [name, warning] : cases) {
        const std::string path = folder.write(name, Bytes(100, 0));
        // Grows the 100 zero bytes to 2^40, one tebibyte. The cast is needed because an int cannot
        // be shifted that far.
        std::filesystem::resize_file(path, uint64_t{1} << 40);
        user.warnings.clear();
        {
            // With 256 MiB of address space, a reader that sizes a buffer by the file cannot get
            // it. The block ends the limit before the checks allocate anything.
            const CAddressSpaceLimit memory(uint64_t{256} << 20);
            EXPECT_EQ(openFile(workspace, path), nullptr);
        }
        EXPECT_THAT(user.warnings, ElementsAre(warning));
    }
}

TEST_F(Documents, AnOpenFileIsRaisedAndReadAgainOnlyWithConsent) {
    // The shared pointer keeps the object alive after the list has dropped it. Without it the
    // later comparisons would use a dangling pointer, and a new document could even get the same
    // address.
    const auto document = newDocument().shared_from_this();
    saveAsFile(*document, "a.pti");
    const TMTC saved = document->paper().compositeImage();
    // Makes another document active, so that raising the first one can be seen.
    newDocument();
    // The same file under another spelling: comparing the paths as text would open it twice.
    const std::string otherPath = folder.file("./a.pti");
    EXPECT_EQ(openFile(workspace, otherPath), document.get());
    EXPECT_EQ(documents.active(), document.get());
    EXPECT_THAT(user.questions, IsEmpty());

    drawStroke(*document, {{10, 10}, {30, 30}});
    // With unsaved changes the user is asked. No gives back the document as it is; Yes puts a
    // newly read one in its place, without the stroke.
    user.answers = {eAnswer::No, eAnswer::Yes};
    EXPECT_EQ(openFile(workspace, otherPath), document.get());
    const CDocument* reread = openFile(workspace, otherPath);
    EXPECT_FALSE(documents.contains(document.get()));
    EXPECT_TRUE(samePixels(reread->paper().compositeImage(), saved));
}

TEST_F(Documents, AModifiedPictureClosesOnlyOnceItIsSavedOrGivenUp) {
    CDocument& document = paintedDocument();
    // Without options the user has cancelled the JPEG dialog, so "a.jpg" below neither saves nor
    // warns.
    user.jpegOptions.reset();
    // NOLINTNEXTLINE(clang-analyzer-optin.performance.Padding): the warnings come last, so most cases leave them out.
    struct SCase {
        eAnswer answer;
        std::string file;
        bool closes;
        std::vector<std::string> warnings = {};
    };
    // An empty file with Yes stands for a cancelled save dialog. The successful save has to come
    // last, as it gives the document a file name and clears the change that every case starts
    // from.
    const SCase cases[] = {
        {eAnswer::Cancel, "", false},
        {eAnswer::No, "", true},
        {eAnswer::Yes, "", false},
        {eAnswer::Yes, "a.jpg", false},
        {eAnswer::Yes, "no/a.pti", false, {folder.file("no/a.pti") + "的储存失败了!"}},
        {eAnswer::Yes, "a.kvb", false, {"不支持以这个格式储存!"}},
        {eAnswer::Yes, "a.pti", true},
    };
    for (const SCase& test : cases) {
        EXPECT_TRUE(document.isModified() && !document.hasFileName());
        user.warnings.clear();
        user.answers = {test.answer};
        if (!test.file.empty()) user.chosenFiles = {folder.file(test.file)};
        EXPECT_EQ(queryClose(document), test.closes) << test.file;
        EXPECT_EQ(user.warnings, test.warnings);
    }
    // The failed attempts must leave no trace among the recent files.
    EXPECT_THAT(workspace.recentFiles().paths(), ElementsAre(folder.file("a.pti")));
}

TEST_F(Documents, SavingOverAFileAsksUnlessItIsSilent) {
    CDocument& document = paintedDocument();
    saveAsFile(document, "a.jpg");
    EXPECT_TRUE(document.isModified());
    // No answer is queued for the question, and that counts as a refusal to overwrite.
    EXPECT_FALSE(saveDocument(document));
    EXPECT_THAT(user.questions, ElementsAre("文件已存在，要覆盖吗？\r 路径 = " + folder.file("a.jpg")));

    // Silent saving skips the question and reports in the status line instead. Cancelling the JPEG
    // options still stops it without a word, but a real failure further down does warn.
    workspace.profile().silentFileIO = true;
    EXPECT_TRUE(saveDocument(document));
    EXPECT_EQ(user.status, "已覆盖储存 (" + folder.file("a.jpg") + ")");
    user.jpegOptions.reset();
    EXPECT_FALSE(saveDocument(document));
    EXPECT_THAT(user.warnings, IsEmpty());

    document.setFileName(folder.file("no/a.pti"));
    EXPECT_FALSE(saveDocument(document));
    EXPECT_THAT(user.warnings, ElementsAre("覆盖储存失败！"));
    // A bare name without a folder, as a pasted picture has, is not taken for a file: the user is
    // asked for one.
    document.setFileName("PASTE1");
    user.chosenFiles = {folder.file("b.pti")};
    EXPECT_TRUE(saveDocument(document));
}

TEST_F(Documents, DatedBitmapsAreNumberedAndALayerKeepsItsAlpha) {
    CDocument& document = *newPicture(workspace, {.size = {8, 8}, .transparentLayer = true});
    EXPECT_TRUE(saveAutoBmp(document) && saveAutoBmp(document));
    // The names begin with the date, so only their ends are compared. The second save must take
    // the next number and not write over the first.
    EXPECT_THAT(folder.names(), ElementsAre(EndsWith("-0.bmp"), EndsWith("-1.bmp")));

    user.chosenFiles = {folder.file("layer.png"), folder.file("layer.jpg")};
    EXPECT_TRUE(saveLayerAs(document, 0));
    EXPECT_EQ(user.fileRequests.at(0).name, "Untitled1_layer0");
    // A layer keeps its transparency, unlike an exported picture, which is laid on white.
    EXPECT_EQ(alphaOf(loadImageFile(folder.file("layer.png"))->pixels.getPixel(3, 3)), 0);
    // JPEG has no alpha channel, and for a layer it is refused with a warning.
    EXPECT_FALSE(saveLayerAs(document, 0));
    EXPECT_THAT(user.warnings, ElementsAre(".jpg 是未支持的格式"));
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// GCC defines these macros, while Clang answers through __has_feature. That test sits in an #if of
// its own because a preprocessor without __has_feature could not parse the call, even behind a
// defined() check.
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

TEST_F(Documents, ClosingAPictureGivesItsMemoryBackToTheSystem) {
    if (kSanitized) GTEST_SKIP() << "the sanitizers keep freed memory for themselves";
    // Layers whose every block is allocated, read from the file on every thread.
    constexpr SSize kSize{4000, 4000};
    constexpr int kLayers = 4, kSide = CBlockVMTC::kSide;
    const int64_t start = residentBytes();
    {
        TMTC tile(kSide, kSide);
        // One black pixel on white keeps the tile from being of a single colour, so a block cannot
        // be kept as just that colour.
        tile.fillAll(kOpaqueWhite);
        tile.setPixel(0, 0, kOpaqueBlack);
        CDocument& made = newDocument(kSize);
        TPaper& paper = made.paper();
        for (int layer = 0; layer < kLayers; ++layer) {
            // A new document already has layer 0, so only the other three are added.
            if (layer > 0) paper.addLayerAt(layer, eBlendMode::Normal, 255, true);
            for (int y = 0; y < kSize.height; y += kSide)
                for (int x = 0; x < kSize.width; x += kSide) paper.writeToLayer(layer, tile, {x, y}, tile.getBounds());
        }
        ASSERT_TRUE(saveAsFile(made, "large.pti"));
        documents.close(made);
    }
    CDocument* opened = openFile(workspace, folder.file("large.pti"));
    ASSERT_TRUE(opened);
    const int64_t open = residentBytes() - start;
    // 4 layers of 4000 x 4000 pixels at 4 bytes are 256,000,000 bytes, the least an opened picture
    // with full blocks can take.
    EXPECT_GT(open, kLayers * int64_t{kSize.width} * kSize.height * 4);
    {
        // The closing returns at once, while the releaser is still busy with what came before.
        const CHeldReleaser held;
        documents.close(*opened);
        // More than half is still resident, which shows that the pixels are freed by the releaser
        // and not within close().
        EXPECT_GT(residentBytes() - start, open / 2);
    }
    // This has to stay outside the block above: while the releaser is held, the wait would not
    // end.
    waitForReleases();
    // Freed is not enough here, the pages must have gone back to the system. The tenth allows for
    // what the allocator keeps.
    EXPECT_LT(residentBytes() - start, open / 10);
}

TEST_F(Documents, RecordingEndsOnlyWhenTheEventsThatWereToBeSavedAre) {
    CDocument& document = paintedDocument();
    // First the user cancels the save dialog, then the folder does not exist. Either way the
    // recording must go on, or its events would be lost.
    for (const char* file : {"", "no/a.pe4"}) {
        // The first Yes ends the recording, the second saves its events.
        user.answers = {eAnswer::Yes, eAnswer::Yes};
        if (*file) user.chosenFiles = {folder.file(file)};
        EXPECT_FALSE(endRecording(document));
        EXPECT_TRUE(document.canSaveEvents());
    }
    EXPECT_THAT(user.warnings, ElementsAre(folder.file("no/a.pe4") + "的储存失败了!"));

    user.answers = {eAnswer::Yes, eAnswer::Yes};
    user.chosenFiles = {folder.file("a.pe4")};
    EXPECT_TRUE(endRecording(document));
    EXPECT_FALSE(document.canSaveEvents());
    // The undo history does not depend on the recording and outlives it.
    EXPECT_TRUE(document.undo());
    EXPECT_TRUE(saveAsFile(document, "a.pti"));
    EXPECT_THAT(folder.names(), ElementsAre("a.pe4", "a.pti"));
}

TEST_F(Documents, ARecordingThatCannotBeSavedIsRefusedAndNotOfferedAtItsEnd) {
    CDocument& made = paintedDocument();
    // Written without its events, so what is recorded after opening does not begin with an empty
    // picture and cannot be replayed alone.
    ASSERT_TRUE(writeLayeredFile(folder.file("plain.pti"), made.paper(), {.events = false}));
    CDocument* opened = openFile(workspace, folder.file("plain.pti"));
    ASSERT_TRUE(opened);
    drawStroke(*opened, {{5, 5}, {20, 30}});
    user.chosenFiles = {folder.file("plain.pe4")};
    EXPECT_FALSE(saveEvents(*opened));
    EXPECT_THAT(user.warnings, ElementsAre(kEventsNotFromStartWarning));
    // The refusal comes before the dialog, so the user is not made to choose a name in vain.
    EXPECT_THAT(user.fileRequests, IsEmpty());

    // One answer is enough, as the offer to save the events is left out.
    user.answers = {eAnswer::Yes};
    EXPECT_TRUE(endRecording(*opened));
    EXPECT_EQ(user.questions.size(), 1U) << "only whether to end it";
    EXPECT_FALSE(opened->canSaveEvents());
    EXPECT_THAT(folder.names(), ElementsAre("plain.pti"));
}

} // namespace
} // namespace pictarelle
