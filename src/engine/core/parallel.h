// How the engine shares work between cores: bands of rows for whatever is row-shaped, and beneath them a parallel-for
// over independent pieces, inside the call that needs it, with the caller waiting until every piece is done. Pieces
// must not depend on one another's output, so the result is the same for any number of threads, and the same as with
// none.
#pragma once

#include "engine/core/geometry.h"

#include <cstdint>
#include <functional>

namespace pictarelle {

// How many threads share work: PICTARELLE_THREADS when it is a positive number, otherwise the number of cores.
// At 1 nothing runs anywhere but on the calling thread. Read once.
int workerCount();

// Calls body(begin, end) over consecutive ranges of `grain` indices that together cover [0, count), the last one
// perhaps shorter, from several threads at once. On several threads the ranges are the same whatever their number;
// one thread, or a count of no more than one grain, makes a single call over the whole range on the calling thread: a
// different partition, which gives the same result because no piece depends on another. The bodies see the caller's
// allocation gate, and their warnings of a lack of memory reach the caller's sink after all are done, each distinct
// text once, in the order of the pieces. Pieces whose threads cannot start run on the calling thread. An exception
// thrown by a body is thrown again here, once the rest have stopped and the warnings are told; nothing else is thrown
// but a shortage.
void parallelFor(int64_t count, int64_t grain, const std::function<void(int64_t begin, int64_t end)>& body);

// Runs `beside` on a thread of its own while `body` runs on the calling thread, which may share its own work with
// parallelFor, and returns when both are done: for work of another kind that overlaps, such as writing one part of a
// file while the next is put together. With one thread, or when no thread can start, `beside` runs first and then
// `body`. `beside` sees neither the caller's allocation gate nor its sink, so it is for work that allocates nothing of
// a picture's. An exception from either is thrown again here, once both have ended; the one from `beside` if both
// threw.
void runBeside(const std::function<void()>& beside, const std::function<void()>& body);

// The grain that gives pieces doing enough work to outweigh handing them to another thread, when each index costs
// `perIndex` units of work (pixels, bytes). At least 1. What is worth sharing is decided here alone.
int64_t grainFor(int64_t perIndex);

// How the rows of an area are cut into bands.
struct SBanding {
    // Bands end on multiples of this, counted from row 0, but where the area ends: whole rows of blocks where blocks
    // are written.
    int alignment = 1;
    // The units of work (pixels, bytes) of one row.
    int64_t rowCost = 1;
    // A band is at least this high, but where the area begins or ends: work that neighbouring rows share is then
    // seldom done twice. The largest int makes a single band.
    int fewestRows = 1;
};

// Calls body(band) for bands of rows that together cover `area`, each the area cut to its rows, from several threads
// at once: the way every row-shaped loop is shared. The bands are cut as parallelFor cuts its ranges, so one thread,
// or an area of no more than one band, makes a single call with the whole area.
void forEachBand(const SEdges& area, const SBanding& banding, const std::function<void(const SEdges& band)>& body);

// The same for a body that needs scratch space: each band gets its own, made by makeScratch(band) on the thread that
// works the band, as body(band, scratch), so that no two bands share it.
template <class MakeScratch, class Body>
void forEachBand(const SEdges& area, const SBanding& banding, MakeScratch&& makeScratch, Body&& body) {
    forEachBand(area, banding, [&](const SEdges& band) {
        auto scratch = makeScratch(band);
        body(band, scratch);
    });
}

// While it lives, parallelFor shares work among `count` threads, whatever PICTARELLE_THREADS says; 1 makes every call
// a single one on the calling thread. For tests that compare thread counts; not to be nested across threads.
class CThreadCount {
public:
    explicit CThreadCount(int count);
    ~CThreadCount();
    CThreadCount(const CThreadCount&) = delete;
    CThreadCount& operator=(const CThreadCount&) = delete;

private:
    int m_outer;
};

// While it lives, whatever the constructing thread shares runs on that thread alone, as with one thread, and nothing
// it calls waits for another thread's pieces: for a thread that has to answer work running elsewhere, which may hold
// every thread of the pool while it waits for that answer.
class CWorkAlone {
public:
    CWorkAlone();
    ~CWorkAlone();
    CWorkAlone(const CWorkAlone&) = delete;
    CWorkAlone& operator=(const CWorkAlone&) = delete;

private:
    bool m_outer;
};

} // namespace pictarelle
