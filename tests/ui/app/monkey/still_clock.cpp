#include "ui/app/monkey/still_clock.h"

#include <dlfcn.h>

#include <ctime>

namespace pictarelle {
namespace {

thread_local const CStillClock* stillClock = nullptr;

} // namespace

CStillClock::CStillClock() {
    stillClock = this;
}

CStillClock::~CStillClock() {
    stillClock = nullptr;
}

} // namespace pictarelle

// Takes the place of the C library's function, also for Qt and the standard library.
extern "C" int clock_gettime(clockid_t clock, timespec* time) noexcept {
    using pictarelle::stillClock;
    if (!stillClock) {
        static const auto real = reinterpret_cast<decltype(&clock_gettime)>(dlsym(RTLD_NEXT, "clock_gettime"));
        return real(clock, time);
    }
    // Later than any real moment, so that a wait for another thread is not over before it begins.
    constexpr time_t kStart = 4'000'000'000;
    const int64_t milliseconds = stillClock->elapsed().count();
    *time = {kStart + milliseconds / 1000, milliseconds % 1000 * 1'000'000};
    return 0;
}
