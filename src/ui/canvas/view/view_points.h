// Points and vectors between the view and the canvas, and the constraints that tools put on them.
#pragma once

#include "engine/core/geometry.h"

namespace pictarelle {

class CPaperView;
class TPaper;

SPointF viewToPaperF(const CPaperView& view, SPoint viewPoint);
// The nearest corner between pixels.
SPoint viewToPaper(const CPaperView& view, SPoint viewPoint);
// The pixel that is shown there.
SPoint pixelAt(const CPaperView& view, SPoint viewPoint);
// The nearest view point.
SPoint paperToView(const CPaperView& view, SPointF canvasPoint);

// Both truncate.
SPoint viewDeltaToPaper(const CPaperView& view, SPoint vector);
SPoint paperDeltaToView(const CPaperView& view, SPoint vector);

// Into the current layer's own image: the first the pixel under a view point, the second a canvas point.
SPoint toLayerPoint(const TPaper& paper, SPoint viewPoint);
SPointF toLayerPointF(const TPaper& paper, SPointF canvasPoint);

// The top left corner of the enlarged pixel at a view point. Unless `exact`, a little more than one such pixel before.
SPoint snapToZoom(const CPaperView& view, SPoint viewPoint, bool exact = true);
// The end at the same distance from the start, in the nearest direction that is a multiple of 15 degrees.
SPointF snapAngle(SPointF start, SPointF end);
// The opposite corner of a square on the longer side.
SPointF makeSquareF(SPointF start, SPointF end);

// The corners of a dragged rectangle on the canvas, both on corners of pixels.
struct SCorners {
    SPointF start;
    SPointF end;

    std::vector<SPointF> outline() const { return {start, {end.x, start.y}, end, {start.x, end.y}}; }
};
SCorners rectanglePoints(const CPaperView& view, SPointF canvasStart, SPoint viewEnd, bool square);

} // namespace pictarelle
