// Draws a picture as its window shows it.
#pragma once

#include "engine/core/geometry.h"
#include "engine/document/view/backdrop.h"

namespace pictarelle {

class CPaperView;

// Fills `area` of the window-size `target` from the canvas-size `composite`. A pixel depends only on where it lies,
// never on the area drawn, so parts drawn at different times fit together.
void renderView(TMTC& target, const SRect& area, const TMTC& composite, const CPaperView& view, eBackdrop backdrop);

} // namespace pictarelle
