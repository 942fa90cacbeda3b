// Draws a picture as its window shows it.
#pragma once

#include "engine/core/geometry.h"
#include "engine/document/view/backdrop.h"

#include <vector>

namespace pictarelle {

class CPaperView;

// Fills `area` of the window-size `target` from the canvas-size `composite`. A pixel depends only on where it lies,
// never on the area drawn, so parts drawn at different times fit together.
void renderView(TMTC& target, const SRect& area, const TMTC& composite, const CPaperView& view, eBackdrop backdrop);

// The same before it is laid over the backdrop.
void renderView(TMTC& target, const SRect& area, const TMTC& composite, const CPaperView& view);
// Where a cell of the checkerboard backdrop begins in the window.
SPoint checkerOrigin(const CPaperView& view);

// Where each of `count` window columns, or rows, from `first` begins on the canvas in a view that is not rotated, in
// 16.16: canvas position `scroll` lies at window position `offset`. One more is given for where the last ends.
std::vector<int> canvasEdges(int first, int count, int offset, int scroll, double scale);

} // namespace pictarelle
