// The numbers of the tool windows, and what the settings remember of a window.
#pragma once

#include "engine/core/geometry.h"

namespace pictarelle {

// The numbers are stored in the dock layout.
enum class eToolWindow {
    Tools,
    Pen,
    Layers,
    Selection,
    Options,
    Navigator,
    Color,
    Rgb,
    Hsv,
    Palette,
    Tone,
    Gradation,
    PenShape,
    PenMethod,
    PenShapeSet,
    PenMethodSet,
};

inline constexpr int kToolWindowCount = static_cast<int>(eToolWindow::PenMethodSet) + 1;

// A negative number is one that was never stored.
struct SWindowPlace {
    // Beyond any screen, and far enough from the ends of int that a place plus a size cannot overflow.
    static constexpr SRange kStoredRange{-1, 1 << 16};

    bool visible = true;
    int x = -1, y = -1, width = -1, height = -1;
    bool operator==(const SWindowPlace&) const = default;
};

} // namespace pictarelle
