/*
 * Builds the combined mask in a fresh image and leaves the old mask as it was. The channel's
 * coverage is loaded first, then the old mask is plotted over it with a function that depends on
 * the mode. Positions meet on the canvas, so each step turns a difference of two offsets into a
 * place in the new image. The finished mask is compacted once, at the end.
 */
#include "engine/document/masks/mask_combine.h"

#include "engine/document/masks/mask_data.h"

namespace pictarelle {
namespace {

// A mask over `bounds` that holds what the channel has there.
std::unique_ptr<CMaskData> makeNewMask(const SEdges& bounds, const TChannel& channel, const SCoverageArea& area) {
    auto mask = CMaskData::create(bounds);
    if (!mask) return nullptr;
    // Where the channel's corner falls in the new image. Bounds that start at -5 give an offset of
    // 5, and with an area offset of 2 the channel starts at column 3.
    SPoint at = mask->offset - area.offset;
    SRect rect = rectFromSize(area.size);
    // No overlap is not a failure: the mask is then returned without any coverage.
    if (clipBlitRects(mask->image.size(), channel.size(), at, rect) && !mask->image.loadFrom(channel, at, rect))
        return nullptr;
    return mask;
}

// The same, with plot(its byte, the old mask's byte) where the old mask lies.
template <class Plot>
std::unique_ptr<CMaskData> makePlottedMask(const SEdges& bounds, const CMaskData& old, const TChannel& channel,
                                           const SCoverageArea& area, Plot plot) {
    // Where the old mask does not reach, the channel's bytes stay as loaded. Adding wants that,
    // and makeIntersectedMask has to clear them.
    auto mask = makeNewMask(bounds, channel, area);
    if (!mask || !mask->image.combineFrom(old.image, mask->offset - old.offset, old.image.getBounds(), plot))
        return nullptr;
    return mask;
}

SEdges boundsOfBoth(const CMaskData& mask, const SCoverageArea& area) {
    SEdges both = mask.getBounds();
    unionEdges(both, area.boundsOnCanvas());
    return both;
}

std::unique_ptr<CMaskData> makeAddedMask(const CMaskData& old, const TChannel& channel, const SCoverageArea& area) {
    if (!old.isAllocated()) return makeNewMask(area.boundsOnCanvas(), channel, area);
    return makePlottedMask(boundsOfBoth(old, area), old, channel, area, kInlined<plotByteMax>);
}

std::unique_ptr<CMaskData> makeSubtractedMask(const CMaskData& old, const TChannel& channel,
                                              const SCoverageArea& area) {
    // Without an old image there is nothing to take from, and the result is null.
    if (!old.isAllocated()) return nullptr;
    // `taken` comes in as the channel's coverage and goes out as the result. Selected 200 less 100
    // gives min(200, 155) = 155; less 0 it stays 200, and less 255 it is 0.
    return makePlottedMask(old.getBounds(), old, channel, area,
                           [](uint8_t& taken, uint8_t selected) { taken = std::min<uint8_t>(selected, 255 - taken); });
}

std::unique_ptr<CMaskData> makeIntersectedMask(const CMaskData& old, const TChannel& channel,
                                               const SCoverageArea& area) {
    if (!old.isAllocated()) return nullptr;
    auto mask = makePlottedMask(boundsOfBoth(old, area), old, channel, area, kInlined<plotByteMultiply>);
    if (!mask) return nullptr;
    // The old image's place in the new one. When it fills the new image, there is nothing outside
    // to clear.
    const SRect inside = rectFromPointSize(mask->offset - old.offset, old.image.size());
    if (inside != mask->image.getBounds() && !mask->image.fillOutsideRect(inside, 0)) return nullptr;
    return mask;
}

} // namespace

std::unique_ptr<CMaskData> makeCombinedMask(const CMaskData& mask, const TChannel& channel, const SCoverageArea& area,
                                            eCombineMode mode) {
    // Null here means that no mask was made. An intersection that leaves nothing selected still
    // returns a mask.
    if (area.size.isEmpty() || !channel.isValid()) return nullptr;
    std::unique_ptr<CMaskData> combined;
    switch (mode) {
    case eCombineMode::New: combined = makeNewMask(area.boundsOnCanvas(), channel, area); break;
    case eCombineMode::Add: combined = makeAddedMask(mask, channel, area); break;
    case eCombineMode::Subtract: combined = makeSubtractedMask(mask, channel, area); break;
    case eCombineMode::Intersect: combined = makeIntersectedMask(mask, channel, area); break;
    }
    if (combined) combined->image.compact();
    return combined;
}

} // namespace pictarelle
