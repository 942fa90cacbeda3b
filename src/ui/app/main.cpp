// The program's entry: the command line, the single instance, the main window's run, and the end of automatic runs.

#include "engine/core/releaser.h"
#include "engine/workspace/documents/auto_run.h"
#include "engine/workspace/settings/app_profile.h"
#include "engine/workspace/workspace.h"
#include "engine/workspace/workspace_prompts.h"
#include "ui/app/main_form.h"
#include "ui/controls/look/theme.h"
#include "ui/platform/end_signals.h"
#include "ui/platform/message_boxes.h"
#include "ui/platform/product.h"
#include "ui/platform/qt_bridge.h"
#include "ui/platform/screen.h"
#include "ui/platform/settings_files.h"
#include "ui/platform/single_instance.h"
#include "ui/platform/system_facts.h"
#include "ui/platform/x_display.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QScreen>
#include <QTranslator>

namespace pictarelle {
namespace {

// Floating tool windows need to place themselves, which X11 allows and Wayland does not. Answers whether the windows
// will be on a display.
bool choosePlatform(const SCommandLine& commandLine) {
    constexpr const char* kPlatform = "QT_QPA_PLATFORM";
    if (hasXDisplay()) {
        if (qEnvironmentVariableIsEmpty(kPlatform)) qputenv(kPlatform, "xcb");
    } else if (commandLine.isAutoRun() && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        qputenv(kPlatform, "offscreen");
    }
    return !qgetenv(kPlatform).startsWith("offscreen");
}

// For the words of Qt's own buttons and dialogs.
void installChinese(QApplication& application) {
    auto* translator = new QTranslator(&application);
    if (translator->load("qtbase_zh_CN", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

bool acceptsColorDepth() {
    constexpr int kLeastDepth = 15;
    return QApplication::primaryScreen()->depth() >= kLeastDepth ||
           confirmBox(QString("%1 不支持在256色模式以下运行!\r请使用16位高彩模式以上 (** 32位全彩模式是最合适的 **)\r\r"
                              "无论如何都要执行吗?")
                          .arg(kProductName));
}

// False when this process has nothing more to do.
bool startCheck(const SCommandLine& commandLine, CSingleInstance& instance) {
    if (!acceptsColorDepth()) return false;
    for (const std::string& warning : commandLine.warnings) showWarning(toQString(warning));
    QStringList files;
    for (const std::string& file : commandLine.files) files << toQString(file);
    return instance.start(files) != CSingleInstance::eRole::HandedOver;
}

void saveOnExit(TMainForm& main, CSettingsFiles& store) {
    main.saveOnExit();
    if (!store.sync()) main.workspace().prompts().showWarning("设定的储存失败了!");
}

// A session that ends, or a user's kill, may leave nobody to answer a box: no picture is asked about, and a failure is
// only written down.
[[noreturn]] void saveAndEndBy(int signal, TMainForm& main, CSettingsFiles& store) {
    main.saveOnExit();
    if (!store.sync()) CConsolePrompts().showWarning("设定的储存失败了!");
    endBySignal(signal);
}

int runForUser(const SCommandLine& commandLine) {
    CSingleInstance instance;
    if (!startCheck(commandLine, instance)) return EXIT_SUCCESS;
    CSettingsFiles store;
    TMainForm main(store, readSystemFacts(), commandLine);
    instance.setReceiver([&main](const QStringList& files) { main.receiveFiles(files); });
    main.show();
    // A signal ends the process from within the run, past the single instance's own clean-up.
    const CEndSignals endSignals([&](int signal) { saveAndEndBy(signal, main, store); }, instance.heldFiles());
    const int exitCode = QApplication::exec();
    instance.setReceiver({});
    saveOnExit(main, store);
    return exitCode;
}

void reportAndQuit(const CAutoRun& run) {
    if (const uint32_t window = run.commandLine().notifyWindow) postResultCode(window, static_cast<int>(*run.result()));
    QApplication::exit(run.exitCode());
}

// The signals that end a user's run keep their default here: the run is ended at once, and its caller sees that it was.
int runAutomatically(const SCommandLine& commandLine, bool onDisplay) {
    constexpr int kLongestWaitSeconds = std::numeric_limits<int>::max() / 1000;
    for (const std::string& warning : commandLine.warnings) CConsolePrompts().showWarning(warning);
    CSettingsFiles store;
    TMainForm main(store, readSystemFacts(), commandLine);
    const CAutoRun& run = main.workspace().autoRun();
    const CSubscription finished = main.workspace().changes().subscribe({eChange::RunFinished}, [&](const SChange&) {
        const std::chrono::seconds wait(std::clamp(run.waitSeconds(), 0, kLongestWaitSeconds));
        QTimer::singleShot(wait, Qt::PreciseTimer, &main, [&run] { reportAndQuit(run); });
    });
    main.show();
    const int exitCode = QApplication::exec();
    // Places measured on no display would be no use on a real one.
    if (onDisplay) saveOnExit(main, store);
    return exitCode;
}

} // namespace
} // namespace pictarelle

int main(int argc, char** argv) {
    using namespace pictarelle;
    // Qt gets none of the arguments: it would take some of them for switches of its own.
    int nameOnly = std::min(argc, 1);
    const SCommandLine commandLine = parseCommandLine(std::vector<std::string>(argv + nameOnly, argv + argc));
    const bool onDisplay = choosePlatform(commandLine);
    if (!onDisplay) quietenOffscreen();

    QApplication application(nameOnly, argv);
    QApplication::setOrganizationName("Meridanstudios");
    QApplication::setApplicationName("Pictarelle4 Lumo");
    // Every point of a stroke counts.
    QApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, false);
    installChinese(application);
    applyTheme();
    const int exitCode = commandLine.isAutoRun() ? runAutomatically(commandLine, onDisplay) : runForUser(commandLine);
    // The pictures of the windows just closed may still be giving back their memory.
    waitForReleases();
    return exitCode;
}
