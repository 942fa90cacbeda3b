#include "ui/app/commands/commands.h"
#include "ui/app/main_form.h"
#include "ui/dialogs/devices/printing.h"
#include "ui/dialogs/devices/scanning.h"

#include <QPrinter>

namespace pictarelle {
namespace {

// The print system is not asked before it is needed, since it can be slow to answer.
class CPrinting {
public:
    bool available() {
        if (!m_available) m_available = hasPrinter();
        return *m_available;
    }

    QPrinter& printer() {
        if (!m_printer) m_printer.emplace(QPrinter::HighResolution);
        return *m_printer;
    }

    // A printer may have been added since.
    void setUp(QWidget& owner) {
        m_available.reset();
        printerSetup(printer(), owner);
    }

private:
    std::optional<bool> m_available;
    std::optional<QPrinter> m_printer;
};

} // namespace

void bindDeviceCommands(CActionList& actions, TMainForm& main) {
    const auto printing = std::make_shared<CPrinting>();
    actions.bind("actScanner", always, [&main](auto&) { scanToNewPicture(main); });
    actions.bind("actPrinterSetup", always, [printing, &main](auto&) { printing->setUp(main); });
    actions.bind(
        "actPrintOut", [printing](auto& now) { return now.edit && printing->available(); },
        [printing, &main](auto& now) { printPicture(main, *now.paper, printing->printer()); });
}

} // namespace pictarelle
