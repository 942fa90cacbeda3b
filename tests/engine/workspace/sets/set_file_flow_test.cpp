/*
 * Runs loading, saving and start-up of set files on real files, with a scripted user in place of
 * the dialogs. A test queues file choices and answers, the calls use them up in order, and the
 * recorded requests, questions and warnings are checked afterwards; once the choices run out, a
 * dialog counts as cancelled. The typed tests put the four list models through the same steps,
 * with isPen marking where the pen sets differ. Palettes have a fixture of their own, since their
 * files come in several formats and their faults have other warnings.
 */
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/paint/palette/palette_files.h"
#include "engine/workspace/painting/color_mngr.h"
#include "engine/workspace/painting/resource_sets.h"
#include "engine/workspace/sets/list_set_model.h"
#include "engine/workspace/sets/palette_set_model.h"
#include "engine/workspace/sets/set_file_dialogs.h"
#include "engine/workspace/sets/set_file_flow.h"
#include "support/address_space_limit.h"
#include "support/test_workspace.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <filesystem>

namespace pictarelle {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::EndsWith;
using testing::IsEmpty;

// Far beyond what any set could take, and sparse: a file system keeps it in a few blocks.
constexpr uint64_t kHugeFileSize = uint64_t{1} << 40;
// Enough for all that reading a small file takes.
constexpr uint64_t kReadingMemory = uint64_t{256} << 20;

class CSetFilesTest : public testing::Test, protected CTestWorkspace {
protected:
    CAppProfile& profile() { return workspace.profile(); }
    // Empties the list as it returns it, so a check sees only the warnings raised since the
    // previous call.
    std::vector<std::string> takeWarnings() { return std::exchange(user.warnings, {}); }

    // The added bytes are zeros at the end; the start stays as it was. The path comes back so that
    // the call can wrap the one that writes the file.
    static std::string grownTo(const std::string& path, uint64_t size) {
        std::filesystem::resize_file(path, size);
        return path;
    }
    static std::string wrongSizeWarning(std::string_view setName, const std::string& path) {
        return std::string(setName) + "的读取失败了! (错误=18)\r    path = " + path;
    }
};

using SetFileDialogs = CSetFilesTest;

// The set windows, and the environment dialog with them, use their own words; the file editors name the program and
// the set. Only the palette's dialogs are the same for both, and only they differ between opening and saving.
TEST_F(SetFileDialogs, EachDialogListsTheFilesInItsOwnWords) {
    using enum eSetKind;
    using enum eSetDialogOwner;
    struct SCase {
        eSetKind kind;
        eSetDialogOwner owner;
        std::vector<std::string> open, save;
    };
    const std::vector<std::string> paletteOpen{"Pictarelle Palette (*.ppl)", "Adobe Palette (*.aco)",
                                               "Painter color set (*.pcs/*.txt)"};
    const std::vector<std::string> paletteSave{"Pictarelle Palette(*.ppl)", "Adobe Palette(*.aco)",
                                               "Painter color set (*.pcs/*.txt)"};
    const SCase cases[] = {
        {PenMethod, Window, {"Pictarelle brush set (*.pmt)"}, {"Pictarelle brush set (*.pmt)"}},
        {PenMethod, Editor, {"Pictarelle 笔刷集 (*.pmt)"}, {"Pictarelle 笔刷集 (*.pmt)"}},
        {PenShape, Window, {"Pen shape set (*.psh)"}, {"Pen shape set (*.psh)"}},
        {PenShape, Editor, {"Pictarelle 笔尖设置 (*.psh)"}, {"Pictarelle 笔尖设置 (*.psh)"}},
        {Gradation, Window, {"Pictarelle Gradation Set (*.pgs)"}, {"Pictarelle Gradation Set (*.pgs)"}},
        {Gradation, Editor, {"Pictarelle 渐层集 (*.pgs)"}, {"Pictarelle 渐层集 (*.pgs)"}},
        {Tone, Window, {"Pictarelle Tone Set (*.pts)"}, {"Pictarelle Tone Set (*.pts)"}},
        {Tone, Editor, {"Pictarelle 网点集 (*.pts)"}, {"Pictarelle 网点集 (*.pts)"}},
        {Palette, Window, paletteOpen, paletteSave},
        {Palette, Editor, paletteOpen, paletteSave},
    };
    // Looks at the latest request only, so it has to be called straight after the dialog it is
    // about.
    const auto captions = [&] {
        std::vector<std::string> shown;
        for (const SFileFilter& filter : user.fileRequests.back().filters) shown.push_back(filter.caption);
        return shown;
    };
    for (const SCase& test : cases) {
        SCOPED_TRACE(setKind(test.kind).setName + std::string(test.owner == Window ? " window" : " editor"));
        // No file is queued, so the dialog ends without a choice; the request with its filters is
        // recorded all the same.
        EXPECT_FALSE(askSetFileToOpen(workspace, {test.kind, test.owner}));
        EXPECT_THAT(captions(), ElementsAreArray(test.open));
        EXPECT_FALSE(askSetFileToSave(workspace, {test.kind, test.owner}));
        EXPECT_THAT(captions(), ElementsAreArray(test.save));
        if (test.owner == Window) {
            EXPECT_EQ(setFileFilter(test.kind).caption, test.open.front());
        }
    }
}

template <class Model> class SetFiles : public CSetFilesTest {
protected:
    std::string nameOf(const std::string& title) const { return title + model.kind().extension; }

    // The built-in items as a file, cut to that many bytes when they are given.
    std::string writeSet(const std::string& title, size_t length = SIZE_MAX) {
        const std::string name = nameOf(title);
        EXPECT_EQ(model.writeFile(folder.file(name)), eStatus::Ok);
        Bytes content = folder.read(name);
        // The smaller length is taken, so a set is cut and never padded: SIZE_MAX keeps the whole
        // content, 60 keeps the first 60 bytes.
        content.resize(std::min(content.size(), length));
        return folder.write(name, content);
    }

    // Leaves the set marked as changed, with builtIn + 1 items and the copy as the current one at
    // index builtIn. Tests compare with this state to see that a refused load left the set alone.
    void edit() {
        model.selectItem(1);
        ASSERT_TRUE(model.duplicateCurrent());
    }

    // Has to stay ahead of the members below, which are initialised from it: files is built on it,
    // and builtIn counts its items before a test has changed them.
    Model model{workspace, eSetScope::Program};
    CWindowSetFiles files{model};
    const int builtIn = model.count();
    const bool isPen = model.kind().family == eSetFamily::Pen;
};

using TListModels = testing::Types<CPenMethodSetModel, CPenShapeSetModel, CGradSetModel, CToneSetModel>;
TYPED_TEST_SUITE(SetFiles, TListModels);

// Whatever its header says: a file that ends in a long run of nothing, or that holds more than its items.
TYPED_TEST(SetFiles, AFileLongerThanItsItemsCouldBeIsRefusedBeforeItIsRead) {
    const std::string good = this->writeSet("good");
    ASSERT_TRUE(this->files.loadSet(good, eSetLoad::Replace));
    this->edit();
    // 1 << 40 bytes is 1 TiB against the 256 MiB allowed below, so a load that took the whole file
    // into memory could not succeed.
    const std::string huge = this->grownTo(this->writeSet("huge"), kHugeFileSize);

    for (const eSetLoad mode : {eSetLoad::Replace, eSetLoad::Append}) {
        {
            // The limit object lives in a block of its own, around the load and not the checks
            // after it.
            const CAddressSpaceLimit memory(kReadingMemory);
            EXPECT_FALSE(this->files.loadSet(huge, mode));
        }
        EXPECT_THAT(this->takeWarnings(), ElementsAre(this->wrongSizeWarning(this->model.kind().setName, huge)));
        EXPECT_EQ(this->model.count(), this->builtIn + 1);
        EXPECT_EQ(this->model.filePath(), good);
    }
}

TYPED_TEST(SetFiles, AFileWithoutAReadableItemWarnsAndChangesNothing) {
    // The header is whole, and the first item is not.
    const std::string good = this->writeSet("good"), bad = this->writeSet("bad", 60);
    ASSERT_TRUE(this->files.loadSet(good, eSetLoad::Replace));
    this->edit();

    // The second round needs the edited set too, so it also relies on the first refusal having
    // changed nothing.
    for (const eSetLoad mode : {eSetLoad::Replace, eSetLoad::Append}) {
        EXPECT_FALSE(this->files.loadSet(bad, mode));
        // The error code is 37 for all four models; only the words around it differ for the pen
        // sets.
        EXPECT_THAT(this->takeWarnings(),
                    ElementsAre(std::string(this->model.kind().setName) +
                                (this->isPen ? "\r的开启失败了!  (err=37)" : "的读取失败了! (错误=37)")));
        EXPECT_EQ(this->model.count(), this->builtIn + 1);
        EXPECT_EQ(this->model.curIndex(), this->builtIn);
        EXPECT_EQ(this->model.filePath(), good);
        EXPECT_TRUE(this->model.isChanged());
    }
}

TYPED_TEST(SetFiles, AFolderOrAPipeIsRefusedForWhatItIsWithoutWaiting) {
    const std::string inFolder = this->folder.file(this->nameOf("folder")),
                      pipe = this->folder.file(this->nameOf("pipe"));
    std::filesystem::create_directory(inFolder);
    // Opening a pipe for reading waits until something opens it for writing, and nothing here
    // does. A load that opened it before looking at its kind would hang the test.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(this->files.loadSet(inFolder, eSetLoad::Replace));
    EXPECT_FALSE(this->files.loadSet(pipe, eSetLoad::Append));
    EXPECT_THAT(this->takeWarnings(), ElementsAre("这是文件夹，不是文件！\r    path = " + inFolder,
                                                  "这是管道，不是文件！\r    path = " + pipe));
    EXPECT_EQ(this->model.count(), this->builtIn);
}

TYPED_TEST(SetFiles, AFileThatBreaksOffIsLoadedAsFarAsItGoes) {
    // The whole file is written first to learn the full length. Three bytes less break off the
    // last item, so that one is lost and the others load.
    const std::string cut = this->writeSet("cut", *getFileSize(this->writeSet("whole")) - 3);
    this->edit();
    // A partial load still counts as a success: the edit is gone, the path is that of the cut file
    // and the set is unchanged.
    EXPECT_TRUE(this->files.loadSet(cut, eSetLoad::Replace));
    EXPECT_EQ(this->model.count(), this->builtIn - 1);
    EXPECT_EQ(this->model.filePath(), cut);
    EXPECT_FALSE(this->model.isChanged());
    EXPECT_THAT(this->user.warnings,
                testing::Contains(std::string("1个的") + this->model.kind().setName + "无法读取！"));
}

TYPED_TEST(SetFiles, AppendingOpensTheVeryFileChosenAndAsksNothing) {
    // The extension is not the set's own, so a load that put the right one on the name would look
    // for another file.
    const std::string shouted = this->folder.file("A.SET");
    std::filesystem::rename(this->writeSet("a"), shouted);
    this->edit();
    this->model.setFileState({});
    this->user.chosenFiles = {shouted};
    EXPECT_EQ(this->files.openSet(eSetLoad::Append), eFileOutcome::Done);
    // The edited set has builtIn + 1 items, and the file adds its own except the pinned ones. With
    // 5 built-in items and 1 pinned, that would be 6 + 4 = 10.
    EXPECT_EQ(this->model.count(), 2 * this->builtIn + 1 - this->model.pinnedCount());
    EXPECT_TRUE(this->model.isChanged());
    EXPECT_EQ(this->model.filePath(), shouted);
    EXPECT_THAT(this->user.questions, IsEmpty());

    // Only the pen sets ask before a load replaces those changes.
    EXPECT_EQ(this->files.openSet(eSetLoad::Replace), eFileOutcome::Cancelled);
    // Both kinds end as cancelled, since no second file is queued, so only the number of questions
    // tells them apart.
    EXPECT_EQ(this->user.questions.size(), this->isPen ? 1 : 0);
}

TYPED_TEST(SetFiles, SavingAsksAboutTheNameThatIsWritten) {
    // The length of five bytes is a mark: it shows whether the file has been written over.
    const std::string existing = this->writeSet("mine", 5);
    // The set's own extension replaces .bak, so this choice leads to the existing file. Each of
    // the two calls takes one choice and one answer.
    this->user.chosenFiles = {this->folder.file("mine.bak"), this->folder.file("mine.bak")};
    this->user.answers = {eAnswer::No, eAnswer::Yes};
    EXPECT_EQ(this->files.saveSetAs(), eFileOutcome::Cancelled);
    EXPECT_THAT(this->user.questions, ElementsAre(EndsWith(existing)));
    EXPECT_EQ(getFileSize(existing), 5);
    EXPECT_EQ(this->files.saveSetAs(), eFileOutcome::Done);
    EXPECT_GT(getFileSize(existing), 5);
    EXPECT_FALSE(fileExists(this->folder.file("mine.bak")));
}

TYPED_TEST(SetFiles, TheQuestionAboutChangesHoldsOnWhenTheWriteFails) {
    EXPECT_TRUE(this->files.querySave());
    this->edit();
    // One answer for each querySave after the edit. Cancel stops the caller and No lets it go on
    // with the change unsaved. Each Yes leads to a save: the first gets no file, the second fails
    // to write and the third succeeds.
    this->user.answers = {eAnswer::Cancel, eAnswer::No, eAnswer::Yes, eAnswer::Yes, eAnswer::Yes};
    EXPECT_FALSE(this->files.querySave());
    EXPECT_TRUE(this->files.querySave());
    EXPECT_EQ(this->files.querySave(), !this->isPen) << "The save dialog is cancelled.";

    // No folder can be made under /proc, so the first choice fails even though saving creates
    // missing folders. The second name is new, so no question about overwriting uses up an answer.
    this->user.chosenFiles = {"/proc/nowhere/" + this->nameOf("a"), this->folder.file(this->nameOf("a"))};
    EXPECT_FALSE(this->files.querySave());
    EXPECT_THAT(this->user.warnings, ElementsAre(EndsWith("的储存失败了! (err=5)")));
    // The mark has to outlast a failed write, or the next querySave would let the edit go unasked.
    EXPECT_TRUE(this->model.isChanged());
    EXPECT_TRUE(this->files.querySave());
    EXPECT_FALSE(this->model.isChanged());
    EXPECT_EQ(this->user.questions.front(), std::string("要储存目前的") + this->model.kind().setName + "吗？");
}

TYPED_TEST(SetFiles, TheStartFallsBackOnTheDefaultFileThenOnTheBuiltInItems) {
    // The kind names its profile field by pointer to member. The reference lets the checks see
    // what loadStartSet writes back.
    std::string& setting = this->profile().*this->model.kind().startFile;
    this->profile().*this->model.kind().folder = this->folder.path();
    // Neither this file nor a default one exists yet, so the call fails and the stale name is
    // cleared.
    setting = this->folder.file("gone");
    EXPECT_FALSE(this->files.loadStartSet());
    EXPECT_EQ(setting, "");

    // Sixty bytes hold no readable item, so this default is no help and the built-in items stay.
    this->writeSet("default", 60);
    EXPECT_FALSE(this->files.loadStartSet());
    EXPECT_EQ(setting, "");
    EXPECT_EQ(this->model.count(), this->builtIn);

    const std::string path = this->writeSet("default");
    EXPECT_TRUE(this->files.loadStartSet());
    EXPECT_EQ(setting, path);
    // An ordinary load leaves the start file setting as it is.
    EXPECT_TRUE(this->files.loadSet(this->writeSet("other"), eSetLoad::Replace));
    EXPECT_EQ(setting, path);
}

using GradationFiles = SetFiles<CGradSetModel>;

TEST_F(GradationFiles, TheFixedEntryComesThroughALoadAsItWas) {
    // Written before the shape and the colour are set, so neither can come back from the file.
    const std::string path = writeSet("a");
    const SGradRepeat shape{.shape = eGradShape::Radial, .count = 3};
    model.list().getFixed()->setRepeat(shape);
    workspace.colors().setForeground(0x112233);
    ASSERT_TRUE(files.loadSet(path, eSetLoad::Replace));
    EXPECT_EQ(model.list().workCopy()->repeat(), shape);
    // The slot holds the foreground with its three bytes in the opposite order: 0x112233 becomes
    // 0x332211.
    EXPECT_EQ(model.list().workStops().getRawSlots()[1].color, 0x332211);
}

TEST_F(GradationFiles, AnEditorsPaneWorksOnItsOwnCopyAndAvoidsTheOtherPanesFile) {
    CGradSetModel left(workspace, eSetScope::Private), right(workspace, eSetScope::Private);
    CEditorSetFiles leftFiles(left), rightFiles(right);
    // The tie goes one way: only right is told of the other pane and has its file names checked
    // against it.
    rightFiles.setOtherPane(&left);
    ASSERT_TRUE(files.loadSet(writeSet("mine"), eSetLoad::Replace));
    // A pane's default is the file that the program's set was loaded from, here mine.pgs.
    ASSERT_TRUE(leftFiles.loadDefault());
    EXPECT_EQ(leftFiles.displayName(), "mine.pgs");

    // Differs from left's file in case alone and counts as the same name. Replacing and saving are
    // refused with a warning each; appending is allowed and leaves right without a name.
    const std::string sameName = writeSet("MINE");
    EXPECT_FALSE(rightFiles.loadFile(sameName, eSetLoad::Replace));
    EXPECT_TRUE(rightFiles.loadFile(sameName, eSetLoad::Append));
    EXPECT_FALSE(rightFiles.saveFile(sameName));
    EXPECT_THAT(takeWarnings(), ElementsAre("无法同时指定同名的文件", "无法同时指定同名的文件"));
    EXPECT_EQ(rightFiles.displayName(), "(未定义)");

    // Item 0 is the fixed entry, so 1 is the first that can go. The program's count stays, because
    // left has a list of its own.
    left.deleteItem(1);
    EXPECT_EQ(model.count(), builtIn);
    // No keeps the deletion, the first Yes reaches a save dialog with nothing chosen, and the last
    // Yes reads mine.pgs again, which brings the deleted item back.
    user.answers = {eAnswer::No, eAnswer::Yes, eAnswer::Yes};
    EXPECT_FALSE(leftFiles.revert());
    EXPECT_FALSE(leftFiles.querySaveOnClose()) << "The save dialog is cancelled.";
    EXPECT_TRUE(leftFiles.revert());
    EXPECT_EQ(left.count(), builtIn);
    EXPECT_EQ(user.questions[0], "把对mine.pgs增加的变更舍弃后再读取吗?");
    EXPECT_EQ(user.questions[1], "\"mine.pgs\" 已变更。\r要储存吗？");
}

using PenMethodFiles = SetFiles<CPenMethodSetModel>;

TEST_F(PenMethodFiles, TheFirstSaveMakesItsFolderAndEnablesOverwriting) {
    EXPECT_FALSE(files.canOverwrite());
    const std::string path = folder.file("brush/a.pmt");
    user.chosenFiles = {path};
    ASSERT_EQ(files.saveSetAs(), eFileOutcome::Done);
    // Needs no dialog: the path of the save before it is used again.
    EXPECT_TRUE(files.overwriteSet());
    EXPECT_EQ(user.status, "已经将 笔刷集 储存了 (" + path + ")");
}

class PaletteFiles : public CSetFilesTest {
protected:
    // The extension in the name decides the format, as savePaletteFile is told nothing else about
    // it.
    std::string writeColors(std::string_view name, std::vector<uint32_t> colors) {
        EXPECT_EQ(savePaletteFile(folder.file(name), CPalette(std::move(colors))), eStatus::Ok);
        return folder.file(name);
    }

    // Version 1. Each entry has its four values at their highest.
    std::string writeSwatches(std::initializer_list<uint8_t> spaces, uint8_t version = 1) {
        // Version and count are big-endian 16-bit numbers, and the count is written for up to 255
        // entries. An entry takes 10 bytes, a 16-bit colour space and four 16-bit values, so two
        // entries make 4 + 2 * 10 = 24 bytes.
        Bytes content{0, version, 0, static_cast<uint8_t>(spaces.size())};
        for (const uint8_t space : spaces) {
            content.insert(content.end(), {0, space});
            content.insert(content.end(), 8, 0xFF);
        }
        return folder.write("swatches.aco", content);
    }

    CPaletteSetModel model{workspace, eSetScope::Program};
    CWindowSetFiles files{model};
};

TEST_F(PaletteFiles, TheStartNeverWritesOverAFile) {
    const std::string own = writeColors("default.ppl", {1, 2});
    ASSERT_TRUE(files.loadStartSet());
    EXPECT_EQ(model.count(), 2);
    EXPECT_EQ(profile().palFile, own);

    // Only the extension differs from the first file, so a converted copy would land on
    // default.ppl.
    const std::string foreign = profile().palFile = writeColors("default.aco", {1, 2, 3});
    ASSERT_TRUE(files.loadStartSet());
    EXPECT_EQ(model.count(), 3);
    EXPECT_EQ(profile().palFile, foreign);
    // Still two colours in 28 bytes; a copy of the three would make 32.
    EXPECT_EQ(getFileSize(own), 20 + 2 * 4);

    // No new.ppl exists yet, so the text palette is converted into one and the setting moves to
    // it.
    profile().palFile = writeColors("new.txt", {1, 2, 3, 4});
    ASSERT_TRUE(files.loadStartSet());
    EXPECT_EQ(profile().palFile, folder.file("new.ppl"));
    EXPECT_EQ(getFileSize(profile().palFile), 20 + 4 * 4);

    profile().palFile = folder.write("broken.txt", Bytes{'?'});
    EXPECT_FALSE(files.loadStartSet());
    EXPECT_FALSE(fileExists(folder.file("broken.ppl")));
}

TEST_F(PaletteFiles, EachFaultOfAFileHasItsWarning) {
    constexpr uint8_t kRgb = 0, kCmyk = 2, kLab = 7;
    const auto warningsOf = [&](const std::string& path) {
        files.loadSet(path, eSetLoad::Replace);
        return takeWarnings();
    };
    EXPECT_THAT(warningsOf(folder.write("a.bmp", Bytes{1})), ElementsAre("无法读入的调色盘格式！"));
    EXPECT_THAT(warningsOf(folder.write("a.ppl", Bytes{1})), ElementsAre("调色盘文件读取失败！"));
    EXPECT_THAT(warningsOf(writeSwatches({kRgb}, 2)),
                ElementsAre("Invalid ACO version!", "无法吸取的调色盘资料格式！"));
    // One answer for each load below that meets CMYK colours: Yes discards them, No keeps them.
    user.answers = {eAnswer::Yes, eAnswer::No, eAnswer::Yes};
    // Discarding the only colour leaves nothing to load, so the 256 colours from before stay.
    EXPECT_THAT(warningsOf(writeSwatches({kCmyk})), ElementsAre("无法吸取的调色盘资料格式！"));
    EXPECT_EQ(model.count(), 256);

    // Lab costs one warning and is not counted in the question, which speaks of one CMYK colour in
    // two. After No both of these load.
    EXPECT_THAT(warningsOf(writeSwatches({kRgb, kLab, kCmyk})), ElementsAre("1个的调色盘无法读取！"));
    EXPECT_EQ(model.count(), 2);
    EXPECT_EQ(user.questions.back(), "无法变换CMYK调色盘至正常颜色！\r要丢弃CMYK调色盘吗？ (2色的1色)");
    EXPECT_THAT(warningsOf(writeSwatches({kRgb, kCmyk})), IsEmpty());
    EXPECT_EQ(model.count(), 1);
}

// Ours counts its colours, which it may hold fewer of; Adobe swatches count those that are read, and what follows them
// in newer files is not read at all.
TEST_F(PaletteFiles, AFileLongerThanItsColoursIsRefusedOrNotReadBeyondThem) {
    ASSERT_TRUE(files.loadSet(writeColors("first.ppl", {7, 8, 9}), eSetLoad::Replace));
    const std::string huge = grownTo(writeColors("huge.ppl", {1, 2}), kHugeFileSize);
    const std::string shortened = writeColors("short.ppl", {1, 2, 3});
    // The header still counts three colours, but the 28 bytes hold two.
    std::filesystem::resize_file(shortened, 20 + 2 * 4);
    const std::string swatches = grownTo(writeSwatches({0, 0}), kHugeFileSize);

    // Lasts to the end of the test, so the files are written before it.
    const CAddressSpaceLimit memory(kReadingMemory);
    EXPECT_FALSE(files.loadSet(huge, eSetLoad::Replace));
    EXPECT_THAT(takeWarnings(), ElementsAre(wrongSizeWarning("调色盘文件", huge)));
    EXPECT_EQ(model.count(), 3);
    EXPECT_TRUE(files.loadSet(shortened, eSetLoad::Replace));
    EXPECT_THAT(takeWarnings(), ElementsAre("1个的调色盘无法读取！"));
    EXPECT_EQ(model.count(), 2);
    // The zeros behind the two swatches are ignored, and 2 + 2 colours give 4.
    EXPECT_TRUE(files.loadSet(swatches, eSetLoad::Append));
    EXPECT_THAT(takeWarnings(), IsEmpty());
    EXPECT_EQ(model.count(), 4);
}

TEST_F(PaletteFiles, TheSaveDialogStartsFromThePalettesOwnFileType) {
    ASSERT_TRUE(files.loadSet(writeColors("mine.aco", {1}), eSetLoad::Replace));
    user.chosenFiles = {folder.file("mine.bmp")};
    EXPECT_EQ(files.saveSetAs(), eFileOutcome::Failed);
    EXPECT_THAT(user.warnings, ElementsAre("不正确的副文件名！"));
    EXPECT_EQ(user.fileRequests[0].name, "mine");
    // Filters are numbered from 1, and Adobe's is the second in the list for saving.
    EXPECT_EQ(user.fileRequests[0].filterIndex, 2);
    EXPECT_EQ(fileNameOf(model.filePath()), "mine.aco");
}

} // namespace
} // namespace pictarelle
