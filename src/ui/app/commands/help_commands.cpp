/*
 * Binds the help file, two web pages and the about box. The help file and the about box are
 * offered at any time, the web pages while SActionState::idle holds.
 */
#include "engine/workspace/settings/app_profile.h"
#include "engine/workspace/workspace.h"
#include "ui/app/commands/commands.h"
#include "ui/app/main_form.h"
#include "ui/dialogs/about_box.h"
#include "ui/platform/message_boxes.h"
#include "ui/platform/qt_bridge.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

namespace pictarelle {
namespace {

void openHelp(const CAppProfile& profile) {
    const QDir folder(toQString(profile.system.programFolder));
    // With the program in /usr/bin this gives /usr/share/pictarelle/Pictarelle4.html.
    const QString installed = QDir::cleanPath(folder.filePath("../share/pictarelle/Pictarelle4.html"));
    const QString beside = folder.filePath("Pictarelle4.html");
    // A file beside the program wins over the installed one. When neither exists the path stays
    // the one beside the program, and the warning names that.
    const QString path = !QFile::exists(beside) && QFile::exists(installed) ? installed : beside;
    if (!QFile::exists(path) || !QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        showWarning("显示说明文件失败!\r   file = " + path);
}

// The handler keeps the bare pointer, so the address must be a string that lasts as long as the
// action.
void bindWebPage(CActionList& actions, std::string_view name, const char* address) {
    actions.bind(name, &SActionState::idle, [address](auto&) { QDesktopServices::openUrl(QUrl(address)); });
}

} // namespace

void bindHelpCommands(CActionList& actions, TMainForm& main) {
    actions.bind("actOpenHtmlHelp", always, [&](auto&) { openHelp(main.workspace().profile()); });
    bindWebPage(actions, "actWebHomePage", PICTARELLE_HOME_PAGE);
    bindWebPage(actions, "actWebRegEvent", PICTARELLE_EVENT_PAGE);
    actions.bind("actAboutBox", always, [&](auto&) {
        TAboutBox box(&main);
        main.showModalForm(box);
    });
}

} // namespace pictarelle
