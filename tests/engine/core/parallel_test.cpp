#include "engine/core/memory.h"
#include "engine/core/parallel.h"
#include "support/allocation_failure.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace pictarelle {
namespace {

using TRanges = std::vector<std::pair<int64_t, int64_t>>;

TRanges rangesOf(int threads, int64_t count, int64_t grain) {
    const CThreadCount chosen(threads);
    std::vector<int64_t> ends(static_cast<size_t>(count), -1);
    parallelFor(count, grain, [&](int64_t begin, int64_t end) {
        for (int64_t index = begin; index < end; ++index) ends[static_cast<size_t>(index)] = end;
    });
    TRanges ranges;
    for (int64_t index = 0; index < count; index = ends[static_cast<size_t>(index)]) {
        EXPECT_GT(ends[static_cast<size_t>(index)], index);
        if (ends[static_cast<size_t>(index)] <= index) break;
        ranges.emplace_back(index, ends[static_cast<size_t>(index)]);
    }
    return ranges;
}

TEST(Parallel, PiecesAreGrainsWhateverTheThreadCountAndOneThreadMakesOneCall) {
    const struct {
        int64_t count, grain;
        TRanges ranges;
    } cases[] = {
        {10, 3, {{0, 3}, {3, 6}, {6, 9}, {9, 10}}}, // a last piece of one
        {9, 3, {{0, 3}, {3, 6}, {6, 9}}},
        {5, 1, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}}},
        {4, 4, {{0, 4}}},   // one grain: the calling thread alone
        {3, 100, {{0, 3}}}, // less than one
    };
    for (const auto& piece : cases) {
        EXPECT_EQ(rangesOf(4, piece.count, piece.grain), piece.ranges) << piece.count << " by " << piece.grain;
        EXPECT_EQ(rangesOf(1, piece.count, piece.grain), (TRanges{{0, piece.count}})) << piece.count;
    }
    EXPECT_EQ(rangesOf(4, 0, 3), TRanges{});
}

TEST(Parallel, SeveralThreadsShareTheWork) {
    const CThreadCount chosen(4);
    std::mutex mutex;
    std::set<std::thread::id> threads;
    std::atomic<int> waiting{0};
    parallelFor(4, 1, [&](int64_t, int64_t) {
        // Each of the four pieces waits a little for the others, so that one thread cannot take them all.
        ++waiting;
        for (int spin = 0; spin < 2000 && waiting < 4; ++spin)
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        const std::lock_guard lock(mutex);
        threads.insert(std::this_thread::get_id());
    });
    EXPECT_GT(threads.size(), 1u);
}

TEST(Parallel, PiecesSeeTheCallersGateAndItsSinkHearsEachShortageOnce) {
    const CThreadCount chosen(4);
    const CAllocationFailure failure(0, CAllocationFailure::kForever);
    std::atomic<int> refused{0};
    parallelFor(8, 1, [&](int64_t, int64_t) {
        if (!CBuffer<int>(16).isValid()) {
            ++refused;
            warnOutOfMemory();
            warnOutOfMemory("makeExtendMask: exception!");
        }
    });
    EXPECT_EQ(refused, 8);
    EXPECT_EQ(failure.failures(), 8);
    EXPECT_EQ(failure.warnings(), 2);
}

TEST(Parallel, AnExceptionReachesTheCaller) {
    const CThreadCount chosen(4);
    EXPECT_THROW(parallelFor(16, 1,
                             [](int64_t begin, int64_t) {
                                 if (begin == 5) throw std::runtime_error("piece 5");
                             }),
                 std::runtime_error);
}

TEST(Parallel, NestedCallsFinish) {
    const CThreadCount chosen(3);
    std::atomic<int64_t> sum{0};
    parallelFor(6, 1, [&](int64_t outer, int64_t) {
        parallelFor(100, 7, [&](int64_t begin, int64_t end) {
            for (int64_t index = begin; index < end; ++index) sum += outer * 100 + index;
        });
    });
    // The sum of 0..599.
    EXPECT_EQ(sum, 599 * 600 / 2);
}

TEST(Parallel, TheGrainCoversAPieceOfWork) {
    EXPECT_EQ(grainFor(1000, 65536), 65);
    EXPECT_EQ(grainFor(100000, 65536), 1);
    EXPECT_EQ(grainFor(0, 10), 10);
}

TEST(Parallel, BesideRunsOnAThreadOfItsOwnOrFirstOnOneThread) {
    const std::thread::id caller = std::this_thread::get_id();
    for (const int threads : {1, 4}) {
        const CThreadCount chosen(threads);
        std::vector<std::string> order;
        std::mutex mutex;
        std::thread::id besideThread;
        std::atomic<bool> besideDone = false;
        runBeside(
            [&] {
                besideThread = std::this_thread::get_id();
                const std::lock_guard lock(mutex);
                order.push_back("beside");
                besideDone = true;
            },
            [&] {
                const std::lock_guard lock(mutex);
                order.push_back("body");
            });
        EXPECT_TRUE(besideDone);
        if (threads == 1) {
            EXPECT_EQ(order, (std::vector<std::string>{"beside", "body"}));
            EXPECT_EQ(besideThread, caller);
        } else {
            EXPECT_EQ(order.size(), 2U);
            EXPECT_NE(besideThread, caller);
        }
    }
}

TEST(Parallel, BesideWaitsForBothBeforeAnExceptionReachesTheCaller) {
    const CThreadCount chosen(4);
    std::atomic<bool> besideDone = false;
    const auto slowBeside = [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        besideDone = true;
    };
    EXPECT_THROW(runBeside(slowBeside, [] { throw std::runtime_error("body"); }), std::runtime_error);
    EXPECT_TRUE(besideDone);
    try {
        runBeside([] { throw std::logic_error("beside"); }, [] { throw std::runtime_error("body"); });
        ADD_FAILURE() << "nothing thrown";
    } catch (const std::logic_error&) {
    }
}

} // namespace
} // namespace pictarelle
