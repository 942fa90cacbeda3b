// The little that the program asks of an X display without Qt.
#pragma once

#include <cstdint>

namespace pictarelle {

// Whether the display that DISPLAY names can be reached.
bool hasXDisplay();

// Sends the window a ClientMessage of the type "pT2 query", whose first word is the code. Nothing happens without a
// display or such a window.
void postResultCode(uint32_t window, int code);

} // namespace pictarelle
