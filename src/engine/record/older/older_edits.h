// What only the records of an older event stream do to a picture, beyond the picture's own commands. The picture is on
// the segment drawer, so its layers have the size of the canvas and keep their own histories. These throw
// std::bad_alloc, and do nothing for a layer that is not there.
#pragma once

#include "engine/core/geometry.h"

#include <cstdint>
#include <optional>
#include <span>

namespace pictarelle {

class TPaper;

// Without a colour, both fill with the base colour of the layer's mode.
void fillOlderRect(TPaper& paper, int layer, const SRect& rect, std::optional<uint32_t> color);
void fillOlderPolygon(TPaper& paper, int layer, std::span<const SPoint> points, std::optional<uint32_t> color);

// A visible layer is hidden and all others shown; a hidden one is shown alone.
void toggleSoloVisibility(TPaper& paper, int layer);

// Several layers are visible, and all of them have one mode.
bool canMergeVisibleOlder(const TPaper& paper);
void mergeVisibleOlder(TPaper& paper);

} // namespace pictarelle
