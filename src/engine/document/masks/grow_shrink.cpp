#include "engine/document/masks/grow_shrink.h"

#include <algorithm>

namespace pictarelle {
namespace {

enum class eNeighbours { Square, Cross };

// Every byte becomes the pick of itself and its neighbours, those outside the channel counting as zero.
template <class Pick> bool pickFromNeighbours(TChannel& channel, eNeighbours neighbours, Pick pick) {
    // Rows as they were, and the picks down the columns, each with a zero at either end.
    const int width = channel.width();
    TChannel scratch(width + 2, 4);
    if (!scratch.isValid()) return false;
    uint8_t* above = scratch.pixelAddress(1, 0);
    uint8_t* middle = scratch.pixelAddress(1, 1);
    uint8_t* const columns = scratch.pixelAddress(1, 2);
    const uint8_t* const zeros = scratch.pixelAddress(1, 3);

    for (int y = 0; y < channel.height(); ++y) {
        uint8_t* const row = channel.pixelAddress(0, y);
        const uint8_t* const below = y + 1 < channel.height() ? channel.pixelAddress(0, y + 1) : zeros;
        std::copy_n(row, width, middle);
        for (int x = 0; x < width; ++x) columns[x] = pick(pick(above[x], below[x]), middle[x]);
        const uint8_t* const beside = neighbours == eNeighbours::Square ? columns : middle;
        for (int x = 0; x < width; ++x) row[x] = pick(pick(beside[x - 1], beside[x + 1]), columns[x]);
        std::swap(above, middle);
    }
    return true;
}

// The mask's `area` after the octagon has passed over it. The octagon is a square of half the radius, rounded up,
// widened by a cross for each pixel that remains.
template <class Pick>
std::optional<TChannel> pickByOctagon(const CMaskData& mask, const SRect& area, int radius, Pick pick) {
    TChannel channel(area.size());
    if (!mask.image.drawTo(channel, {}, area)) return std::nullopt;
    const int squares = (radius + 1) / 2;
    for (int pass = 0; pass < radius; ++pass)
        if (!pickFromNeighbours(channel, pass < squares ? eNeighbours::Square : eNeighbours::Cross, pick))
            return std::nullopt;
    return channel;
}

// The result is as large as the mask's image, or as the changed area where that is larger. An area that sticks out is
// moved inside, and the offset with it.
template <class Pick>
std::optional<SPlacedChannel> changeByOctagon(const CMaskData& mask, int radius, int margin, Pick pick) {
    if (!rangeContains(kGrowAmounts, radius)) return std::nullopt;
    const auto content = mask.image.nonZeroBounds();
    if (!content) return std::nullopt;
    SRect area = edgesToRect(*content);
    inflateRect(area, margin);

    const auto changed = pickByOctagon(mask, area, radius, pick);
    TChannel result(std::max(mask.image.width(), area.width), std::max(mask.image.height(), area.height));
    SRect placed = area;
    if (!changed || !moveRectInside(placed, result.getBounds())) return std::nullopt;
    changed->copyTo(result, placed.topLeft());
    return SPlacedChannel{std::move(result), mask.offset + placed.topLeft() - area.topLeft()};
}

} // namespace

std::optional<SPlacedChannel> dilateMask(const CMaskData& mask, int amount) {
    return changeByOctagon(mask, amount, amount, [](uint8_t a, uint8_t b) { return std::max(a, b); });
}

std::optional<SPlacedChannel> erodeMask(const CMaskData& mask, int amount) {
    return changeByOctagon(mask, amount, 0, [](uint8_t a, uint8_t b) { return std::min(a, b); });
}

std::unique_ptr<CMaskData> makeSteppedMask(const CMaskData& mask, eGrowth growth) {
    auto reach = mask.getContentBounds();
    if (!reach) return nullptr;
    inflateEdges(*reach, 1);
    SEdges bounds = mask.getBounds();
    unionEdges(bounds, *reach);

    std::unique_ptr<CMaskData> enlarged;
    if (bounds != mask.getBounds() && !(enlarged = mask.makeReframed(bounds))) return nullptr;
    const CBlockVCH& source = (enlarged ? *enlarged : mask).image;
    auto stepped = CMaskData::create(bounds);
    if (!stepped) return nullptr;
    CBlockVCH& target = stepped->image;
    const bool complete = growth == eGrowth::Grow ? target.dilateUsedInflatedFrom(source) : target.erodeFrom(source);
    return complete ? std::move(stepped) : nullptr;
}

std::unique_ptr<CMaskData> makeSteppedMaskInBlocks(const CMaskData& mask, eGrowth growth) {
    auto stepped = CMaskData::create(mask.getBounds());
    if (!stepped || !mask.getBlockBounds()) return stepped;
    CBlockVCH& target = stepped->image;
    const bool complete = growth == eGrowth::Grow ? target.dilateUsedFrom(mask.image) : target.erodeFrom(mask.image);
    return complete ? std::move(stepped) : nullptr;
}

} // namespace pictarelle
