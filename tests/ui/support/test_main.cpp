// The entry point of every window test: an offscreen application whose settings and data live in a temporary folder.

#include "support/paths.h"
#include "ui/controls/look/theme.h"
#include "ui/platform/screen.h"
#include "ui/support/printers.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr const char* kOffscreen = "offscreen:configfile=" PICTARELLE_TEST_DATA "/offscreen.json";

// Gives each test empty settings, an empty data folder and no printer, also when several run in one process.
class CFreshHome : public testing::EmptyTestEventListener {
public:
    CFreshHome() {
        for (const char* name : {"HOME", "XDG_RUNTIME_DIR"}) qputenv(name, m_home.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", m_home.filePath("config").toLocal8Bit());
        qputenv("XDG_DATA_HOME", m_home.filePath("data").toLocal8Bit());
        pictarelle::useTestPrinters();
    }

    void OnTestEnd(const testing::TestInfo&) override {
        for (const char* folder : {"config", "data"}) QDir(m_home.filePath(folder)).removeRecursively();
        pictarelle::useTestPrinters();
    }

private:
    QTemporaryDir m_home;
};

} // namespace

// A report of the sanitizers ends in an abort, for which a test can have a handler.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the sanitizers look for these names.
extern "C" const char* __asan_default_options() {
    return "abort_on_error=1";
}

// NOLINTNEXTLINE(bugprone-reserved-identifier): likewise.
extern "C" const char* __ubsan_default_options() {
    return "abort_on_error=1:print_stacktrace=1";
}

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    CFreshHome home;
    auto& listeners = testing::UnitTest::GetInstance()->listeners();
    listeners.Append(&home);

    // tests/ui/on-display names another platform.
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("PICTARELLE_TEST_PLATFORM", kOffscreen).toLocal8Bit());
    pictarelle::quietenOffscreen();
    const QApplication application(argc, argv);
    pictarelle::applyTheme();
    const int result = RUN_ALL_TESTS();
    listeners.Release(&home);
    return result;
}
