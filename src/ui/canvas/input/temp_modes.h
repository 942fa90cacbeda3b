// The modes that keys and the middle button switch to for the length of one drag, and the cursors that announce them.
#pragma once

#include "ui/canvas/input/tool_handler.h"
#include "ui/controls/look/cursors.h"

#include <variant>

namespace pictarelle {

// All that decides what a press would do.
struct SPointerState {
    SToolMode mode;
    SHeldKeys keys = {};
    bool hasSelection = false;
    bool onSelection = false;
};

std::optional<SToolMode> tempModeFromKeys(const SPointerState& state);
// For the setting "mouseMBtnFunc". A number that names no function moves the view.
SToolMode middleButtonMode(int function);

using TToolCursor = std::variant<eCursor, Qt::CursorShape>;

// Of the state's own mode. None for a mode that leaves the cursor as it is.
std::optional<TToolCursor> cursorForTool(const SPointerState& state);

} // namespace pictarelle
