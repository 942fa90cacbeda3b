// A picture's file is read and written aside, and its event file written, on a thread of its own while the caller goes
// on: the picture that is opened is nobody's until it is whole, the one that is saved stays as it is, and pixels, bytes
// and warnings are those of the same work done on the caller's thread.
#include "engine/document/paper.h"
#include "engine/events/event_mngr.h"
#include "engine/record/files/event_file.h"
#include "engine/workspace/documents/document.h"
#include "engine/workspace/documents/document_list.h"
#include "engine/workspace/documents/opening.h"
#include "engine/workspace/documents/saving.h"
#include "support/picture_snapshot.h"
#include "support/test_workspace.h"

#include <gmock/gmock.h>

namespace pictarelle {
namespace {

struct FilesAside : testing::Test, CTestWorkspace {
    // Transparent, with a second layer and the grid shown, which the thumbnail of a picture file leaves out.
    CDocument& drawnPicture() {
        CDocument& document = *newPicture(workspace, {.size = {90, 70}, .transparent = true});
        drawStroke(document, {{5, 10}, {40, 30}, {85, 60}});
        document.paper().newLayerAbove(eBlendMode::Multiply);
        drawStroke(document, {{80, 5}, {30, 50}, {10, 65}});
        document.paper().setGrid(true, {16, 16});
        return document;
    }

    // How often the caller looked around while work ran aside, at least once for each run.
    int looks = 0;
};

constexpr const char* kKinds[] = {"a.pti", "a.psd", "a.png", "a.bmp", "a.jpg"};

TEST_F(FilesAside, AnOpenReadsAsideAndListsThePictureOnlyWhenWhole) {
    CDocument& source = drawnPicture();
    std::vector<std::string> paths;
    for (const char* name : kKinds) {
        paths.push_back(folder.file(name));
        ASSERT_EQ(saveByKind(source, paths.back(), eReport::No), eSaveResult::Saved) << name;
    }
    const std::string_view notAPicture = "\x89PNG\r\n\x1A\n and nothing of a picture";
    paths.push_back(
        folder.write("bad.png", {reinterpret_cast<const uint8_t*>(notAPicture.data()), notAPicture.size()}));
    workspace.documents().close(source);

    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        user.warnings.clear();
        CDocument* here = openFile(workspace, path);
        const std::optional<SPictureSnapshot> expected = here ? std::optional(snapshotOf(here->paper())) : std::nullopt;
        if (here) workspace.documents().close(*here);
        const std::vector<std::string> warningsHere = std::exchange(user.warnings, {});

        user.progress.clear();
        user.whileAside = [&] {
            ++looks;
            EXPECT_TRUE(workspace.documents().all().empty());
        };
        CDocument* aside = openFile(workspace, path);
        user.whileAside = {};
        EXPECT_GT(std::exchange(looks, 0), 0);
        EXPECT_EQ(user.warnings, warningsHere);
        ASSERT_EQ(aside != nullptr, expected.has_value());
        ASSERT_FALSE(user.progress.empty());
        EXPECT_TRUE(user.progress.front().aside);
        if (!aside) continue;
        EXPECT_TRUE(samePicture(aside->paper(), *expected));
        EXPECT_TRUE(isInStep(aside->paper()));
        EXPECT_EQ(workspace.activeDocument(), aside);
        EXPECT_FALSE(aside->isModified());
        workspace.documents().close(*aside);
    }
}

TEST_F(FilesAside, ASaveWritesAsideTheSameBytesAndLeavesThePictureAsItWas) {
    CDocument& document = drawnPicture();
    const SPictureSnapshot before = snapshotOf(document.paper());
    for (const char* name : kKinds) {
        SCOPED_TRACE(name);
        const std::string path = folder.file(name);
        ASSERT_EQ(saveByKind(document, path, eReport::No), eSaveResult::Saved);
        const Bytes bytesHere = folder.read(name);
        document.setModified(true);

        user.whileAside = [&] {
            ++looks;
            EXPECT_TRUE(document.isModified());
            EXPECT_TRUE(samePicture(document.paper(), before));
        };
        ASSERT_EQ(saveByKind(document, path, eReport::No), eSaveResult::Saved);
        user.whileAside = {};
        EXPECT_EQ(folder.read(name), bytesHere);
        EXPECT_TRUE(samePicture(document.paper(), before));
        EXPECT_TRUE(isInStep(document.paper()));
        EXPECT_GT(std::exchange(looks, 0), 0);
    }
    EXPECT_THAT(user.warnings, testing::IsEmpty());
}

// The end marker that a save adds to the recording is there while the recording is written, and gone after.
TEST_F(FilesAside, AnEventFileIsWrittenAsideWithTheSameBytes) {
    CDocument& document = drawnPicture();
    TPaper& paper = document.paper();
    const SPictureSnapshot before = snapshotOf(paper);
    const size_t recorded = paper.events().log().committedEnd();
    const std::string path = folder.file("a.pe4");
    ASSERT_TRUE(saveEventFile(path, paper));
    const Bytes bytesHere = folder.read("a.pe4");

    user.whileAside = [&] {
        ++looks;
        EXPECT_GT(paper.events().log().committedEnd(), recorded);
        EXPECT_TRUE(samePicture(paper, before));
    };
    ASSERT_TRUE(saveEventFile(path, paper));
    user.whileAside = {};
    EXPECT_GT(looks, 0);
    EXPECT_EQ(folder.read("a.pe4"), bytesHere);
    EXPECT_EQ(paper.events().log().committedEnd(), recorded);
    EXPECT_TRUE(samePicture(paper, before));
    EXPECT_THAT(user.warnings, testing::IsEmpty());
}

} // namespace
} // namespace pictarelle
