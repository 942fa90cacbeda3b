/*
 * Checks the colour stops of a gradation: how relative widths become positions from 0 to 0x10000,
 * how colours are blended between stops, and what edits and copies do to the other stops. Stops
 * are first put with a colour and a width, and layoutSlots then works out the positions that the
 * lookups use. The helper therefore lays out each group before handing it on.
 */
#include "engine/paint/gradation/color_slots.h"
#include "support/rasters.h"

#include <gmock/gmock.h>

namespace pictarelle {
namespace {

using testing::ElementsAre;

// From pairs of colour and width.
CColorSlotGroup stopsOf(std::initializer_list<std::pair<uint32_t, int>> stops) {
    CColorSlotGroup group;
    // lastIndex() is -1 for an empty group, so the first stop lands at index 0.
    for (const auto& [color, width] : stops) group.putSlot(group.lastIndex() + 1, color, 255, width);
    group.layoutSlots();
    return group;
}

std::vector<int> positionsOf(const CColorSlotGroup& group) {
    std::vector<int> positions;
    for (const SColorSlot& slot : group.getRawSlots()) positions.push_back(slot.position);
    return positions;
}

TEST(ColorSlots, BlendsEveryByteRoundingDown) {
    CColorSlotGroup group = stopsOf({{0x0000FF, 0x10000}, {0xFFFF00, 0x10000}});
    EXPECT_EQ(group.colorAt(-5), 0xFF0000FF);
    // Halfway, each colour byte is 127.5 and becomes 0x7F. Positions before the first stop or
    // after the last take that stop's colour.
    EXPECT_EQ(group.colorAt(0x8000), 0xFF7F7F7F);
    EXPECT_EQ(group.colorAt(0x20000), 0xFFFFFF00);
    // With `true` the stop takes the alpha in the colour, here 0; with `false` it becomes opaque.
    // A quarter of the way, alpha and blue are 255 * 3/4 = 191 (0xBF), and red and green are 63
    // (0x3F): the colour of a fully transparent stop still counts.
    group.setSlotColor(1, 0x00FFFF00, true);
    EXPECT_EQ(group.colorAt(0x4000), 0xBF3F3FBF);
    group.setSlotColor(1, 0x00FFFF00, false);
    EXPECT_EQ(group.getSlotColor(1), 0xFFFFFF00);
}

TEST(ColorSlots, WidthsAreRelativeAndAZeroWidthIsAHardEdge) {
    // The last width, 999, has no stop after it and does not count. The others add up to 4, so the
    // second stop lies at 3/4, or 0xC000, and the zero width puts the third at the same place.
    // That exact position still belongs to the earlier stop.
    const CColorSlotGroup group = stopsOf({{0x11, 3}, {0x11, 0}, {0xEE, 1}, {0xEE, 999}});
    EXPECT_THAT(positionsOf(group), ElementsAre(0, 0xC000, 0xC000, 0x10000));
    EXPECT_EQ(group.colorAt(0xC000), 0xFF000011);
    EXPECT_EQ(group.colorAt(0xC001), 0xFF0000EE);
}

TEST(ColorSlots, SpansThatFallShortOfTheWholeEndInTheLastStop) {
    // Seven spans of 9362 end at 65534.
    const CColorSlotGroup group = stopsOf({{0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0xAB, 1}});
    // 0xFFFF is 65535, one past the last stop, so no pair of stops encloses it.
    EXPECT_EQ(group.colorAt(0xFFFF), 0xFF0000AB);
}

TEST(ColorSlots, StopsThatCannotBeLaidOutAreStillSafeToRead) {
    EXPECT_EQ(CColorSlotGroup().colorAt(5), 0U);
    for (const int width : {0, -1}) {
        CColorSlotGroup group;
        // Both stops share one far position and have a span of 0, so a lookup can neither divide
        // by the span nor count on finding a pair around the position.
        const SColorSlot wild{.used = 1, .enabled = 1, .color = 7, .width = width, .position = kIntMax, .span = 0};
        group.setRawSlots(std::vector{wild, wild});
        EXPECT_FALSE(group.layoutSlots());
        EXPECT_EQ(group.colorAt(0x8000), 0xFF000007);
    }
    // The sum of two such widths exceeds an int, yet each must still get half of the scale.
    EXPECT_THAT(positionsOf(stopsOf({{0, kIntMax}, {0, kIntMax}, {0, 0}})), ElementsAre(0, 0x8000, 0x10000));
}

TEST(ColorSlots, InsertingMovingAndDeletingLeaveTheOtherStopsInPlace) {
    CColorSlotGroup group = stopsOf({{1, 0x8000}, {2, 0x8000}, {3, 0x10000}});
    // The new stop takes index 1 and pushes the old one to index 2, which is why the move below
    // names 2.
    ASSERT_TRUE(group.insertSlot(1, 0x2000, 0x40000009, true));
    EXPECT_THAT(positionsOf(group), ElementsAre(0, 0x2000, 0x8000, 0x10000));
    EXPECT_EQ(group.getSlotColor(1), 0x40000009U);

    ASSERT_TRUE(group.moveSlot(2, 0xC000));
    // Laying out again must not undo the move, so moveSlot has to change the widths along with the
    // position.
    group.layoutSlots();
    EXPECT_THAT(positionsOf(group), ElementsAre(0, 0x2000, 0xC000, 0x10000));

    ASSERT_TRUE(group.deleteSlot(1));
    // Positions slightly outside the scale are drawn in to its ends, giving two stops at 0x10000
    // and two at 0. The first and last stop can be neither deleted nor moved.
    ASSERT_TRUE(group.insertSlot(2, 0x10400, 4, false));
    ASSERT_TRUE(group.insertSlot(0, -0x400, 5, false));
    EXPECT_THAT(positionsOf(group), ElementsAre(0, 0, 0xC000, 0x10000, 0x10000));

    for (const int end : {0, 4}) {
        EXPECT_FALSE(group.deleteSlot(end));
        EXPECT_FALSE(group.moveSlot(end, 0x100));
    }
}

TEST(ColorSlots, FindsStopsByPosition) {
    // The stops lie at 0, 0x8000 and 0x10000. A segment includes its end, so 0x8000 still belongs
    // to segment 0; a tie between two stops goes to the later one, as 0x4000 shows; and a range
    // includes its upper bound.
    const CColorSlotGroup group = stopsOf({{0, 1}, {0, 1}, {0, 1}});
    EXPECT_EQ(group.slotAtOrAfter(0x8000), 1);
    EXPECT_EQ(group.slotAtOrAfter(0x20000), 2);
    EXPECT_EQ(group.segmentBefore(0x8000), 0);
    EXPECT_EQ(group.segmentBefore(0x8001), 1);
    EXPECT_EQ(group.nearestSlot(0x3FFF), 0);
    EXPECT_EQ(group.nearestSlot(0x4000), 1);
    EXPECT_EQ(group.findSlotsInRange(1, 0x10000), (SRange{1, 2}));
    EXPECT_EQ(group.findSlotsInRange(1, 0x7FFF), std::nullopt);
}

TEST(ColorSlots, AGroupWithGapsIsCopiedOnlyAfterCompacting) {
    CColorSlotGroup gaps = stopsOf({{1, 1}, {2, 1}});
    gaps.setName("gaps");
    // Index 4 leaves 2 and 3 unused. The target starts with five stops, so its equality with a
    // group of three also shows that the old ones are gone.
    gaps.putSlot(4, 3, 255, 1);
    gaps.layoutSlots();
    CColorSlotGroup copy = stopsOf({{9, 1}, {9, 1}, {9, 1}, {9, 1}, {9, 1}});
    EXPECT_FALSE(gaps.copyTo(copy));
    ASSERT_TRUE(gaps.makeCompactCopy()->copyTo(copy));
    EXPECT_TRUE(copy.equals(stopsOf({{1, 1}, {2, 1}, {3, 1}})));
    EXPECT_EQ(copy.name(), "gaps");

    // 2728 is the highest index that putSlot accepts.
    EXPECT_TRUE(gaps.putSlot(2728, 0, 255, 1));
    EXPECT_FALSE(gaps.putSlot(2729, 0, 255, 1));
    EXPECT_FALSE(gaps.insertSlot(1, 5, 0, false));
}

TEST(ColorSlots, ThePreviewIsInPixelOrderEvenWhenOnePixelWide) {
    const CColorSlotGroup group = stopsOf({{0x0000FF, 1}, {0xFF0000, 1}});
    TMTC target(4, 2);
    // A width of one pixel leaves no distance to spread the stops over, and the first stop is
    // drawn.
    group.drawPreview(target, {0, 0, 1, 1});
    // The 30 pixel square is clipped to three columns, and the stops are spread over those three,
    // not over 30. The stops hold red in the low byte, so 0x0000FF comes out as the pixel
    // 0xFFFF0000.
    group.drawPreview(target, {1, 0, 30, 30});
    EXPECT_TRUE(samePixels(
        target, rasterOf({{0xFFFF0000, 0xFFFF0000, 0xFF7F007F, 0xFF0000FF}, {0, 0xFFFF0000, 0xFF7F007F, 0xFF0000FF}})));
}

} // namespace
} // namespace pictarelle
