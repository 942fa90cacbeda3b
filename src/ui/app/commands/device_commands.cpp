#include "ui/app/commands/commands.h"
#include "ui/app/main_form.h"
#include "ui/dialogs/devices/printing.h"
#include "ui/dialogs/devices/scanning.h"

#include <QPrinter>

namespace pictarelle {
namespace {

// The print system is not asked before a picture could be printed, and then only aside, since it can be slow to answer.
class CPrinting {
public:
    bool available() {
        if (!m_watch) m_watch.emplace();
        return m_watch->present();
    }
    void askAgain() {
        if (m_watch) m_watch->askNow();
    }

    QPrinter& printer() {
        if (!m_printer) m_printer = makePrinter();
        return *m_printer;
    }

    // A printer may have been added meanwhile.
    void setUp(QWidget& owner) {
        printerSetup(printer(), owner);
        askAgain();
    }

private:
    std::optional<CPrinterWatch> m_watch;
    std::unique_ptr<QPrinter> m_printer;
};

} // namespace

void bindDeviceCommands(CActionList& actions, TMainForm& main) {
    const auto printing = std::make_shared<CPrinting>();
    // What the menu shows of the printers is asked again as it opens.
    QObject::connect(&main.notifier(), &CFrameSignals::fileMenuOpening, &main, [printing] { printing->askAgain(); });
    actions.bind("actScanner", always, [&main](auto&) { scanToNewPicture(main); });
    actions.bind("actPrinterSetup", always, [printing, &main](auto&) { printing->setUp(main); });
    actions.bind(
        "actPrintOut", [printing](auto& now) { return now.edit && printing->available(); },
        [printing, &main](auto& now) { printPicture(main, *now.paper, printing->printer()); });
}

} // namespace pictarelle
