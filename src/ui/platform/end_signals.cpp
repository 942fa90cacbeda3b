#include "ui/platform/end_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>

namespace pictarelle {
namespace {

// All that the handler touches: the write end of the pipe, a bit for each signal that came, and the files to remove.
// The files go to whichever end comes first, that on the interface thread or a second signal's: they are removed
// once, and never after a later start has made its own in their place.
std::atomic<int> g_signalPipe = -1;
std::atomic<uint32_t> g_caught = 0;
std::atomic<const std::vector<std::string>*> g_removedAtEnd = nullptr;
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<uint32_t>::is_always_lock_free &&
              std::atomic<const std::vector<std::string>*>::is_always_lock_free);
static_assert(std::ranges::all_of(CEndSignals::kSignals, [](int signal) { return signal < 32; }));

void onEndSignal(int signal) {
    const uint32_t bit = 1U << signal;
    if ((g_caught.fetch_or(bit) & bit) != 0) endBySignal(signal);
    const int error = errno;
    const auto number = static_cast<unsigned char>(signal);
    // A full pipe already holds a signal for the interface thread, which is as good.
    [[maybe_unused]] const ssize_t written = write(g_signalPipe.load(), &number, 1);
    errno = error;
}

} // namespace

CEndSignals::CEndSignals(std::function<void(int signal)> ended, std::vector<std::string> removedAtEnd)
    : m_ended(std::move(ended)), m_removedAtEnd(std::move(removedAtEnd)) {
    // Without the pipe the signals keep their default, and end the program at once.
    if (pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    g_signalPipe = m_pipe[1];
    g_caught = 0;
    g_removedAtEnd = &m_removedAtEnd;
    m_notifier = std::make_unique<QSocketNotifier>(m_pipe[0], QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(), [this] { takeSignal(); });

    struct sigaction action {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t index = 0; index < kSignals.size(); ++index) {
        sigaction(kSignals[index], nullptr, &m_before[index]);
        if (m_before[index].sa_handler != SIG_IGN) sigaction(kSignals[index], &action, nullptr);
    }
}

CEndSignals::~CEndSignals() {
    if (!m_notifier) return;
    g_removedAtEnd = nullptr;
    for (size_t index = 0; index < kSignals.size(); ++index) sigaction(kSignals[index], &m_before[index], nullptr);
    g_signalPipe = -1;
    m_notifier.reset();
    close(m_pipe[0]);
    close(m_pipe[1]);
}

void CEndSignals::takeSignal() {
    unsigned char number = 0;
    if (read(m_pipe[0], &number, 1) == 1) m_ended(number);
}

void endBySignal(int signal) {
    if (const std::vector<std::string>* files = g_removedAtEnd.exchange(nullptr))
        for (const std::string& file : *files) unlink(file.c_str());
    std::signal(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    std::raise(signal);
    // Only where the signal does not end a process by default.
    std::_Exit(EXIT_FAILURE);
}

} // namespace pictarelle
