// How large the image of a layer or a mask may become.
#pragma once

#include "engine/core/geometry.h"

namespace pictarelle {

// Scaling and turning address pixels in 16.16.
inline constexpr int kMaxImageSide = kFixMaxWhole;

constexpr bool isImageSize(SSize size) {
    return !size.isEmpty() && sizeCovers({kMaxImageSide, kMaxImageSide}, size);
}

} // namespace pictarelle
