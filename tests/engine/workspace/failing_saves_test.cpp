// Every kind of save, as the user starts it, over an earlier file and onto a disk that lets it down.

#include "engine/core/releaser.h"
#include "engine/io/paths.h"
#include "engine/record/files/event_file.h"
#include "engine/workspace/documents/auto_run.h"
#include "engine/workspace/documents/document.h"
#include "engine/workspace/documents/saving.h"
#include "engine/workspace/sets/list_set_model.h"
#include "engine/workspace/sets/palette_set_model.h"
#include "engine/workspace/sets/set_file_flow.h"
#include "support/failing_disk.h"
#include "support/older_files.h"
#include "support/test_workspace.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace pictarelle {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// One way to save, as a test parameter. run gets the full path and returns whether the save
// succeeded; the file's extension decides the format.
struct SSave {
    const char* name;
    const char* file;
    bool (*run)(CDocument& document, const std::string& path);
};

// GoogleTest finds this by argument lookup and takes the text as the test's name, so names must be
// unique and hold only letters and digits.
void PrintTo(const SSave& save, std::ostream* out) {
    *out << save.name;
}

// The path goes unused, because the scripted user gives it in the dialog.
bool saveUnderName(CDocument& document, const std::string&) {
    return saveAs(document);
}

// With the file name already set, the save goes straight over the file and asks first; save() has
// queued the Yes.
bool saveOver(CDocument& document, const std::string& path) {
    document.setFileName(path);
    return saveDocument(document);
}

template <class Model, class Flow> bool saveSet(CDocument& document, const std::string& path) {
    Model model(document.workspace(), eSetScope::Program);
    // The two flows name their save differently, and if constexpr compiles only the call that the
    // given one has.
    if constexpr (std::is_same_v<Flow, CWindowSetFiles>)
        return Flow(model).saveSet(path);
    else
        return Flow(model).saveFile(path);
}

constexpr SSave kSaves[] = {
    {"Picture", "a.pti", saveUnderName},
    {"PictureOverItsFile", "a.pti", saveOver},
    {"Psd", "a.psd", saveUnderName},
    {"Bmp", "a.bmp", saveUnderName},
    {"Png", "a.png", saveUnderName},
    {"Jpeg", "a.jpg", saveUnderName},
    {"Layer", "a.png", [](CDocument& document, const std::string&) { return saveLayerAs(document, 0); }},
    {"Events", "a.pe4", [](CDocument& document, const std::string&) { return saveEvents(document); }},
    {"Palette", "a.ppl", saveSet<CPaletteSetModel, CWindowSetFiles>},
    {"PaletteInTheEditor", "a.aco", saveSet<CPaletteSetModel, CEditorSetFiles>},
    {"PenMethods", "a.set", saveSet<CPenMethodSetModel, CWindowSetFiles>},
    {"PenShapes", "a.set", saveSet<CPenShapeSetModel, CWindowSetFiles>},
    {"Gradations", "a.set", saveSet<CGradSetModel, CWindowSetFiles>},
    {"Tones", "a.set", saveSet<CToneSetModel, CWindowSetFiles>},
    {"TonesInTheEditor", "a.set", saveSet<CToneSetModel, CEditorSetFiles>},
};

class FailingSave : public testing::TestWithParam<SSave>, protected CTestWorkspace {
protected:
    // Saves once undisturbed to learn the full size, then puts three known bytes in place of the
    // result, so that any write to the earlier file shows.
    void SetUp() override {
        drawStroke(m_document, {{5, 5}, {30, 20}});
        ASSERT_TRUE(save());
        wholeSize = m_disk.read(GetParam().file).size();
        m_disk.write(GetParam().file, m_earlier);
        // A good save may have cleared the mark, and a failed one is checked for leaving it set.
        m_document.setModified(true);
        // The user who reads of a full disk can free it at once.
        user.whileWarned = [this] {
            namesWhileWarned.push_back(m_disk.names());
            std::ranges::move(m_disk.openFiles(), std::back_inserter(openWhileWarned));
        };
    }

    bool save() {
        const std::string path = m_disk.file(GetParam().file);
        user.chosenFiles = {path};
        user.answers = {eAnswer::Yes};
        // Cleared before each save, so that the checks see only what the latest one said.
        user.warnings = user.infos = {};
        namesWhileWarned = {};
        openWhileWarned = {};
        return GetParam().run(m_document, path);
    }

    bool saveUpTo(size_t bytes, CFileSizeLimit::eBeyond beyond) {
        // The limit lasts until the return, so it covers the save and none of the checks.
        const CFileSizeLimit limit(bytes, beyond);
        return save();
    }

    bool saveIntoReadOnlyFolder() {
        const CReadOnlyFolder readOnly(m_disk.path());
        return save();
    }

    // And nothing beside it.
    void expectEarlierFile() const {
        EXPECT_THAT(m_disk.names(), ElementsAre(GetParam().file));
        EXPECT_EQ(m_disk.read(GetParam().file), m_earlier);
    }

    void expectFailureShownAndNothingLost() const {
        // Needed besides the next line, because Each also accepts an empty list.
        EXPECT_FALSE(user.warnings.empty());
        EXPECT_THAT(namesWhileWarned, testing::Each(ElementsAre(GetParam().file)));
        EXPECT_THAT(openWhileWarned, IsEmpty());
        EXPECT_THAT(user.infos, IsEmpty());
        EXPECT_TRUE(m_document.isModified());
        expectEarlierFile();
    }

    size_t wholeSize = 0;
    // At every warning: the names in the folder, and what is open there.
    std::vector<std::vector<std::string>> namesWhileWarned;
    std::vector<std::string> openWhileWarned;

private:
    const Bytes m_earlier{'o', 'l', 'd'};
    CTempFolder m_disk;
    // The base class is built before the members, so the workspace is there for this call.
    CDocument& m_document = newDocument();
};

TEST_P(FailingSave, LeavesTheEarlierFileAndIsShown) {
    using enum CFileSizeLimit::eBeyond;
    // Fails at the first byte, halfway and at the very last one, where a writer that does not
    // check its final write would report success.
    for (const size_t room : {size_t{0}, wholeSize / 2, wholeSize - 1}) {
        EXPECT_FALSE(saveUpTo(room, WriteFails)) << room;
        expectFailureShownAndNothingLost();
    }
    EXPECT_FALSE(saveIntoReadOnlyFolder());
    expectFailureShownAndNothingLost();

    // The save runs in a child process, so the kill spares the test. Both see the same folder, and
    // not even a sudden end may leave a half-written file in it.
    EXPECT_EXIT(saveUpTo(wholeSize / 2, ProcessIsKilled), testing::KilledBySignal(SIGKILL), "");
    expectEarlierFile();
    // With the limits gone the same save works, so it was the disk that made the others fail.
    EXPECT_TRUE(save());
}

INSTANTIATE_TEST_SUITE_P(, FailingSave, testing::ValuesIn(kSaves), testing::PrintToStringParamName());

// A render run writes the bitmap and then the recording again, over those of an earlier run.
class FailingRenderRun : public testing::TestWithParam<std::string> {
protected:
    // Makes the recording in one of two formats, renders it once for the size of the bitmap, and
    // then overwrites both results with the known bytes.
    void SetUp() override {
        if (GetParam() == "pe4") {
            CTestWorkspace artist;
            CDocument& document = artist.newDocument();
            drawStroke(document, {{5, 5}, {30, 20}});
            ASSERT_TRUE(saveEventFile(m_recording, document.paper()));
        } else {
            COlderStream stream(40, 30);
            stream.pen(0, 0, 0xFF, 0, 0).words({2, 10, 1024, 3, 15, 10, 1024, 30, 10, 1024, 38, 10, 1024});
            m_input.write(fileNameOf(m_recording), stream.ended());
        }
        // Root reads the recording as another user while the output folder is read-only.
        using std::filesystem::perms;
        std::filesystem::permissions(m_input.path(), perms::owner_all | perms::group_read | perms::group_exec |
                                                         perms::others_read | perms::others_exec);
        std::filesystem::permissions(m_recording, perms::owner_read | perms::group_read | perms::others_read);
        ASSERT_EQ(render(), eRunResult::Rendered);
        bitmapSize = m_output.read("a.bmp").size();
        for (const std::string& name : m_output.names()) m_output.write(name, m_earlier);
    }

    eRunResult render() {
        // Each render gets a fresh workspace, as a new start of the program would. It ends with
        // this call, so the warnings are copied out first.
        CTestWorkspace run({.runMode = eRunMode::Render, .outputFolder = m_output.path(), .files = {m_recording}});
        const eRunResult result = run.workspace.autoRun().runToEnd();
        warnings = run.user.warnings;
        return result;
    }

    eRunResult renderUpTo(size_t bytes, CFileSizeLimit::eBeyond beyond) {
        const CFileSizeLimit limit(bytes, beyond);
        return render();
    }

    eRunResult renderIntoReadOnlyFolder() {
        const CReadOnlyFolder readOnly(m_output.path());
        return render();
    }

    // And nothing beside them.
    void expectEarlierFiles() const {
        EXPECT_THAT(m_output.names(), ElementsAre("a.bmp", "a." + GetParam()));
        EXPECT_EQ(m_output.read("a.bmp"), m_earlier);
        EXPECT_EQ(m_output.read("a." + GetParam()), m_earlier);
    }

    void expectFailureShownAndNothingLost() const {
        // Exactly one warning: after the bitmap has failed, the run must not go on to the
        // recording, even if that would fit.
        EXPECT_THAT(warnings, ElementsAre(testing::HasSubstr("储存失败")));
        expectEarlierFiles();
    }

    size_t bitmapSize = 0;
    std::vector<std::string> warnings;

private:
    const Bytes m_earlier{'o', 'l', 'd'};
    CTempFolder m_input, m_output;
    // Built from m_input, so it has to be declared after it.
    const std::string m_recording = m_input.file("a." + GetParam());
};

TEST_P(FailingRenderRun, LeavesTheEarlierFilesAndSaysSo) {
    using enum CFileSizeLimit::eBeyond;
    // The limits follow the bitmap's size because it is written first.
    for (const size_t room : {size_t{0}, bitmapSize / 2, bitmapSize - 1}) {
        EXPECT_EQ(renderUpTo(room, WriteFails), eRunResult::RenderFailed) << room;
        expectFailureShownAndNothingLost();
    }
    EXPECT_EQ(renderIntoReadOnlyFolder(), eRunResult::RenderFailed);
    expectFailureShownAndNothingLost();

    // The child of a fork has no releaser's thread: it must have ended.
    waitForReleases();
    EXPECT_EXIT(renderUpTo(bitmapSize / 2, ProcessIsKilled), testing::KilledBySignal(SIGKILL), "");
    expectEarlierFiles();
    EXPECT_EQ(render(), eRunResult::Rendered);
}

// The values serve as file extension, as choice of format in SetUp and as test name.
INSTANTIATE_TEST_SUITE_P(, FailingRenderRun, testing::Values("pe4", "kve"));

} // namespace
} // namespace pictarelle
