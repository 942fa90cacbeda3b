/*
 * Tests buffers that refuse a size or fail on demand, and where the shortage warning is delivered.
 */
#include "engine/core/memory.h"
#include "support/allocation_failure.h"

#include <gtest/gtest.h>

#include <string>

namespace pictarelle {
namespace {

TEST(Memory, ImpossibleSizesAreRefused) {
    // 2^29 elements take 2^31 bytes, one more than an int holds; 2^62 would take 2^64, which wraps
    // to 0 in 64 bits.
    for (const int64_t count : {int64_t{0}, int64_t{-1}, int64_t{1} << 29, int64_t{1} << 62})
        EXPECT_FALSE(CBuffer<uint32_t>(count).isValid()) << count;
}

TEST(Memory, AChosenAllocationCanBeMadeToFail) {
    // Lets one allocation pass, then fails one.
    const CAllocationFailure failure(1, 1);
    EXPECT_TRUE(CBuffer<int>(4).isValid());
    EXPECT_EQ(CBuffer<int>(4).size(), 0u);
    EXPECT_TRUE(CBuffer<int>(4).isValid());
}

TEST(Memory, TheWarningGoesToTheInnermostSink) {
    std::string shown;
    const COutOfMemorySink outer([&](std::string_view text) { shown += text; });
    {
        const CAllocationFailure inner;
        warnOutOfMemory();
        EXPECT_EQ(inner.warnings(), 1);
    }
    // The inner sink is gone, so the outer one hears this warning, and only this one.
    warnOutOfMemory();
    EXPECT_EQ(shown, kOutOfMemoryWarning);
}

} // namespace
} // namespace pictarelle
