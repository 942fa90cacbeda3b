/*
 * Fills block images from others, either by copying at an offset or by area averaging. Both
 * scaling overloads run through one template and differ only in the sample format; the target
 * hands out its pieces and the scaler fills each.
 */
#include "engine/document/block_transfer.h"

#include "engine/core/scale/area_sampler.h"

namespace pictarelle {
namespace {

template <class Format, class Image> bool scaleInParts(Image& target, SSize size, const Image& source) {
    SScaleRects rects{.source = source.getBounds(), .target = rectFromSize(size)};
    const auto scaler = makeScaler<Format>(source.size(), [&](int x, int y) { return source.pixelAt(x, y); });
    if (!scaler.clipRects(rects, target.size())) return false;
    return target.editEachPieceShared(rects.target, Image::eCompact::AsItGoes, [&](auto area, SPoint corner) {
        // The scaler gets the rectangles of the whole copy, so every piece has the same ratio, and
        // reports positions on the target: with the corner at (256, 512), pixel (260, 515) is
        // column 4 of row 3.
        scaler.scalePart(rects, {corner.x, corner.y, area.width, area.height},
                         [&](int x, int y, auto mean) { area.row(y - corner.y)[x - corner.x] = mean; });
    });
}

} // namespace

bool placeMaskImage(CBlockVCH& target, const CBlockVCH& source, SPoint at) {
    SRect covered = rectFromPointSize(at, source.size());
    // A source that misses the target leaves nothing to copy, which counts as success. The clipped
    // rectangle serves this test only.
    return !target.clipRect(covered) || target.copyAllFrom(source, at);
}

bool placeLayerImageCompact(CBlockVMTC& target, const CBlockVMTC& source, SPoint at) {
    SRect covered = rectFromPointSize(at, source.size());
    return !target.clipRect(covered) ||
           target.copyRectShared(source, at, source.getBounds(), CBlockVMTC::eCompact::AsItGoes);
}

bool scaleImageCompact(CBlockVCH& target, SSize size, const CBlockVCH& source) {
    return scaleInParts<SByteSamples>(target, size, source);
}

bool scaleImageCompact(CBlockVMTC& target, SSize size, const CBlockVMTC& source) {
    return scaleInParts<SColorSamples>(target, size, source);
}

} // namespace pictarelle
