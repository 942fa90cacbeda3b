// The one way the engine shares work between cores: a parallel-for over independent pieces, inside the call that
// needs it, with the caller waiting until every piece is done. Pieces must not depend on one another's output, so the
// result is the same for any number of threads, and the same as with none.
#pragma once

#include <cstdint>
#include <functional>

namespace pictarelle {

// How many threads share work: PICTARELLE_THREADS when it is a positive number, otherwise the number of cores.
// At 1 nothing runs anywhere but on the calling thread. Read once.
int workerCount();

// Calls body(begin, end) over consecutive ranges of `grain` indices that together cover [0, count), the last one
// perhaps shorter, from several threads at once. The ranges do not depend on the number of threads. A count of no more
// than one grain, or one thread, makes it a single call on the calling thread. The bodies see the caller's allocation
// gate, and their warnings of a lack of memory reach the caller's sink after all are done, each distinct text once, in
// the order of the pieces. Pieces whose threads cannot start run on the calling thread. An exception thrown by a body
// is thrown again here, once the rest have stopped and the warnings are told; nothing else is thrown but a shortage.
void parallelFor(int64_t count, int64_t grain, const std::function<void(int64_t begin, int64_t end)>& body);

// Runs `beside` on a thread of its own while `body` runs on the calling thread, which may share its own work with
// parallelFor, and returns when both are done: for work of another kind that overlaps, such as writing one part of a
// file while the next is put together. With one thread, or when no thread can start, `beside` runs first and then
// `body`. `beside` sees neither the caller's allocation gate nor its sink, so it is for work that allocates nothing of
// a picture's. An exception from either is thrown again here, once both have ended; the one from `beside` if both
// threw.
void runBeside(const std::function<void()>& beside, const std::function<void()>& body);

// About how many units of work (pixels, bytes) a piece must do to be worth handing to another thread.
inline constexpr int64_t kParallelWork = int64_t{1} << 16;

// The grain that gives pieces of about `work` units when each index costs `perIndex` units: rows of a kernel are
// worth sharing only when a piece does enough to outweigh handing it over. At least 1.
int64_t grainFor(int64_t perIndex, int64_t work = kParallelWork);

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

} // namespace pictarelle
