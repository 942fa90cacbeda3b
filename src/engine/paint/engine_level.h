// The three ways in which a picture can draw its strokes.
#pragma once

#include <cstdint>

namespace pictarelle {

enum class eEngineLevel : uint8_t {
    SegmentDrawer, // Only while an older event stream plays. Pens have no opacity of their own here.
    DabStepper,
    PenMethod,
};

} // namespace pictarelle
