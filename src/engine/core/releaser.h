// Things of many megabytes that nobody refers to any more are destroyed on a thread of their own, so that whoever lets
// them go, the interface thread above all, goes on at once: giving back a large picture's memory takes a good part of
// a second. Whatever needs that memory, and the program's end, wait for them first.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace pictarelle {

// Its thread runs while there is something to destroy, and is gone once a wait has returned, so that a fork then
// leaves no thread behind. What is released must not touch anything of the thread that released it: its destructor
// runs beside that thread.
class CReleaser {
public:
    CReleaser() = default;
    // Waits until all it was given has been destroyed.
    ~CReleaser();
    CReleaser(const CReleaser&) = delete;
    CReleaser& operator=(const CReleaser&) = delete;

    template <class T> void release(std::unique_ptr<T> owned) {
        if (owned) take(std::make_unique<THeld<T>>(std::move(owned)));
    }
    // Returns once everything released before the call has been destroyed, its memory returned and the thread ended.
    // Answers whether there was anything to wait for; on the releaser's own thread it waits for nothing.
    bool waitForReleases();

private:
    struct IHeld {
        virtual ~IHeld() = default;
    };
    template <class T> struct THeld : IHeld {
        explicit THeld(std::unique_ptr<T> given) : owned(std::move(given)) {}
        std::unique_ptr<T> owned;
    };

    void take(std::unique_ptr<IHeld> held);
    void run();
    // With the lock held, once the thread has ended or is about to.
    void joinEnded();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::unique_ptr<IHeld>> m_queue;
    int64_t m_given = 0; // Counts every release, and m_done those destroyed.
    int64_t m_done = 0;
    // For a wait that has nothing to wait for, as every gated allocation asks: given and not yet done, and whether a
    // thread is left to join.
    std::atomic<int64_t> m_pending = 0;
    std::atomic<bool> m_hasThread = false;
    bool m_running = false;
    std::thread m_thread;
};

// The program's one releaser, which the allocations wait for when memory runs short.
CReleaser& releaser();

template <class T> void releaseAside(std::unique_ptr<T> owned) {
    releaser().release(std::move(owned));
}

inline bool waitForReleases() {
    return releaser().waitForReleases();
}

} // namespace pictarelle
