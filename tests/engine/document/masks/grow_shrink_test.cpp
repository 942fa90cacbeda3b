#include "engine/document/masks/grow_shrink.h"
#include "support/layers.h"
#include "support/rasters.h"

namespace pictarelle {
namespace {

TChannel onCanvas(const SPlacedChannel& result, const SRect& area) {
    return onCanvas(*maskOf(result.channel, result.offset), area);
}

// The largest or smallest value under the octagon, column by column.
TChannel byDirectScan(const CMaskData& mask, const SRect& area, int radius, eGrowth growth) {
    TChannel result(area.size());
    for (int y = 0; y < area.height; ++y) {
        for (int x = 0; x < area.width; ++x) {
            SRange seen{255, 0};
            for (int dx = -radius; dx <= radius; ++dx) {
                const int reach = std::min(radius - std::abs(dx) + (radius + 1) / 2, radius);
                for (int dy = -reach; dy <= reach; ++dy) {
                    const int value = std::max(mask.getValue({area.left + x + dx, area.top + y + dy}), 0);
                    seen = {std::min(seen.low, value), std::max(seen.high, value)};
                }
            }
            result.setPixel(x, y, static_cast<uint8_t>(growth == eGrowth::Grow ? seen.high : seen.low));
        }
    }
    return result;
}

TEST(GrowShrink, OnePixelGrowsIntoAnOctagon) {
    for (const auto& [amount, pixels] : {std::pair{1, 9}, std::pair{2, 21}, std::pair{4, 69}}) {
        const auto grown = dilateMask(*maskOf(channelOf({{255}})), amount);
        EXPECT_EQ(std::ranges::count(grown->channel.pixels(), 255), pixels);
    }
}

TEST(GrowShrink, GreyMasksEqualADirectScanAndKeepTheirPlaceOnTheCanvas) {
    // The content lies 1 pixel from the image's left edge and 3 from its bottom.
    TChannel values(70, 50);
    values.copyFrom(randomChannel({30, 28}), {1, 19});
    const auto mask = maskOf(values, {4, -6});
    const SRect area{-15, 10, 55, 55};
    for (const int amount : {1, 2, 3, 5, 8}) {
        EXPECT_TRUE(
            samePixels(onCanvas(*dilateMask(*mask, amount), area), byDirectScan(*mask, area, amount, eGrowth::Grow)));
        EXPECT_TRUE(
            samePixels(onCanvas(*erodeMask(*mask, amount), area), byDirectScan(*mask, area, amount, eGrowth::Shrink)));
    }
    EXPECT_EQ(dilateMask(*mask, 5)->offset, (SPoint{8, -8}));
}

TEST(GrowShrink, RefusesEmptyMasksAndAmountsOutOfRange) {
    for (const int amount : {-1, 0, 33, 65535}) EXPECT_FALSE(dilateMask(*maskOf(channelOf({{255}})), amount));
    EXPECT_FALSE(dilateMask(CMaskData(), 1));
    EXPECT_FALSE(erodeMask(*maskOf(channelOf({{0}})), 1));
}

TEST(GrowShrink, AStepEnlargesTheImageOnlyWhereTheSelectionTouchesIt) {
    TChannel values(6, 5);
    values.fillRect({3, 1, 3, 3}, 255);
    const auto mask = maskOf(values);
    const auto grown = makeSteppedMask(*mask, eGrowth::Grow);
    EXPECT_EQ(grown->getBounds(), (SEdges{0, 0, 7, 5}));
    EXPECT_EQ(grown->getContentBounds(), (SEdges{2, 0, 7, 5}));
    EXPECT_EQ(makeSteppedMask(*mask, eGrowth::Shrink)->getContentBounds(), (SEdges{4, 2, 5, 3}));

    // The earlier form neither leaves the image nor shrinks away from its edge.
    EXPECT_EQ(makeSteppedMaskInBlocks(*mask, eGrowth::Grow)->getContentBounds(), (SEdges{2, 0, 6, 5}));
    EXPECT_EQ(makeSteppedMaskInBlocks(*mask, eGrowth::Shrink)->getContentBounds(), (SEdges{4, 2, 6, 3}));
}

} // namespace
} // namespace pictarelle
