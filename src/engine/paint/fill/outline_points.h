// The points of a shape drawn by hand. A pointer gives many more of them than the shape needs, more even than an event
// can hold, so they are thinned as they come and, where that is not enough, when the shape is finished.
#pragma once

#include "engine/core/geometry.h"

#include <vector>

namespace pictarelle {

// Appends the point, dropping a repeat of the last one, and the last one where it lies on the line from the one
// before it to this one; so the outline is the same. The first point stays.
void appendOutlinePoint(std::vector<SPointF>& points, SPointF point);

// Where there are more than `most`, drops points so that the outline moves as little as will do, and no part of it by
// as much as a quarter of a pixel. The first and the last point stay. There may still be more than `most`.
void thinOutline(std::vector<SPointF>& points, size_t most);

} // namespace pictarelle
