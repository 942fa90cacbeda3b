// What is shown behind the transparent parts of a picture, and around the picture.
#pragma once

#include "engine/core/geometry.h"

#include <cstdint>

namespace pictarelle {

class TMTC;

enum class eBackdrop { None, White, Checkerboard }; // None: the picture is opaque.

inline constexpr uint32_t kOutsideColor = 0xFF808080;

// Lays an area of the raster over the backdrop, which leaves it opaque. A checkerboard cell begins at `origin`.
void flattenForDisplay(TMTC& raster, const SRect& area, eBackdrop backdrop, SPoint origin = {});

} // namespace pictarelle
