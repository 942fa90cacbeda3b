// Time that passes only when the test says so, for Qt's timers and the program's own clocks alike.
#pragma once

#include <chrono>

namespace pictarelle {

// While it lives, every clock of this thread starts from the same moment on every run.
class CStillClock {
public:
    CStillClock();
    ~CStillClock();
    CStillClock(const CStillClock&) = delete;
    CStillClock& operator=(const CStillClock&) = delete;

    void advance(std::chrono::milliseconds time) { m_elapsed += time; }
    std::chrono::milliseconds elapsed() const { return m_elapsed; }

private:
    std::chrono::milliseconds m_elapsed{};
};

} // namespace pictarelle
