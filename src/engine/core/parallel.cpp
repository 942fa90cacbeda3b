#include "engine/core/parallel.h"

#include "engine/core/fixed.h"
#include "engine/core/memory.h"

#include <oneapi/tbb/global_control.h>
#include <oneapi/tbb/info.h>
#include <oneapi/tbb/parallel_for.h>
#include <oneapi/tbb/task_arena.h>
#include <pthread.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <latch>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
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
#ifdef PICTARELLE_SHARE_ALL
// Builds for the sanitizers share whatever can be shared, a row or an index to a piece, so that the small pictures
// and files that they are given take the same shared paths as large ones.
constexpr int64_t kParallelWork = 1;
#else
// About how many units of work (pixels, bytes) a piece must do to be worth handing to another thread.
constexpr int64_t kParallelWork = int64_t{1} << 16;
#endif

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
thread_local bool workingAlone = false;

int threadCount() {
    if (workingAlone) return 1;
    const int chosen = chosenCount.load(std::memory_order_relaxed);
    return chosen > 0 ? chosen : workerCount();
}

#ifdef PICTARELLE_TSAN
// The task library hands tasks between threads in compiled code that the thread sanitizer does not see, and so it
// reports its own inlined scheduling as races. Under the sanitizer the same pieces go to plain threads, which it
// does see, so what it checks is the pieces' own work. Thread t takes pieces t, t + n, t + 2n, ...: pieces taken from
// one counter would each be ordered after every piece finished before it, which hides races between pieces far apart.
// The threads start behind a latch, so that none has run a piece before the others exist, and the pieces of a
// thread that cannot start are left to the calling one.
void runOnThreads(int threads, int64_t pieces, const std::function<void(int64_t)>& runPiece) {
    const int64_t stride = std::min<int64_t>(threads, pieces);
    const auto takeEvery = [&](int64_t first) {
        for (int64_t piece = first; piece < pieces; piece += stride) runPiece(piece);
    };
    std::latch start(1);
    std::vector<std::thread> helpers;
    try {
        helpers.reserve(static_cast<size_t>(stride - 1));
        for (int64_t first = 1; first < stride; ++first)
            helpers.emplace_back([&, first] {
                start.wait();
                takeEvery(first);
            });
    } catch (...) {
    }
    start.count_down();
    takeEvery(0);
    for (int64_t first = std::ssize(helpers) + 1; first < stride; ++first) takeEvery(first);
    for (std::thread& helper : helpers) helper.join();
}
#else
tbb::task_arena& sharedArena() {
    static tbb::task_arena arena(workerCount());
    return arena;
}

// The task library cuts an arena to the number of cores, with a warning of its own, unless it is told that more may
// run: the count is the user's to choose.
void allowEveryCount() {
    static const tbb::global_control allowed(tbb::global_control::max_allowed_parallelism, kMostThreads);
}

// Whether `count` threads with the task library's stacks can be running at once just now. They end at once.
bool threadsCanStart(int count) {
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return false;
    const auto waitForRelease = [](void* latch) -> void* {
        static_cast<std::latch*>(latch)->wait();
        return nullptr;
    };
    std::latch release(1);
    std::array<pthread_t, kMostThreads> threads;
    int started = 0;
    if (pthread_attr_setstacksize(&attributes,
                                  tbb::global_control::active_value(tbb::global_control::thread_stack_size)) == 0)
        while (started < count && pthread_create(&threads[started], &attributes, waitForRelease, &release) == 0)
            ++started;
    release.count_down();
    for (int thread = 0; thread < started; ++thread) pthread_join(threads[thread], nullptr);
    pthread_attr_destroy(&attributes);
    return started == count;
}

// Gives `arena` one piece for each of its threads, each waiting for the others for a while, so that the task library
// starts its workers now.
void startWorkers(tbb::task_arena& arena, int threads) {
    constexpr auto kLongestWait = std::chrono::seconds(1);
    const auto until = std::chrono::steady_clock::now() + kLongestWait;
    std::atomic<int> arrived{0};
    arena.execute([&] {
        tbb::parallel_for(
            0, threads,
            [&](int) {
                ++arrived;
                while (arrived < threads && std::chrono::steady_clock::now() < until) std::this_thread::yield();
            },
            tbb::simple_partitioner());
    });
}

// The task library starts its workers only when work first calls for them, each new worker starting more, and a
// worker that cannot start another thread ends the program. So the workers are started before any work is handed to
// them, and only once as many threads have been seen to start; they stay until the program ends. How many threads can
// share work without starting any: the workers and the calling thread.
std::atomic<int> startedThreads{1};
std::mutex startingWorkers;

bool haveThreads(tbb::task_arena& arena, int threads) {
    if (threads <= startedThreads.load(std::memory_order_acquire)) return true;
    const std::lock_guard lock(startingWorkers);
    if (threads <= startedThreads.load(std::memory_order_relaxed)) return true;
    if (!threadsCanStart(threads - 1)) return false;
    // The workers live as long as an arena does; this one lasts until the program ends.
    sharedArena().initialize();
    startWorkers(arena, threads);
    startedThreads.store(threads, std::memory_order_release);
    return true;
}

// Pieces that the task library cannot run, because its threads or its own memory cannot be had, run on the calling
// thread: they do not depend on which thread runs them.
void runOnThreads(int threads, int64_t pieces, const std::function<void(int64_t)>& runPiece) {
    allowEveryCount();
    std::optional<tbb::task_arena> own;
    tbb::task_arena& arena = threads == workerCount() ? sharedArena() : own.emplace(threads);
    std::vector<char> done(static_cast<size_t>(pieces));
    try {
        if (haveThreads(arena, threads))
            return arena.execute([&] {
                tbb::parallel_for(
                    int64_t{0}, pieces,
                    [&](int64_t piece) {
                        runPiece(piece);
                        done[static_cast<size_t>(piece)] = true;
                    },
                    tbb::simple_partitioner());
            });
    } catch (...) {
    }
    for (int64_t piece = 0; piece < pieces; ++piece)
        if (!done[static_cast<size_t>(piece)]) runPiece(piece);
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

int64_t grainFor(int64_t perIndex) {
    return std::max<int64_t>(1, kParallelWork / std::max<int64_t>(1, perIndex));
}

CWorkAlone::CWorkAlone() : m_outer(std::exchange(workingAlone, true)) {}

CWorkAlone::~CWorkAlone() {
    workingAlone = m_outer;
}

CThreadCount::CThreadCount(int count) : m_outer(chosenCount.exchange(std::clamp(count, 1, kMostThreads))) {}

CThreadCount::~CThreadCount() {
    chosenCount.store(m_outer);
}

void runBeside(const std::function<void()>& beside, const std::function<void()>& body) {
    std::exception_ptr besideFailure;
    std::optional<std::thread> helper;
    try {
        if (threadCount() > 1)
            helper.emplace([&] {
                try {
                    beside();
                } catch (...) {
                    besideFailure = std::current_exception();
                }
            });
    } catch (...) {
        // A thread that cannot start leaves its work to this one.
    }
    if (!helper) {
        beside();
        body();
        return;
    }
    std::exception_ptr bodyFailure;
    try {
        body();
    } catch (...) {
        bodyFailure = std::current_exception();
    }
    helper->join();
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
    std::exception_ptr failure;
    std::atomic<bool> failed{false};
    runOnThreads(threads, pieces, [&](int64_t piece) {
        // Once one piece has failed, the rest are not worth doing.
        if (failed.load(std::memory_order_relaxed)) return;
        try {
            std::optional<CAllocationGate> gate;
            if (outerGate)
                gate.emplace([&](size_t bytes) {
                    const std::lock_guard lock(mutex);
                    return (*outerGate)(bytes);
                });
            const COutOfMemorySink sink([&](std::string_view text) {
                const std::lock_guard lock(mutex);
                warnings.push_back({piece, std::string(text)});
            });
            const int64_t begin = piece * grain;
            body(begin, std::min(count, begin + grain));
        } catch (...) {
            const std::lock_guard lock(mutex);
            if (!failure) failure = std::current_exception();
            failed.store(true, std::memory_order_relaxed);
        }
    });

    // The shortages the pieces met are told even when one of them failed: the caller may not meet them again.
    std::stable_sort(warnings.begin(), warnings.end(), [](const auto& a, const auto& b) { return a.piece < b.piece; });
    std::vector<std::string_view> told;
    for (const SPieceWarning& warning : warnings) {
        if (std::find(told.begin(), told.end(), warning.text) != told.end()) continue;
        told.push_back(warning.text);
        warnOutOfMemory(warning.text);
    }
    if (failure) std::rethrow_exception(failure);
}

void forEachBand(const SEdges& area, const SBanding& banding, const std::function<void(const SEdges&)>& body) {
    if (area.isEmpty()) return;
    const int alignment = std::max(banding.alignment, 1);
    // Counted in units of `alignment` rows from the one that holds the area's top.
    const int64_t firstUnit = floorDiv(int64_t{area.top}, alignment);
    const int64_t units = floorDiv(int64_t{area.bottom} - 1, alignment) + 1 - firstUnit;
    const int64_t rows = std::max(grainFor(banding.rowCost), int64_t{banding.fewestRows});
    parallelFor(units, (rows + alignment - 1) / alignment, [&](int64_t begin, int64_t end) {
        SEdges band = area;
        band.top = static_cast<int>(std::max<int64_t>(area.top, (firstUnit + begin) * alignment));
        band.bottom = static_cast<int>(std::min<int64_t>(area.bottom, (firstUnit + end) * alignment));
        body(band);
    });
}

} // namespace pictarelle
