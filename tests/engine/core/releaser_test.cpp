#include "engine/core/memory.h"
#include "engine/core/releaser.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace pictarelle {
namespace {

// Tells when, and where, it was destroyed, a moment after it was asked to be, as a large picture would be.
struct SSlowToFree {
    std::vector<std::thread::id>& destroyedOn;
    std::atomic<bool>* destroyed = nullptr;
    ~SSlowToFree() {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        destroyedOn.push_back(std::this_thread::get_id());
        if (destroyed) *destroyed = true;
    }
};

TEST(Releaser, DestroysAsideAndWaitsForAllAtItsEnd) {
    std::vector<std::thread::id> destroyedOn;
    {
        CReleaser releaser;
        EXPECT_FALSE(releaser.waitForReleases());
        for (int i = 0; i < 3; ++i) releaser.release(std::make_unique<SSlowToFree>(destroyedOn));
        EXPECT_TRUE(releaser.waitForReleases());
        ASSERT_EQ(destroyedOn.size(), 3u);
        EXPECT_NE(destroyedOn[0], std::this_thread::get_id());
        EXPECT_FALSE(releaser.waitForReleases());
        releaser.release(std::make_unique<SSlowToFree>(destroyedOn));
    }
    EXPECT_EQ(destroyedOn.size(), 4u);
}

TEST(Releaser, AnAllocationIsRefusedOnlyOncePendingReleasesAreDone) {
    std::vector<std::thread::id> destroyedOn;
    std::atomic<bool> destroyed = false;
    // The gate stands for memory that only the release makes free.
    const CAllocationGate gate([&](size_t) { return destroyed.load(); });
    releaseAside(std::make_unique<SSlowToFree>(destroyedOn, &destroyed));
    EXPECT_TRUE(CBuffer<int>(4).isValid());
    EXPECT_EQ(destroyedOn.size(), 1u);
    destroyed = false;
    EXPECT_FALSE(CBuffer<int>(4).isValid());
}

} // namespace
} // namespace pictarelle
