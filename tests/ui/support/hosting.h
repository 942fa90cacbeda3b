// Putting a tool window into a known place for a test, wherever the default layout has it.
#pragma once

#include "ui/controls/windows/tool_frame.h"
#include "ui/controls/windows/tool_window.h"

namespace pictarelle {

// A window manager confirms each move and size later, and until the last answer has come a window seems to go through
// its earlier places again.
void awaitWindowManager();

// In its own frame, well inside the screen.
void floatAlone(TToolWindow& window);
// As the only tab of a new dock site, which is as large as the window asks for.
TToolFrame& dockAlone(TToolWindow& window);
// Sizes whichever frame it is in by the bottom-right corner.
void dragCorner(TToolWindow& window, QPoint distance);

} // namespace pictarelle
