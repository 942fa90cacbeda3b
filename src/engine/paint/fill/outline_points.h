// The points of a shape drawn by hand. A pointer can give more of them than an event can hold, so such a shape is
// thinned when it is finished; one that fits keeps every point that it was given.
#pragma once

#include "engine/core/geometry.h"

#include <vector>

namespace pictarelle {

// Appends the point, dropping a repeat of the last one, and the last one where it lies on the line from the one
// before it to this one; so the outline is the same. The first point stays.
void appendOutlinePoint(std::vector<SPointF>& points, SPointF point);

// Where there are more than `most`, drops the points that do not shape the outline, as appending does, and, where that
// is not enough, points whose dropping moves the outline as little as will do, and no part of it by as much as a
// quarter of a pixel. The first and the last point stay. There may still be more than `most`.
void thinOutline(std::vector<SPointF>& points, size_t most);

} // namespace pictarelle
