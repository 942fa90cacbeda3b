// The signals with which a session or a user ends the program, SIGTERM and SIGHUP, turned into a call on the interface
// thread, where the program can still keep what it must.
#pragma once

#include <QSocketNotifier>

#include <array>
#include <csignal>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pictarelle {

class CEndSignals {
public:
    static constexpr std::array kSignals = {SIGTERM, SIGHUP};

    // While it lives, each of those signals calls `ended` with its number, once the event loop is reached again. A
    // signal that was ignored when the program started, as under nohup, stays ignored, and the same signal a second
    // time ends the program at once, for one whose interface thread does not come back. `removedAtEnd` are files
    // that the program's end removes, in that order; an end by a signal removes them as well, that at once too.
    explicit CEndSignals(std::function<void(int signal)> ended, std::vector<std::string> removedAtEnd = {});
    ~CEndSignals();
    CEndSignals(const CEndSignals&) = delete;
    CEndSignals& operator=(const CEndSignals&) = delete;

private:
    void takeSignal();

    std::function<void(int)> m_ended;
    int m_pipe[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::array<struct sigaction, kSignals.size()> m_before{};
    std::vector<std::string> m_removedAtEnd;
};

// Removes the files that the end removes and ends the process as the signal does by default, so that whoever started
// it learns why it ended. Safe in a signal handler.
[[noreturn]] void endBySignal(int signal);

} // namespace pictarelle
