/*
 * Answers the program's question for a printer from one flag, atomic because any thread may ask.
 */
#include "ui/support/printers.h"

#include "ui/platform/printer.h"

#include <atomic>

namespace pictarelle {
namespace {

std::atomic<bool> g_present = false;

bool answer() {
    return g_present;
}

} // namespace

void useTestPrinters() {
    g_present = false;
    replacePrinterQuestion(&answer);
}

void setTestPrinter(bool present) {
    g_present = present;
}

} // namespace pictarelle
