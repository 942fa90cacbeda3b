/*
 * Checks, in a child process for each signal, that its second arrival kills the process by that
 * signal and removes the files.
 */
#include "support/temp_folder.h"
#include "ui/platform/end_signals.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

namespace pictarelle {
namespace {

using testing::IsEmpty;

// Both are ordinary exits, so either fails the test, and the code tells which way it went.
enum eOutcome { RemovedEarly = 1, Lived };

// Here no event loop takes the first signal, as when the interface thread does not come back.
TEST(EndSignals, TheSameSignalASecondTimeEndsAtOnceAndRemovesTheFiles) {
    const CTempFolder folder;
    for (const int signal : CEndSignals::kSignals) {
        SCOPED_TRACE(signal);
        // Must differ from the tested signal, since two different ones do not count as a repeat.
        const int other = signal == SIGTERM ? SIGHUP : SIGTERM;
        const std::vector<std::string> files = {folder.write("socket", {}), folder.write("socket.lock", {})};
        const auto signalTwice = [&] {
            const CEndSignals caught([](int) {}, files);
            std::raise(signal);
            std::raise(other);
            if (!std::ranges::all_of(files, [](const std::string& file) { return std::filesystem::exists(file); }))
                std::_Exit(RemovedEarly);
            std::raise(signal);
            std::_Exit(Lived);
        };
        EXPECT_EXIT(signalTwice(), testing::KilledBySignal(signal), "");
        EXPECT_THAT(folder.names(), IsEmpty());
    }
}

} // namespace
} // namespace pictarelle
