#include "engine/core/releaser.h"

#include "engine/core/memory.h"

#include <system_error>

namespace pictarelle {

CReleaser::~CReleaser() {
    waitForReleases();
}

void CReleaser::take(std::unique_ptr<IHeld> held) {
    {
        std::unique_lock lock(m_mutex);
        if (!m_running) {
            joinEnded();
            try {
                m_thread = std::thread(&CReleaser::run, this);
                m_running = m_hasThread = true;
            } catch (const std::system_error&) {
                // Then the caller waits as it would without a releaser.
                lock.unlock();
                const CReturnAsFreed returning;
                held.reset();
                return;
            }
        }
        m_queue.push_back(std::move(held));
        ++m_given;
        ++m_pending;
    }
    m_changed.notify_all();
}

bool CReleaser::waitForReleases() {
    if (m_pending == 0 && !m_hasThread) return false;
    std::unique_lock lock(m_mutex);
    if (std::this_thread::get_id() == m_thread.get_id()) return false;
    const int64_t given = m_given;
    const bool waits = m_done < given;
    m_changed.wait(lock, [&] { return m_done >= given && !m_running; });
    joinEnded();
    return waits;
}

void CReleaser::joinEnded() {
    if (m_thread.joinable()) m_thread.join();
    m_hasThread = false;
}

// One pass gives back the memory of all that came while it ran, before any of it counts as done; the thread ends when
// nothing more has come.
void CReleaser::run() {
    std::unique_lock lock(m_mutex);
    while (!m_queue.empty()) {
        int64_t destroyed = 0;
        {
            const CReturnAsFreed returning;
            while (!m_queue.empty()) {
                std::unique_ptr<IHeld> held = std::move(m_queue.front());
                m_queue.pop_front();
                lock.unlock();
                held.reset();
                ++destroyed;
                lock.lock();
            }
            lock.unlock();
        }
        lock.lock();
        m_done += destroyed;
        m_pending -= destroyed;
    }
    m_running = false;
    m_changed.notify_all();
}

CReleaser& releaser() {
    static CReleaser programs;
    return programs;
}

} // namespace pictarelle
