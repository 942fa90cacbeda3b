#include "engine/core/parallel.h"
#include "engine/core/random.h"
#include "engine/io/files.h"
#include "support/failing_disk.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace pictarelle {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

const Bytes kOld{'o', 'l', 'd'};
const Bytes kNew{'n', 'e', 'w', 'e', 'r'};

class SafeFile : public testing::Test {
protected:
    void expectOnlyTheOldFile() {
        EXPECT_EQ(folder.read("picture"), kOld);
        EXPECT_THAT(folder.names(), ElementsAre("picture"));
    }

    CTempFolder folder;
    const std::string path = folder.write("picture", kOld);
};

TEST_F(SafeFile, ReplacesTheTargetOnlyOnCommitAndKeepsItsPermissions) {
    const auto mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_write;
    fs::permissions(path, mode);
    CSafeFileWriter file(path);
    file.write(ByteSpan(kNew).first(2));
    file.write(ByteSpan(kNew).subspan(2));
    EXPECT_EQ(folder.read("picture"), kOld);

    EXPECT_EQ(file.commit(), eStatus::Ok);
    EXPECT_EQ(folder.read("picture"), kNew);
    EXPECT_EQ(fs::status(path).permissions(), mode);
    EXPECT_THAT(folder.names(), ElementsAre("picture"));
}

TEST_F(SafeFile, AWriteThatFailsAtAnyByteLeavesTheOldFile) {
    for (size_t limit = 0; limit < kNew.size(); ++limit) {
        const eStatus status = [&] {
            const CFileSizeLimit fullDisk(limit);
            return saveToFile(path, kNew);
        }();
        EXPECT_EQ(status, eStatus::ShortWrite);
        expectOnlyTheOldFile();
    }
}

TEST_F(SafeFile, APieceThatTheDiskFailsFailsTheSaveUnlessItCannotBeHandedOverEarly) {
    // Many pieces, each handed to the disk as soon as it is written.
    const Bytes large(size_t{20} << 20, 'x');
    const struct {
        int error;
        eStatus status;
    } kCases[] = {
        {EIO, eStatus::ShortWrite},
        {ENOSPC, eStatus::ShortWrite},
        // The file system cannot start write-back early, so the sync on commit does all of it.
        {ENOSYS, eStatus::Ok},
        {EINVAL, eStatus::Ok},
    };
    for (const auto& [error, status] : kCases) {
        SCOPED_TRACE(error);
        EXPECT_EXIT(
            {
                failWriteBack(error);
                std::_Exit(statusCode(saveToFile(path, large)));
            },
            testing::ExitedWithCode(statusCode(status)), "");
        if (status == eStatus::Ok) {
            EXPECT_EQ(folder.read("picture"), large);
            ASSERT_EQ(saveToFile(path, kOld), eStatus::Ok);
        }
        expectOnlyTheOldFile();
    }
}

TEST_F(SafeFile, AnAbandonedSaveLeavesTheOldFile) {
    CSafeFileWriter(path).write(kNew);
    expectOnlyTheOldFile();
}

TEST_F(SafeFile, AFailedRenameLeavesTheTargetAndNoTemporaryFile) {
    CSafeFileWriter vanishing(path);
    vanishing.write(kNew);
    fs::remove(folder.file(folder.names().front()));
    EXPECT_EQ(vanishing.commit(), eStatus::FileNotCreated);
    expectOnlyTheOldFile();

    {
        CSafeFileWriter blocked(folder.file("taken"));
        fs::create_directory(folder.file("taken"));
        EXPECT_EQ(blocked.commit(), eStatus::FileNotCreated);
    }
    EXPECT_THAT(folder.names(), ElementsAre("picture", "taken"));
}

TEST_F(SafeFile, WritesThroughSymbolicLinksEvenToAFileNotYetThere) {
    fs::create_directory(folder.file("links"));
    for (const std::string name : {"picture", "fresh"}) {
        const std::string link = folder.file("links/" + name);
        fs::create_symlink("../" + name, link);
        EXPECT_EQ(saveToFile(link, kNew), eStatus::Ok);
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(folder.read(name), kNew);
    }
}

TEST_F(SafeFile, RefusesWhatIsNotAFileThatMayBeWritten) {
    fs::create_symlink("loop", folder.file("loop"));
    mkfifo(folder.file("pipe").c_str(), 0600);
    for (const std::string& target : {folder.path(), folder.file("loop"), folder.file("pipe"), folder.file("no/x"), {}})
        EXPECT_EQ(saveToFile(target, kNew), eStatus::FileNotCreated) << target;
    EXPECT_THAT(folder.names(), ElementsAre("loop", "picture", "pipe"));

    if (geteuid() == 0) return; // root may write anything
    fs::permissions(path, fs::perms::owner_read);
    EXPECT_EQ(saveToFile(path, kNew), eStatus::FileNotCreated);
}

TEST_F(SafeFile, TakesTheLongestNameAndTwoSavesInOneFolder) {
    const std::string name(255, 'n');
    CSafeFileWriter first(path);
    EXPECT_EQ(saveToFile(folder.file(name), kNew), eStatus::Ok);
    EXPECT_EQ(first.commit(), eStatus::Ok);
    EXPECT_EQ(folder.read(name), kNew);
    EXPECT_EQ(folder.read("picture"), Bytes());
}

TEST(LoadFromFile, GivesTheContentOrSaysWhyNot) {
    const CTempFolder folder;
    EXPECT_EQ(*loadFromFile(folder.write("a", kNew)), kNew);
    EXPECT_EQ(*loadFromFile(folder.file("a"), 2), (Bytes{'n', 'e'}));
    EXPECT_EQ(*loadFromFile(folder.write("empty", {})), Bytes());
    EXPECT_EQ(loadFromFile(folder.file("b")).status(), eStatus::FileMissing);
    EXPECT_EQ(loadFromFile(folder.path()).status(), eStatus::FileNotOpened);
    mkfifo(folder.file("pipe").c_str(), 0600); // opening it would block for ever
    EXPECT_EQ(loadFromFile(folder.file("pipe")).status(), eStatus::FileNotOpened);
}

TEST(LoadFromFile, ALargeFileIsTheSameOnAnyNumberOfThreads) {
    // Pieces of 4 MiB: two whole ones and a short one; the shorter read ends inside the second.
    constexpr size_t kPiece = size_t{1} << 22;
    Bytes content(2 * kPiece + 123);
    uint32_t random = 3;
    for (uint8_t& byte : content) byte = static_cast<uint8_t>((random = lcgNext(random)) >> 24);
    const CTempFolder folder;
    const std::string path = folder.write("large", content);
    for (const int threads : {1, 4}) {
        const CThreadCount chosen(threads);
        EXPECT_EQ(*loadFromFile(path), content) << threads << " threads";
        const Bytes start(content.begin(), content.begin() + kPiece + 5);
        EXPECT_EQ(*loadFromFile(path, start.size()), start) << threads << " threads";
    }
}

} // namespace
} // namespace pictarelle
