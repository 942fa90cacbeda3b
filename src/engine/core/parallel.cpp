#include "engine/core/parallel.h"

#include "engine/core/memory.h"

#include <oneapi/tbb/info.h>
#include <oneapi/tbb/parallel_for.h>
#include <oneapi/tbb/task_arena.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#if defined(__SANITIZE_THREAD__)
#define PICTARELLE_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define PICTARELLE_TSAN 1
#endif
#endif

namespace pictarelle {
namespace {

constexpr int kMostThreads = 256;

int threadsFromEnvironment() {
    if (const char* text = std::getenv("PICTARELLE_THREADS")) {
        int count = 0;
        const char* end = text + std::strlen(text);
        const auto [last, error] = std::from_chars(text, end, count);
        if (error == std::errc() && last == end && count > 0) return std::min(count, kMostThreads);
    }
    return std::clamp(tbb::info::default_concurrency(), 1, kMostThreads);
}

std::atomic<int> chosenCount{0};

int threadCount() {
    const int chosen = chosenCount.load(std::memory_order_relaxed);
    return chosen > 0 ? chosen : workerCount();
}

#ifdef PICTARELLE_TSAN
// The task library hands tasks between threads in compiled code that the thread sanitizer does not see, and so it
// reports its own inlined scheduling as races. Under the sanitizer the same pieces go to plain threads, which it
// does see, so what it checks is the pieces' own work.
void runOnThreads(int threads, int64_t pieces, const std::function<void(int64_t)>& runPiece) {
    std::atomic<int64_t> next{0};
    std::mutex mutex;
    std::exception_ptr failure;
    const auto takePieces = [&] {
        try {
            for (int64_t piece; (piece = next++) < pieces;) runPiece(piece);
        } catch (...) {
            next = pieces;
            const std::lock_guard lock(mutex);
            if (!failure) failure = std::current_exception();
        }
    };
    std::vector<std::thread> helpers;
    for (int helper = 1; helper < std::min<int64_t>(threads, pieces); ++helper) helpers.emplace_back(takePieces);
    takePieces();
    for (std::thread& helper : helpers) helper.join();
    if (failure) std::rethrow_exception(failure);
}
#else
tbb::task_arena& sharedArena() {
    static tbb::task_arena arena(workerCount());
    return arena;
}

void runOnThreads(int threads, int64_t pieces, const std::function<void(int64_t)>& runPiece) {
    const auto runAll = [&] { tbb::parallel_for(int64_t{0}, pieces, runPiece, tbb::simple_partitioner()); };
    if (threads == workerCount()) {
        sharedArena().execute(runAll);
    } else {
        tbb::task_arena own(threads);
        own.execute(runAll);
    }
}
#endif

// A shortage that a piece ran into, told to the caller's sink once all pieces are done.
struct SPieceWarning {
    int64_t piece;
    std::string text;
};

} // namespace

int workerCount() {
    static const int count = threadsFromEnvironment();
    return count;
}

int64_t grainFor(int64_t perIndex, int64_t work) {
    return std::max<int64_t>(1, work / std::max<int64_t>(1, perIndex));
}

CThreadCount::CThreadCount(int count) : m_outer(chosenCount.exchange(std::clamp(count, 1, kMostThreads))) {}

CThreadCount::~CThreadCount() {
    chosenCount.store(m_outer);
}

void runBeside(const std::function<void()>& beside, const std::function<void()>& body) {
    if (threadCount() == 1) {
        beside();
        body();
        return;
    }
    std::exception_ptr besideFailure;
    std::thread helper([&] {
        try {
            beside();
        } catch (...) {
            besideFailure = std::current_exception();
        }
    });
    std::exception_ptr bodyFailure;
    try {
        body();
    } catch (...) {
        bodyFailure = std::current_exception();
    }
    helper.join();
    if (besideFailure) std::rethrow_exception(besideFailure);
    if (bodyFailure) std::rethrow_exception(bodyFailure);
}

void parallelFor(int64_t count, int64_t grain, const std::function<void(int64_t, int64_t)>& body) {
    if (count <= 0) return;
    grain = std::max<int64_t>(grain, 1);
    const int threads = threadCount();
    if (count <= grain || threads == 1) {
        body(0, count);
        return;
    }

    const int64_t pieces = (count + grain - 1) / grain;
    const auto* outerGate = currentAllocationGate();
    std::mutex mutex;
    std::vector<SPieceWarning> warnings;
    runOnThreads(threads, pieces, [&](int64_t piece) {
        const CAllocationGate gate([&](size_t bytes) {
            if (!outerGate) return true;
            const std::lock_guard lock(mutex);
            return (*outerGate)(bytes);
        });
        const COutOfMemorySink sink([&](std::string_view text) {
            const std::lock_guard lock(mutex);
            warnings.push_back({piece, std::string(text)});
        });
        const int64_t begin = piece * grain;
        body(begin, std::min(count, begin + grain));
    });

    std::stable_sort(warnings.begin(), warnings.end(), [](const auto& a, const auto& b) { return a.piece < b.piece; });
    std::vector<std::string_view> told;
    for (const SPieceWarning& warning : warnings) {
        if (std::find(told.begin(), told.end(), warning.text) != told.end()) continue;
        told.push_back(warning.text);
        warnOutOfMemory(warning.text);
    }
}

} // namespace pictarelle
