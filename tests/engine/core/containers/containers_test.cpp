/*
 * Checks a stack, a ring with a cursor, a list of dirty rectangles, a byte image and a sort. Small
 * helpers build a filled container in one expression and turn a ring into text, so an expectation
 * can show the whole state after a step. Much of it concerns what happens when room runs out: the
 * stack refuses, the ring forgets its oldest record and the rectangles merge.
 */
#include "engine/core/containers/byte_image.h"
#include "engine/core/containers/dirty_rects.h"
#include "engine/core/containers/quick_sort.h"
#include "engine/core/containers/ring_buffer.h"
#include "engine/core/containers/stack.h"
#include "support/allocation_failure.h"
#include "support/rasters.h"

#include <gmock/gmock.h>

#include <numeric>

namespace pictarelle {
namespace {

using testing::ElementsAre;

// The records in order, with a bar after the current one.
std::string contents(const CRingBuf<char>& ring) {
    std::string text;
    // Negative offsets are older records and positive ones lie ahead after a step back. Nine each
    // way is more than the rings here hold.
    for (int offset = -9; offset <= 9; ++offset) {
        if (const std::optional<char> record = ring.readAt(offset)) text += *record;
        if (offset == 0) text += '|';
    }
    return text;
}

CRingBuf<char> ringOf(int keep, int room, std::string_view records) {
    CRingBuf<char> ring;
    EXPECT_TRUE(ring.allocate(keep, room));
    for (const char record : records) ring.push(record);
    return ring;
}

SDirtyRects dirtyOf(std::initializer_list<SEdges> areas) {
    SDirtyRects dirty = dirtyRectsInit({100, 100});
    for (const SEdges& area : areas) dirtyRectsAdd(dirty, area);
    return dirty;
}

TEST(Stack, RemembersAnOverflowUntilReset) {
    CDynStack<int> stack(2);
    EXPECT_TRUE(stack.push(1) && stack.push(2));
    EXPECT_FALSE(stack.push(3));
    EXPECT_EQ(stack.pop(), 2);
    // The pop freed a slot, yet the mark stays until reset, which also empties the stack.
    EXPECT_TRUE(stack.overflowed());
    EXPECT_TRUE(stack.reset());
    EXPECT_FALSE(stack.overflowed());
    EXPECT_FALSE(stack.pop());
}

TEST(Ring, ForgetsTheOldestAndAPushDropsWhatLayAhead) {
    CRingBuf<char> ring = ringOf(3, 2, "abcdef");
    EXPECT_EQ(contents(ring), "def|");
    EXPECT_FALSE(ring.stepForward());
    // The third step leaves d as well: the cursor may stand before the oldest record, where
    // nothing is current.
    EXPECT_TRUE(ring.stepBack() && ring.stepBack() && ring.stepBack());
    EXPECT_FALSE(ring.stepBack());
    EXPECT_TRUE(ring.stepForward());
    EXPECT_EQ(contents(ring), "d|ef");
    ring.push('g');
    EXPECT_EQ(contents(ring), "dg|");
    ring.stepBack();
    // This removes d and also g, which lay ahead of it. With nothing current, the replacement
    // below then adds a record.
    EXPECT_TRUE(ring.dropCurrent());
    EXPECT_EQ(contents(ring), "|");
    ring.replaceCurrent('h');
    EXPECT_EQ(contents(ring), "h|");
}

TEST(Ring, ResizingKeepsTheRecordsNearestTheCursor) {
    CRingBuf<char> ring = ringOf(5, 2, "abcdefghi");
    ring.stepBack();
    ring.stepBack();
    {
        const CAllocationFailure failure;
        EXPECT_FALSE(ring.resize(2, 1));
    }
    EXPECT_EQ(contents(ring), "efg|hi");
    // Two records up to the cursor and one ahead remain, so e and i, the farthest, are dropped.
    EXPECT_TRUE(ring.resize(2, 1));
    EXPECT_EQ(contents(ring), "fg|h");
    ring.stepBack();
    ring.stepBack();
    EXPECT_FALSE(ring.resize(4, 4)) << "records ahead need a current one";
    EXPECT_EQ(ring.dropForward(), 3);
    EXPECT_TRUE(ring.resize(4, 4));
    ring.push('j');
    EXPECT_EQ(contents(ring), "j|");
}

TEST(Ring, DoesNothingUntilAllocated) {
    CRingBuf<char> ring;
    EXPECT_FALSE(ring.allocate(0, 5));
    // The sum of the two sizes would overflow an int.
    EXPECT_FALSE(ring.allocate(kIntMax, kIntMax));
    EXPECT_FALSE(ring.push('a') || ring.replaceCurrent('a') || ring.stepBack() || ring.reset());
    EXPECT_EQ(contents(ring), "|");
}

TEST(DirtyRects, ClipsAndMergesWhatTouches) {
    EXPECT_TRUE(dirtyOf({{100, 0, 120, 5}}).isEmpty());
    // Areas that only share the edge x = 10 count as touching.
    EXPECT_THAT(dirtyOf({{-5, 0, 10, 10}, {10, 5, 20, 20}}).list(), ElementsAre(SEdges{0, 0, 20, 20}));
    // The last area bridges the first and the third; the others keep their order.
    EXPECT_THAT(dirtyOf({{0, 0, 5, 5}, {50, 50, 55, 55}, {20, 0, 25, 5}, {80, 0, 85, 5}, {5, 0, 20, 1}}).list(),
                ElementsAre(SEdges{0, 0, 25, 5}, SEdges{50, 50, 55, 55}, SEdges{80, 0, 85, 5}));
}

// At most four areas are kept. The new one is 5 away from both {0, 0, 10, 10} and {30, 0, 35, 5},
// and joins the second, whose area is 25 rather than 100.
TEST(DirtyRects, AFifthAreaJoinsTheSmallerOfTheNearest) {
    EXPECT_THAT(dirtyOf({{0, 0, 10, 10}, {30, 0, 35, 5}, {0, 90, 5, 95}, {90, 90, 95, 95}, {15, 0, 25, 5}}).list(),
                ElementsAre(SEdges{0, 0, 10, 10}, SEdges{15, 0, 35, 5}, SEdges{0, 90, 5, 95}, SEdges{90, 90, 95, 95}));
}

TEST(ByteImage, HoldsAPieceOfAChannelTopDown) {
    TChannel channel = channelOf({{1, 2, 3}, {4, 5, 6}});
    const SByteImage piece = byteImageFromChannel(channel, {1, -1, 9, 9});
    EXPECT_THAT(piece.pixels(), ElementsAre(2, 3, 5, 6));
    // Written at -1, the piece loses its first column, so 3 and 6 land in column 0.
    EXPECT_TRUE(byteImageToChannel(piece, channel, {-1, 0}));
    EXPECT_TRUE(samePixels(channel, channelOf({{3, 2, 3}, {6, 5, 6}})));
    EXPECT_FALSE(byteImageFromChannel(channel, {3, 0, 1, 1}).isValid());
}

// Sorting indices makes equal keys distinguishable. The order is not stable, as 10 comes before 1
// though both have key 0, and the exact permutation is expected, so a change to how the sort
// partitions can fail here.
TEST(QuickSort, OrderOfTiesIsFixed) {
    const std::vector<int> keys{2, 0, 1, 2, 1, 0, 0, 2, 1, 1, 0, 2, 1, 0, 2, 1, 0, 1, 2, 0};
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    quickSort(std::span(order), [&](int a, int b) { return keys[a] - keys[b]; });
    EXPECT_THAT(order, ElementsAre(10, 1, 19, 16, 5, 6, 13, 8, 9, 17, 4, 2, 15, 12, 14, 7, 3, 11, 18, 0));
}

TEST(QuickSort, SortsEveryLength) {
    for (const int length : {0, 1, 2, 8, 9, 1000}) {
        for (const TChannel& values : {randomChannel({length, 1}), filledChannel({length, 1}, 7)}) {
            std::vector<uint8_t> sorted(values.pixels().begin(), values.pixels().end());
            std::vector<uint8_t> expected = sorted;
            // The difference must be signed: 3 - 5 kept in a uint8_t would wrap to 254.
            quickSort(std::span(sorted), std::minus<int>());
            std::ranges::sort(expected);
            EXPECT_EQ(sorted, expected);
        }
    }
}

} // namespace
} // namespace pictarelle
