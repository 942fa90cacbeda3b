// The real program, started by a script or for a second time.

#include "engine/document/paper.h"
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

#include <gmock/gmock.h>

namespace pictarelle {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

class Process : public testing::Test {
protected:
    // Without any display. Gives the exit code; this process goes on handling its events meanwhile.
    int run(const QStringList& arguments, const QString& platform = {}) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(name);
        if (!platform.isEmpty()) environment.insert("QT_QPA_PLATFORM", platform);
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(toQString(m_folder.path()));
        program.start(PICTARELLE_BUILD_DIR "/pictarelle", arguments);
        EXPECT_TRUE(QTest::qWaitFor([&] { return program.state() == QProcess::NotRunning; }, 60'000));
        m_errors = program.readAllStandardError();
        return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    }

    // Gives the picture that the file makes.
    QImage recordEvents(const std::string& path) {
        CTestWorkspace recorder;
        CDocument& document = recorder.newDocument();
        drawStroke(document, {{5, 5}, {30, 20}});
        EXPECT_TRUE(saveEventFile(path, document.paper()));
        return opaqueImage(document.paper().compositeImage());
    }

    CTempFolder m_folder, m_output;
    QString m_errors;
};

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

TEST_F(Process, AnAutomaticRunThatCannotOpenItsFileSaysSoAndEnds) {
    m_folder.write("empty.pe4", {});
    EXPECT_EQ(run({"-render", "-what", "missing.pe4"}), 10);
    EXPECT_TRUE(m_errors.contains("arg = -what"));
    EXPECT_EQ(run({"-viewer", "empty.pe4"}), 10);
    EXPECT_EQ(run({"-render"}), 10);
    EXPECT_THAT(m_folder.names(), UnorderedElementsAre("empty.pe4", "empty.bad", "missing.bad"));
}

TEST_F(Process, ASecondStartHandsOverItsFilesAndOnlyWellFormedMessagesCount) {
    CSingleInstance first;
    ASSERT_EQ(first.start({}), CSingleInstance::eRole::First);
    EXPECT_EQ(run({"/early.png"}, "offscreen"), 0);
    std::vector<QStringList> received;
    first.setReceiver([&](const QStringList& files) { received.push_back(files); });
    EXPECT_THAT(std::exchange(received, {}), ElementsAre(QStringList{"/early.png"}));

    QLocalSocket flood;
    flood.connectToServer(CSingleInstance::socketPath());
    flood.write(QByteArray(2 << 20, '/'));
    EXPECT_TRUE(QTest::qWaitFor([&] { return flood.state() == QLocalSocket::UnconnectedState; }));
    EXPECT_THAT(received, IsEmpty());

    EXPECT_EQ(run({"图 1.pti", "/b.png"}, "offscreen"), 0);
    EXPECT_EQ(run({}, "offscreen"), 0);
    EXPECT_THAT(received, ElementsAre(QStringList{toQString(m_folder.file("图 1.pti")), "/b.png"}, QStringList{}));
}

} // namespace
} // namespace pictarelle
