#include "engine/core/memory.h"
#include "engine/core/parallel.h"
#include "support/allocation_failure.h"

#include <gmock/gmock.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <mutex>
#include <new>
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

// Counts as many threads as the count asks for, beyond the cores as well, and the task library says nothing of it.
TEST(Parallel, AsManyThreadsAsAskedShareTheWork) {
    const int beyondTheCores = std::max(40, static_cast<int>(std::thread::hardware_concurrency()) + 1);
    for (const int count : {4, beyondTheCores}) {
        const CThreadCount chosen(count);
        std::mutex mutex;
        std::set<std::thread::id> threads;
        std::atomic<int> waiting{0};
        testing::internal::CaptureStderr();
        parallelFor(count, 1, [&](int64_t, int64_t) {
            // Each piece waits for the others, so that no thread can take two while another is free.
            ++waiting;
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (waiting < count && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            const std::lock_guard lock(mutex);
            threads.insert(std::this_thread::get_id());
        });
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(std::ssize(threads), count);
    }
}

// The interface thread answers work that runs aside while every thread of the pool waits for that answer: what it
// shares meanwhile it does alone, in one call on itself, and the other thread's pieces are not held up by it.
TEST(Parallel, AThreadThatWorksAloneNeedsNoThreadOfThePool) {
    constexpr int kThreads = 4;
    const CThreadCount chosen(kThreads);
    std::atomic<int> waiting{0};
    std::atomic<bool> answered{false}, unanswered{false};
    std::thread elsewhere([&] {
        parallelFor(kThreads, 1, [&](int64_t, int64_t) {
            ++waiting;
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!answered && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (!answered) unanswered = true;
        });
    });
    while (waiting < kThreads) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    {
        const CWorkAlone alone;
        TRanges calls;
        std::set<std::thread::id> threads;
        parallelFor(8, 1, [&](int64_t begin, int64_t end) {
            calls.emplace_back(begin, end);
            threads.insert(std::this_thread::get_id());
        });
        EXPECT_EQ(calls, (TRanges{{0, 8}}));
        EXPECT_EQ(threads, std::set{std::this_thread::get_id()});
    }
    answered = true;
    elsewhere.join();
    EXPECT_FALSE(unanswered);
    EXPECT_EQ(rangesOf(kThreads, 8, 4), (TRanges{{0, 4}, {4, 8}})) << "alone only while it lives";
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

TEST(Parallel, AnExceptionReachesTheCallerAfterTheShortagesOfThePieces) {
    const CThreadCount chosen(4);
    constexpr int kPieces = 8;
    std::vector<std::string> told;
    const COutOfMemorySink sink([&](std::string_view text) { told.emplace_back(text); });
    std::atomic<int> finished{0};
    // Every piece meets a shortage of its own, and the last one to run then fails.
    EXPECT_THROW(parallelFor(kPieces, 1,
                             [&](int64_t begin, int64_t) {
                                 warnOutOfMemory("piece " + std::to_string(begin));
                                 if (++finished == kPieces) throw std::runtime_error("the last piece");
                             }),
                 std::runtime_error);
    EXPECT_THAT(told, testing::ElementsAre("piece 0", "piece 1", "piece 2", "piece 3", "piece 4", "piece 5", "piece 6",
                                           "piece 7"));
}

// A child whose address space is almost all taken, leaving `roomMiB` of it, runs 64 pieces on 8 threads and work
// beside: whatever threads cannot start, all of it is done, and nothing but a shortage is thrown.
enum eChildEnd { AllDone = 0, SomethingUndone, Shortage, OtherException };

[[noreturn]] void shareWorkInLittleRoom(int64_t roomMiB) {
    constexpr int64_t kPieces = 64;
    constexpr size_t kMiB = size_t{1} << 20;
    std::vector<int64_t> sums(kPieces);
    std::vector<void*> taken;
    taken.reserve(1 << 16);
    int64_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    const rlimit limit{static_cast<rlim_t>(pages * sysconf(_SC_PAGESIZE)) + 256 * kMiB, RLIM_INFINITY};
    if (setrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(OtherException);
    for (void* block; taken.size() < taken.capacity() &&
                      (block = mmap(nullptr, kMiB, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)) != MAP_FAILED;)
        taken.push_back(block);
    for (int64_t freed = 0; freed < roomMiB && !taken.empty(); ++freed) {
        munmap(taken.back(), kMiB);
        taken.pop_back();
    }
    bool besideDone = false;
    bool bodyDone = false;
    try {
        const CThreadCount chosen(8);
        parallelFor(kPieces, 1, [&](int64_t begin, int64_t) {
            for (int64_t term = 0; term <= begin * 1000; ++term) sums[static_cast<size_t>(begin)] += term;
        });
        runBeside([&] { besideDone = true; }, [&] { bodyDone = true; });
    } catch (const std::bad_alloc&) {
        std::_Exit(Shortage);
    } catch (...) {
        std::_Exit(OtherException);
    }
    for (int64_t piece = 0; piece < kPieces; ++piece)
        if (sums[static_cast<size_t>(piece)] != piece * 1000 * (piece * 1000 + 1) / 2) std::_Exit(SomethingUndone);
    std::_Exit(besideDone && bodyDone ? AllDone : SomethingUndone);
}

TEST(Parallel, WorkWhoseThreadsCannotStartIsDoneOnTheCallingThread) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers need more address space than a limit leaves";
#endif
    // A fresh process, whose task library has started no threads yet.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // From room for little but the pieces to room for every thread's stack.
    for (const int64_t roomMiB : {4, 12, 20, 28, 36, 64})
        EXPECT_EXIT(shareWorkInLittleRoom(roomMiB), testing::ExitedWithCode(AllDone), "") << roomMiB << " MiB";
}

// The sanitized run's own check: an unlocked write in the first and the last of 16 pieces is a race that it must see.
TEST(Parallel, TheThreadSanitizerSeesARaceBetweenFarApartPieces) {
#ifndef __SANITIZE_THREAD__
    GTEST_SKIP() << "for the thread sanitizer";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto writeInFirstAndLast = [] {
        const CThreadCount chosen(4);
        int unlocked = 0;
        parallelFor(16, 1, [&](int64_t begin, int64_t) {
            if (begin == 0 || begin == 15) unlocked = static_cast<int>(begin);
        });
        std::exit(unlocked == 0 ? 1 : 0);
    };
    // The sanitizer's own exit status when it has reported.
    constexpr int kReported = 66;
    EXPECT_EXIT(writeInFirstAndLast(), testing::ExitedWithCode(kReported), "ThreadSanitizer: data race");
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

using TBands = std::vector<std::pair<int, int>>;

// The rows of each band, from the top; every band must span the area's columns.
TBands bandsOf(int threads, const SEdges& area, const SBanding& banding) {
    const CThreadCount chosen(threads);
    std::mutex mutex;
    TBands bands;
    forEachBand(area, banding, [&](const SEdges& band) {
        EXPECT_EQ(band.left, area.left);
        EXPECT_EQ(band.right, area.right);
        const std::lock_guard lock(mutex);
        bands.emplace_back(band.top, band.bottom);
    });
    std::ranges::sort(bands);
    return bands;
}

// The sanitized builds share every index, and so every area of two rows or more.
bool sharesEveryRow() {
    return grainFor(1) == 1;
}

TEST(Parallel, TheGrainCoversAPieceOfWork) {
    if (sharesEveryRow()) {
        EXPECT_EQ(grainFor(1000), 1);
        EXPECT_EQ(grainFor(0), 1);
        EXPECT_EQ(bandsOf(4, {0, 7, 1, 9}, {}), (TBands{{7, 8}, {8, 9}}));
        EXPECT_EQ(bandsOf(4, {0, 7, 1, 9}, {.alignment = 32}), (TBands{{7, 9}}));
        return;
    }
    EXPECT_EQ(grainFor(1000), 65);
    EXPECT_EQ(grainFor(100000), 1);
    EXPECT_EQ(grainFor(0), 65536);
}

TEST(Parallel, BandsAreAlignedPiecesOfRowsAndOneThreadMakesOneBand) {
    // A work of 65536 units a band: 2184 units a row give bands of 30 rows, 1024 give 64. Builds that share every
    // row cut only the bands of a row's whole work alike.
    const struct {
        SEdges area;
        SBanding banding;
        TBands bands;
        bool everyBuild = false;
    } cases[] = {
        {{0, 10, 5, 95}, {.rowCost = 2184}, {{10, 40}, {40, 70}, {70, 95}}}, // from the top, the last one short
        {{3, 10, 9, 200}, {.alignment = 32, .rowCost = 1024}, {{10, 64}, {64, 128}, {128, 192}, {192, 200}}},
        {{0, -5, 1, 40}, {.alignment = 32, .rowCost = 65536}, {{-5, 0}, {0, 32}, {32, 40}}, true}, // above row 0
        {{0, 0, 1, 160}, {.alignment = 32, .rowCost = 65536, .fewestRows = 40}, {{0, 64}, {64, 128}, {128, 160}}, true},
        {{0, 30, 1, 70},
         {.alignment = 32, .rowCost = 65536, .fewestRows = std::numeric_limits<int>::max()},
         {{30, 70}},
         true},
        {{0, 0, 4, 3}, {.rowCost = 10}, {{0, 3}}}, // less than a band: the calling thread alone
    };
    for (const auto& banded : cases) {
        if (sharesEveryRow() && !banded.everyBuild) continue;
        const SEdges& area = banded.area;
        EXPECT_EQ(bandsOf(4, area, banded.banding), banded.bands) << area.top << " to " << area.bottom;
        EXPECT_EQ(bandsOf(1, area, banded.banding), (TBands{{area.top, area.bottom}})) << area.top;
    }
    EXPECT_EQ(bandsOf(4, {0, 5, 10, 5}, {}), TBands{});
}

TEST(Parallel, EachBandHasScratchOfItsOwn) {
    const CThreadCount chosen(4);
    std::atomic<int> made{0};
    std::atomic<int> bands{0};
    std::atomic<bool> shared{false};
    const auto makeScratch = [&](const SEdges& band) {
        ++made;
        return std::vector<int>(64, band.top);
    };
    forEachBand({0, 0, 1, 64}, {.rowCost = 65536}, makeScratch, [&](const SEdges& band, std::vector<int>& scratch) {
        ++bands;
        for (int round = 0; round < 100; ++round) {
            std::ranges::fill(scratch, band.top);
            std::this_thread::yield();
            if (std::ranges::any_of(scratch, [&](int value) { return value != band.top; })) shared = true;
        }
    });
    EXPECT_EQ(bands, 64);
    EXPECT_EQ(made, 64);
    EXPECT_FALSE(shared);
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
