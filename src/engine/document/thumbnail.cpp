/*
 * Scales the canvas so that its longer side becomes kThumbnailSide: 1000 x 500 gives 33 x 16, and
 * an empty canvas gives 1 x 1.
 */
#include "engine/document/thumbnail.h"

namespace pictarelle {

SSize fitThumbnail(SSize canvasSize) {
    if (canvasSize.isEmpty()) return {1, 1};
    const auto shorterSide = [](int shorter, int longer) {
        return std::max(static_cast<int>(int64_t{kThumbnailSide} * shorter / longer), 1);
    };
    if (canvasSize.width > canvasSize.height) return {kThumbnailSide, shorterSide(canvasSize.height, canvasSize.width)};
    return {shorterSide(canvasSize.width, canvasSize.height), kThumbnailSide};
}

} // namespace pictarelle
