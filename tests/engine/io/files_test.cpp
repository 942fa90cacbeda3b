#include "engine/core/parallel.h"
#include "engine/core/random.h"
#include "engine/io/files.h"
#include "support/failing_disk.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

namespace pictarelle {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;

const Bytes kOld{'o', 'l', 'd'};
const Bytes kNew{'n', 'e', 'w', 'e', 'r'};

// Where a save goes to a file without a name, and where it is refused one.
enum class eTemporary { Unnamed, Named };

std::string temporaryName(pid_t pid, int number) {
    return ".pictarelle-" + std::to_string(pid) + "-" + std::to_string(number) + ".tmp";
}

// A process of its own, which stops for good once it has begun. It is killed when this goes.
class CChild {
public:
    // `begin` runs in the child, which then tells that it has begun and sleeps.
    explicit CChild(const std::function<void()>& begin) {
        int channel[2];
        if (pipe(channel) != 0) throw std::runtime_error("no pipe");
        m_pid = fork();
        if (m_pid == 0) {
            close(channel[0]);
            begin();
            [[maybe_unused]] const ssize_t told = ::write(channel[1], "!", 1);
            for (;;) pause();
        }
        close(channel[1]);
        char begun = 0;
        m_begun = read(channel[0], &begun, 1) == 1;
        close(channel[0]);
    }
    ~CChild() { kill(); }
    CChild(const CChild&) = delete;
    CChild& operator=(const CChild&) = delete;

    pid_t pid() const { return m_pid; }
    bool hasBegun() const { return m_begun; }
    // Answers whether SIGKILL ended it.
    bool kill() {
        if (m_pid <= 0) return false;
        ::kill(m_pid, SIGKILL);
        int status = 0;
        const bool killed =
            waitpid(std::exchange(m_pid, 0), &status, 0) > 0 && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        return killed;
    }

private:
    pid_t m_pid = 0;
    bool m_begun = false;
};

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
    CSafeFileWriter blocked(folder.file("taken"));
    blocked.write(kNew);
    fs::create_directory(folder.file("taken"));
    EXPECT_EQ(blocked.commit(), eStatus::FileNotCreated);
    EXPECT_THAT(folder.names(), ElementsAre("picture", "taken"));
    EXPECT_THAT(folder.openFiles(), IsEmpty());
}

// A file without a name is seen only among the open files, and is freed as soon as the save fails.
TEST_F(SafeFile, WritesAFileWithoutANameUntilItIsWholeAndDropsItAtTheFirstFailure) {
    CSafeFileWriter file(path);
    file.write(kNew);
    EXPECT_THAT(folder.names(), ElementsAre("picture"));
    EXPECT_THAT(folder.openFiles(), ElementsAre(testing::EndsWith("(deleted)")));
    {
        const CFileSizeLimit fullDisk(kNew.size());
        EXPECT_EQ(file.write(kNew), eStatus::ShortWrite);
    }
    EXPECT_THAT(folder.openFiles(), IsEmpty());
    EXPECT_EQ(file.commit(), eStatus::ShortWrite);
    expectOnlyTheOldFile();
}

// Each refusal that a file system or an older kernel gives has the save name its file from the start, in a child
// process whose exit code is the outcome.
TEST_F(SafeFile, WhereAFileWithoutANameIsRefusedANamedOneDoesTheSameWork) {
    const auto namedWhileWritten = [&] {
        CSafeFileWriter file(path);
        file.write(kNew);
        const std::vector<std::string> expected = {temporaryName(getpid(), 0), "picture"};
        return folder.names() == expected && file.commit() == eStatus::Ok;
    };
    // Without its destructor, which would remove the file too.
    const auto removedOnFailure = [&] {
        const CFileSizeLimit fullDisk(1);
        CSafeFileWriter file(path);
        const bool failed = file.write(kOld) == eStatus::ShortWrite;
        std::_Exit(failed && folder.names() == std::vector<std::string>{"picture"} ? 0 : 1);
    };
    for (const int error : {EOPNOTSUPP, EISDIR, EINVAL}) {
        SCOPED_TRACE(error);
        EXPECT_EXIT(
            {
                refuseUnnamedFiles(error);
                std::_Exit(namedWhileWritten() ? 0 : 1);
            },
            testing::ExitedWithCode(0), "");
        EXPECT_EQ(folder.read("picture"), kNew);
        EXPECT_EXIT(
            {
                refuseUnnamedFiles(error);
                removedOnFailure();
            },
            testing::ExitedWithCode(0), "");
        EXPECT_EQ(saveToFile(path, kOld), eStatus::Ok);
        expectOnlyTheOldFile();
    }
}

// Killed at any moment before the rename, a save leaves the old file. A named temporary file stays until the next save
// into the folder, which removes it since its process has ended.
TEST_F(SafeFile, ASaveKilledFromOutsideLeavesOnlyTheOldFile) {
    constexpr size_t kPiece = size_t{1} << 23;
    const Bytes piece(kPiece, 'x');
    for (const eTemporary temporary : {eTemporary::Unnamed, eTemporary::Named}) {
        SCOPED_TRACE(static_cast<int>(temporary));
        std::unique_ptr<CSafeFileWriter> file; // left open while the child sleeps
        CChild saving([&] {
            if (temporary == eTemporary::Named) refuseUnnamedFiles(EOPNOTSUPP);
            file = std::make_unique<CSafeFileWriter>(path);
            for (int count = 0; count < 8; ++count) file->write(piece);
        });
        ASSERT_TRUE(saving.hasBegun());
        const pid_t pid = saving.pid();
        ASSERT_TRUE(saving.kill());
        EXPECT_EQ(folder.read("picture"), kOld);
        if (temporary == eTemporary::Named) {
            EXPECT_THAT(folder.names(), ElementsAre(temporaryName(pid, 0), "picture"));
            EXPECT_EQ(fs::file_size(folder.file(temporaryName(pid, 0))), 8 * kPiece);
        }
        EXPECT_EQ(saveToFile(folder.file("other"), kNew), eStatus::Ok);
        EXPECT_THAT(folder.names(), ElementsAre("other", "picture"));
        fs::remove(folder.file("other"));
    }
}

TEST_F(SafeFile, RemovesOnlyTheTemporaryFilesOfProcessesThatHaveEnded) {
    const CChild sleeping([] {});
    pid_t ended = 0;
    {
        CChild gone([] {});
        ended = gone.pid();
        ASSERT_TRUE(gone.kill());
    }
    const std::string endedName = std::to_string(ended);
    // The first process, which only root may signal, is alive for everyone.
    const std::vector<std::string> keptFiles = {
        temporaryName(getpid(), 7),
        temporaryName(sleeping.pid(), 0),
        temporaryName(1, 0),
        ".pictarelle-" + endedName + "-01.tmp",
        ".pictarelle-" + endedName + "-1.tmp~",
        ".pictarelle-" + endedName + "-x.tmp",
        ".pictarelle-" + endedName + "--1.tmp",
        ".pictarelle-" + endedName + "-1-2.tmp",
        ".pictarelle-" + endedName + ".tmp",
        ".pictarelle-0" + endedName + "-1.tmp",
        ".pictarelle--1.tmp",
        "pictarelle-" + endedName + "-1.tmp",
    };
    for (const std::string& name : keptFiles) folder.write(name, kNew);
    const std::string keptFolder = temporaryName(ended, 3), keptLink = temporaryName(ended, 4);
    fs::create_directory(folder.file(keptFolder));
    fs::create_symlink("picture", folder.file(keptLink));
    for (const int number : {0, 1, 999}) folder.write(temporaryName(ended, number), kNew);

    EXPECT_EQ(saveToFile(path, kNew), eStatus::Ok);
    std::vector<std::string> expected = keptFiles;
    expected.insert(expected.end(), {keptFolder, keptLink, "picture"});
    EXPECT_THAT(folder.names(), testing::UnorderedElementsAreArray(expected));
    EXPECT_EQ(folder.read("picture"), kNew);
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
