// What a tool at work reports for the option window to show. The drawing window fills it and posts eChange::Readout.
#pragma once

#include "engine/core/geometry.h"

#include <optional>
#include <string>

namespace pictarelle {

// A change of tool or of the active picture empties all but the position.
struct SToolReadout {
    SPointF position{}; // Of the pointer, on the canvas.
    std::string infoLine1 = {};
    std::string infoLine2 = {};
    std::optional<uint32_t> color = {}; // Under the picker.
};

} // namespace pictarelle
