/*
 * Checks that compressed data unpacks only when it is whole, undamaged and of exactly the length
 * the caller states, using a fixed stream from another zlib writer and round trips.
 */
#include "engine/io/compressor.h"

#include <gtest/gtest.h>

namespace pictarelle {
namespace {

// "hello" as Python's zlib compresses it.
const Bytes kHello{0x78, 0x9C, 0xCB, 0x48, 0xCD, 0xC9, 0xC9, 0x07, 0x00, 0x06, 0x2C, 0x02, 0x15};

TEST(Compressor, ReadsAPlainZlibStreamWithOrWithoutPadding) {
    const Bytes hello{'h', 'e', 'l', 'l', 'o'};
    Bytes padded = kHello;
    padded.resize(16);
    EXPECT_EQ(decompressToMemory(kHello, 5), hello);
    EXPECT_EQ(decompressToMemory(padded, 5), hello);
}

TEST(Compressor, RefusesAWrongLengthDamageAndEveryTruncation) {
    // SIZE_MAX has to be refused like any other wrong length, not end in a failed allocation.
    for (const size_t rawSize : {size_t{0}, size_t{4}, size_t{6}, SIZE_MAX})
        EXPECT_FALSE(decompressToMemory(kHello, rawSize)) << rawSize;
    EXPECT_FALSE(decompressToMemory(compressToMemory(Bytes{1}), 0));
    // The last four bytes are the checksum, so the sizes 9 to 12 hold all of the text and must
    // still be refused.
    for (size_t size = 0; size < kHello.size(); ++size)
        EXPECT_FALSE(decompressToMemory(ByteSpan(kHello).first(size), 5)) << size;
    Bytes damaged = kHello;
    damaged[4] ^= 1;
    EXPECT_FALSE(decompressToMemory(damaged, 5));
}

TEST(Compressor, TheSizeCheckPassesTheMostCompressibleData) {
    // Zeros shrink about a thousandfold, close to the limit of deflate, so a bound on the stated
    // size must leave room for that.
    for (const size_t size : {0, 1, 8'000'000}) {
        const Bytes zeros(size);
        EXPECT_TRUE(decompressToMemory(compressToMemory(zeros), size) == zeros) << size;
    }
}

} // namespace
} // namespace pictarelle
