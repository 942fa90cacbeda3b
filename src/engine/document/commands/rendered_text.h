// Text whose glyphs have been drawn into the working image's coverage channel.
#pragma once

#include "engine/document/masks/mask_combine.h"
#include "engine/events/packets/inputs.h"

#include <optional>
#include <string>

namespace pictarelle {

struct SRenderedText {
    // With a mode the text becomes a selection; without one it is painted.
    std::optional<eCombineMode> selectMode = {};
    // These are only recorded.
    STextFontPacket font = {};
    std::string text = {};
    SPoint origin = {};
};

} // namespace pictarelle
