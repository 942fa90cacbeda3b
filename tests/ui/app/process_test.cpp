// The real program, started by a script or for a second time.

#include "engine/document/paper.h"
#include "engine/io/files.h"
#include "engine/io/image_file.h"
#include "engine/record/files/event_file.h"
#include "engine/workspace/documents/document.h"
#include "support/paths.h"
#include "support/temp_folder.h"
#include "support/test_workspace.h"
#include "ui/platform/qt_bridge.h"
#include "ui/platform/single_instance.h"
#include "ui/support/input.h"

#include <QDir>
#include <QLocalSocket>
#include <QProcess>
#include <QSettings>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>

namespace pictarelle {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// While it lives, the process can open no file.
class CNoFileHandles {
public:
    // Lowers the soft limit to 256 at most before taking handles, so that the loop stays short:
    // with 40 handles in use it takes 216 more. The hard limit stays as it was, since a process
    // without privileges could not raise it again when the destructor puts the old values back.
    CNoFileHandles() {
        getrlimit(RLIMIT_NOFILE, &m_limit);
        constexpr rlim_t kFew = 256;
        const rlimit lowered{std::min(m_limit.rlim_cur, kFew), m_limit.rlim_max};
        setrlimit(RLIMIT_NOFILE, &lowered);
        for (int handle; (handle = open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) m_taken.push_back(handle);
    }
    ~CNoFileHandles() {
        for (const int handle : m_taken) close(handle);
        setrlimit(RLIMIT_NOFILE, &m_limit);
    }
    CNoFileHandles(const CNoFileHandles&) = delete;
    CNoFileHandles& operator=(const CNoFileHandles&) = delete;

private:
    rlimit m_limit{};
    std::vector<int> m_taken;
};

// Until a file has been read and closed.
class CReadWatch {
public:
    // The event waits in the inotify queue, so it does not matter whether the file is closed
    // before or after await() is called. The watch must exist before the reader starts, though,
    // because an earlier close is not reported. Closing a handle that was open for writing does
    // not count.
    explicit CReadWatch(const std::string& path) : m_watch(inotify_init1(IN_CLOEXEC)) {
        inotify_add_watch(m_watch, path.c_str(), IN_CLOSE_NOWRITE);
    }
    ~CReadWatch() { close(m_watch); }
    CReadWatch(const CReadWatch&) = delete;
    CReadWatch& operator=(const CReadWatch&) = delete;

    // Gives false when nothing was closed within 30 seconds. The event is seen but not taken out
    // of the queue, so a second call on the same watch succeeds at once.
    bool await() const {
        pollfd ready{m_watch, POLLIN, 0};
        constexpr int kLongestMs = 30'000;
        return poll(&ready, 1, kLongestMs) == 1;
    }

private:
    int m_watch;
};

// Whether the process ignores or catches the signal now, from the masks that the system shows.
bool hasSignalIn(pid_t pid, std::string_view mask, int signal) {
    // The mask names a line with its colon, such as "SigIgn:", and the rest of that line is a
    // hexadecimal number in which signal n has bit n - 1. SIGHUP is 1 and so tests bit 0; SIGTERM
    // is 15 and tests bit 14, or 0x4000. A process that is gone has no such file, which gives
    // false.
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(mask)) return (std::stoull(line.substr(mask.size()), nullptr, 16) >> (signal - 1)) & 1;
    return false;
}

// Starts the built program in a temporary folder and keeps what it wrote to standard error. A test
// uses run() for a program that ends by itself and endBySignal() for one that has to be stopped;
// both go through start() and awaitEnd().
class Process : public testing::Test {
protected:
    // Without any display, unless a platform is named.
    void start(QProcess& program, const QStringList& arguments, const QString& platform = {}) {
        // The rest of the environment is passed on, including XDG_CONFIG_HOME, so the program and
        // settingsFile() mean the same place. A platform set for the tests themselves must not
        // reach the program, or a run without a display would prove nothing.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(name);
        if (!platform.isEmpty()) environment.insert("QT_QPA_PLATFORM", platform);
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(toQString(m_folder.path()));
        program.start(PICTARELLE_BUILD_DIR "/pictarelle", arguments);
    }

    // This process goes on handling its events meanwhile.
    void awaitEnd(QProcess& program) {
        // A plain blocking wait would lock up the tests in which this process is the first
        // instance: the started program needs it to take the message.
        EXPECT_TRUE(QTest::qWaitFor([&] { return program.state() == QProcess::NotRunning; }, 60'000));
        m_errors = program.readAllStandardError();
    }

    // Gives the exit code.
    int run(const QStringList& arguments, const QString& platform = {}) {
        QProcess program;
        start(program, arguments, platform);
        awaitEnd(program);
        // A crash gives -1, which no expected exit code equals.
        return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    }

    struct SEnding {
        std::vector<int> sent; // signals sent in turn once the file has been read
        QString platform;
        std::function<void()> inChild = {};           // before the program is started
        std::function<void(pid_t)> whileRunning = {}; // before the signals
    };

    // Started with the file. Gives the signal that ended it.
    std::optional<int> endBySignal(const QStringList& arguments, const std::string& file, const SEnding& ending) {
        // The watch comes before the start, or a quick program could have read the file unnoticed.
        // Having read it, the program is known to be past its start and at work when the signals
        // arrive.
        const CReadWatch read(file);
        QProcess program;
        // Runs in the child between fork and exec. An ignored signal stays ignored across exec,
        // while a handler would be reset.
        if (ending.inChild) program.setChildProcessModifier(ending.inChild);
        start(program, arguments, ending.platform);
        EXPECT_TRUE(read.await());
        if (ending.whileRunning) ending.whileRunning(static_cast<pid_t>(program.processId()));
        for (const int signal : ending.sent) kill(static_cast<pid_t>(program.processId()), signal);
        awaitEnd(program);
        // After a crash exit, exitCode() holds the number of the signal on Unix. A program that
        // ends normally gives nothing, so it can't be mistaken for one that died of the signal.
        if (program.exitStatus() != QProcess::CrashExit) return std::nullopt;
        return program.exitCode();
    }

    static QString settingsFile() {
        return qEnvironmentVariable("XDG_CONFIG_HOME") + "/Meridanstudios/Pictarelle4 Lumo.conf";
    }

    // Gives the picture that the file makes.
    QImage recordEvents(const std::string& path) {
        // The workspace ends with this function, so the program under test shares nothing with it
        // but the saved file.
        CTestWorkspace recorder;
        CDocument& document = recorder.newDocument();
        drawStroke(document, {{5, 5}, {30, 20}});
        EXPECT_TRUE(saveEventFile(path, document.paper()));
        return opaqueImage(document.paper().compositeImage());
    }

    // The first is the program's working directory and holds its input, the second takes what -O
    // writes. Apart, each can be checked for its exact list of names.
    CTempFolder m_folder, m_output;
    QString m_errors;
};

// Nothing may be written but the two files in the output folder. The second run uses another
// spelling of an option, with a slash and capitals, and must leave its input folder as it was.
TEST_F(Process, RendersWithoutADisplayAndLeavesTheSettingsAlone) {
    const QImage drawn = recordEvents(m_folder.file("making.pe4"));
    EXPECT_EQ(run({"-render", "-O" + toQString(m_output.path()), toQString(m_folder.file("making.pe4"))}), 0);
    EXPECT_EQ(m_errors, "");
    ASSERT_THAT(m_output.names(), UnorderedElementsAre("making.bmp", "making.pe4"));
    EXPECT_EQ(opaqueImage(loadImageFile(m_output.file("making.bmp"))->pixels), drawn);
    EXPECT_FALSE(QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).exists("Meridanstudios"));

    EXPECT_EQ(run({"/VIEWER", "making.pe4"}), 0);
    EXPECT_THAT(m_folder.names(), ElementsAre("making.pe4"));
}

// Nobody may be there to answer a box, so the program keeps its settings and ends, here while it plays a recording.
TEST_F(Process, EndedByTheSessionOrAKillItSavesTheSettingsAndAsksNothing) {
    const std::string recording = m_folder.file("making.pe4");
    recordEvents(recording);
    // It also leaves the runtime folder as a quit does, for the next start to find.
    const QString socket = CSingleInstance::socketPath(), lock = socket + ".lock";
    // Checked while the program runs, so that the absence of both files afterwards shows that the
    // ending removed them.
    const auto expectInstanceHeld = [&](pid_t) { EXPECT_TRUE(QFile::exists(socket) && QFile::exists(lock)); };
    for (const int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        // Without this the second round could pass on the settings that the first one saved.
        QFile::remove(settingsFile());
        EXPECT_EQ(endBySignal({"making.pe4"}, recording, {{signal}, "offscreen", {}, expectInstanceHeld}), signal);
        EXPECT_EQ(m_errors, "");
        const QSettings settings(settingsFile(), QSettings::IniFormat);
        // The program was given the bare name, and the list of recent files must hold the full
        // path.
        EXPECT_EQ(settings.value("fileMRU/path0").toString().toStdString(), recording);
        EXPECT_TRUE(settings.contains("window/mainWinMax"));
        EXPECT_FALSE(QFile::exists(socket));
        EXPECT_FALSE(QFile::exists(lock));
    }

    // As under nohup.
    const auto ignoreHangUp = [] { std::signal(SIGHUP, SIG_IGN); };
    // The program must leave an ignored hang-up ignored, yet still catch SIGTERM. Both are read
    // from the running process, before the signal is sent.
    const auto expectHangUpIgnored = [](pid_t pid) {
        EXPECT_TRUE(hasSignalIn(pid, "SigIgn:", SIGHUP));
        EXPECT_TRUE(hasSignalIn(pid, "SigCgt:", SIGTERM));
    };
    EXPECT_EQ(endBySignal({"making.pe4"}, recording, {{SIGTERM}, "offscreen", ignoreHangUp, expectHangUpIgnored}),
              SIGTERM);

    // An automatic run is ended at once, and offscreen it never keeps settings.
    QFile::remove(settingsFile());
    // With no platform in the ending, the program runs without any display setting, unlike the
    // runs above.
    EXPECT_EQ(endBySignal({"-viewer", "-T600", "making.pe4"}, recording, {{SIGTERM}}), SIGTERM);
    EXPECT_FALSE(QFile::exists(settingsFile()));
}

TEST_F(Process, AnAutomaticRunThatCannotOpenItsFileSaysSoAndEnds) {
    m_folder.write("empty.pe4", {});
    EXPECT_EQ(run({"-render", "-what", "missing.pe4"}), 10);
    EXPECT_TRUE(m_errors.contains("arg = -what"));
    EXPECT_EQ(run({"-viewer", "empty.pe4"}), 10);
    EXPECT_EQ(run({"-render"}), 10);
    EXPECT_THAT(m_folder.names(), UnorderedElementsAre("empty.pe4", "empty.bad", "missing.bad"));
}

// Opening a pipe to read normally blocks until somebody writes to it, so a program that simply
// opened its settings would still hang when awaitEnd() gives up. Exit code 10 is the usual answer
// to the missing picture, which shows that the run got that far.
TEST_F(Process, APipeInPlaceOfTheSettingsFileHoldsNothingUpAndStaysAPipe) {
    const QString folder = qEnvironmentVariable("XDG_CONFIG_HOME") + "/Meridanstudios";
    const std::string pipe = (folder + "/Pictarelle4 Lumo.conf").toStdString();
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(run({"-render", "missing.pe4"}), 10);
    EXPECT_EQ(fileNatureOf(pipe), eFileNature::Pipe);
    // The pipe lies in the settings folder, outside the temporary ones that clean up after
    // themselves.
    std::filesystem::remove(pipe);
}

TEST_F(Process, ASecondStartHandsOverItsFilesAndOnlyWellFormedMessagesCount) {
    CSingleInstance first;
    ASSERT_EQ(first.start({}), CSingleInstance::eRole::First);
    // No receiver is set yet, so the message has to be kept. No events are handled between
    // setReceiver() and the check below it, so the kept files must be delivered within that call.
    EXPECT_EQ(run({"/early.png"}, "offscreen"), 0);
    std::vector<QStringList> received;
    first.setReceiver([&](const QStringList& files) { received.push_back(files); });
    EXPECT_THAT(std::exchange(received, {}), ElementsAre(QStringList{"/early.png"}));

    QLocalSocket flood;
    flood.connectToServer(CSingleInstance::socketPath());
    // Two mebibytes without a valid message: the first instance must hang up and pass nothing on.
    flood.write(QByteArray(2 << 20, '/'));
    EXPECT_TRUE(QTest::qWaitFor([&] { return flood.state() == QLocalSocket::UnconnectedState; }));
    EXPECT_THAT(received, IsEmpty());

    // The relative name must arrive as a full path, made from the sender's working directory,
    // while "/b.png" stays as it is. A start without files still counts as a message, with an
    // empty list.
    EXPECT_EQ(run({"图 1.pti", "/b.png"}, "offscreen"), 0);
    EXPECT_EQ(run({}, "offscreen"), 0);
    EXPECT_THAT(received, ElementsAre(QStringList{toQString(m_folder.file("图 1.pti")), "/b.png"}, QStringList{}));
}

TEST_F(Process, NoSenderCanKnockOutTheFirstInstance) {
    CSingleInstance first;
    ASSERT_EQ(first.start({}), CSingleInstance::eRole::First);
    std::vector<QStringList> received;
    first.setReceiver([&](const QStringList& files) { received.push_back(files); });
    const auto connect = [] {
        auto socket = std::make_unique<QLocalSocket>();
        socket->connectToServer(CSingleInstance::socketPath());
        return socket;
    };

    // One that sends a byte now and then but never ends its message, and many that send nothing.
    const std::unique_ptr<QLocalSocket> slow = connect();
    QTimer trickle;
    trickle.callOnTimeout([&] { slow->write("/"); });
    trickle.start(100);
    // With the one added below, 101 silent connections compete with the slow one.
    constexpr int kIdle = 100;
    std::vector<std::unique_ptr<QLocalSocket>> senders(kIdle);
    std::ranges::generate(senders, connect);
    senders.push_back(connect());
    const auto stillConnected = [&] {
        return std::ranges::count(senders, QLocalSocket::ConnectedState, &QLocalSocket::state);
    };
    // Most silent senders must be gone within two seconds. The slow one must go as well, although
    // a byte every 100 milliseconds keeps it active, so activity can't put off the end forever.
    EXPECT_TRUE(QTest::qWaitFor([&] { return stillConnected() < 10; }, 2'000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return slow->state() == QLocalSocket::UnconnectedState; }, 10'000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return stillConnected() == 0; }, 1'000));
    EXPECT_THAT(received, IsEmpty());

    // A start that comes while there are no file handles to accept it with finds the first instance listening again.
    const std::unique_ptr<QLocalSocket> queued = connect();
    {
        // The waiting connection was made first, because it needs a handle itself, and no events
        // have been handled since, so the first instance meets it with none left. The block gives
        // the handles back before run(), which could not start a program without them.
        const CNoFileHandles none;
        QTest::qWait(1'000);
    }
    // Leaves the first instance time to listen again before the real start comes.
    QTest::qWait(500);
    EXPECT_EQ(run({"/late.png"}, "offscreen"), 0);
    EXPECT_THAT(received, ElementsAre(QStringList{"/late.png"}));
}

} // namespace
} // namespace pictarelle
