// Spans with smooth ends along a channel's rows or columns, and the polygon fill of selections that is made of them.
#pragma once

#include "engine/core/channel.h"

#include <optional>
#include <span>

namespace pictarelle {

struct SSpan {
    float from = 0, to = 0;
    uint8_t value = 255;
    float opacity = 1;
    // Without it the bytes are replaced, and the uncovered pixel beside each end becomes 0.
    bool keepMax = false;
};

void drawSpanH(TChannel& channel, int y, const SSpan& span);
void drawSpanV(TChannel& channel, int x, const SSpan& span);

// Where an edge meets a row or a column.
struct SCrossing {
    float position = 0;   // Along the row or column.
    float slope = 0;      // How far the position moves from one row or column to the next, without sign.
    bool shallow = false; // The edge is at least as wide as it is high.
};

// Nothing when the edge runs along the row or column, or does not reach it.
std::optional<SCrossing> rowCrossing(float y, SPointF from, SPointF to);
std::optional<SCrossing> columnCrossing(float x, SPointF from, SPointF to);

// Raises the bytes inside the outline toward 255, by the even-odd rule. The last point repeats the first; fewer than
// four points, not counting immediate repeats, draw nothing.
void fillPolylineAA(TChannel& channel, std::span<const SPoint> closedOutline);
// The same for an outline that is not yet closed.
void fillPolygonAA(TChannel& channel, std::span<const SPoint> corners);

} // namespace pictarelle
