/*
 * Checks the layout of tagged chunks, a four-byte tag and a four-byte length before the body, and
 * how reading and writing recover from failure. The helpers work on a shared reader or writer, so
 * the tests look at its position and state afterwards as well as at the returned status.
 */
#include "engine/io/chunk.h"

#include <gtest/gtest.h>

namespace pictarelle {
namespace {

constexpr uint32_t kTag = chunkTag("ABCD");

TEST(Chunk, IsPaddedFromTheStartOfItsBodyAndCountsThePadding) {
    CByteWriter out;
    out.write(uint8_t{0xEE});
    // The body is 4 + 5 bytes, padded to 12. The byte written before the chunk does not count
    // towards the alignment, so the whole ends at an odd 21.
    writeChunk(out, kTag, uint32_t{7}, Bytes{1, 2, 3, 4, 5});
    EXPECT_EQ(out.data(), (Bytes{0xEE, 'A', 'B', 'C', 'D', 12, 0, 0, 0, 7, 0, 0, 0, 1, 2, 3, 4, 5, 0, 0, 0}));
}

TEST(Chunk, AFixedChunkIsCheckedForDataThenTagThenLength) {
    // The middle cases are wrong in several ways at once, and the status shows which check comes
    // first.
    const std::pair<Bytes, eStatus> cases[] = {
        {{'A', 'B', 'C', 'D', 4, 0, 0, 0, 9, 0, 0, 0}, eStatus::Ok},
        {{'X', 'B', 'C', 'D', 5, 0, 0, 0, 9, 0, 0}, eStatus::ShortRead},
        {{'D', 'C', 'B', 'A', 5, 0, 0, 0, 9, 0, 0, 0}, eStatus::WrongTag},
        {{'A', 'B', 'C', 'D', 5, 0, 0, 0, 9, 0, 0, 0}, eStatus::WrongLength},
    };
    for (const auto& [data, status] : cases) {
        CByteReader in(data);
        EXPECT_EQ(readFixedChunk<uint32_t>(in, kTag).status(), status);
    }
}

TEST(Chunk, SkippingReachesTheEndOfTheDataButNotBeyond) {
    const Bytes data(20);
    CByteReader in(data);
    in.skip(100); // a failed read of the chunk must not matter
    // The chunk starts at 2, so 2 + 8 + 10 is exactly the end. With the length 0xFFFFFFFF the same
    // sum would wrap to 9 in 32 bits and seem to fit.
    EXPECT_EQ(skipChunk(in, 2, {kTag, 10}), eStatus::Ok);
    EXPECT_TRUE(in.ok() && in.atEnd());
    EXPECT_EQ(skipChunk(in, 2, {kTag, 11}), eStatus::ChunkBeyondEnd);
    EXPECT_EQ(skipChunk(in, 2, {kTag, 0xFFFFFFFF}), eStatus::ChunkBeyondEnd);
}

TEST(Chunk, AStringEndsAtItsNulButItsWholeFieldIsRead) {
    const Bytes data{'a', 'b', 0, 'c', 'd'};
    CByteReader in(data);
    EXPECT_EQ(*readStreamString(in, 0), "");
    EXPECT_EQ(*readStreamString(in, 4), "ab");
    // One byte is left. Had the read before stopped at the NUL, two would be left and this one
    // would succeed.
    EXPECT_EQ(readStreamString(in, 2).status(), eStatus::ShortRead);
}

TEST(Chunk, AFailedOrThrowingStepLeavesNoTrace) {
    CByteWriter out;
    out.write(uint16_t{1});
    const eStatus thrown = writeOrCutBack(out, [&]() -> eStatus {
        out.zeros(5);
        throw std::bad_alloc();
    });
    EXPECT_EQ(thrown, eStatus::Exception);
    EXPECT_EQ(out.data(), (Bytes{1, 0}));

    CByteReader in(out.data());
    const eStatus failed =
        readOrSeekBack(in, [&] { return in.skip(1) && in.skip(2) ? eStatus::Ok : eStatus::ShortRead; });
    EXPECT_EQ(failed, eStatus::ShortRead);
    // Both bytes can be read again, so the failure was cleared and the position restored.
    EXPECT_EQ(in.get<uint16_t>(), 1);
}

TEST(Chunk, TagTextIsSafeToShow) {
    EXPECT_EQ(chunkTagText(0xFF0A4241), "AB?"
                                        "?");
}

} // namespace
} // namespace pictarelle
