// The print system of the window tests, in place of the machine's, whose printers must not reach them.
#pragma once

namespace pictarelle {

// Without a printer. The tests' entry point installs it, and puts it back after each test.
void useTestPrinters();
// Seen by the next question, on whatever thread asks.
void setTestPrinter(bool present);

} // namespace pictarelle
