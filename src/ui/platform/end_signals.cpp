#include "ui/platform/end_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

namespace pictarelle {
namespace {

// The write end of the pipe: all that the handler touches.
std::atomic<int> g_signalPipe = -1;
static_assert(std::atomic<int>::is_always_lock_free);

void onEndSignal(int signal) {
    const int error = errno;
    const auto number = static_cast<unsigned char>(signal);
    // A full pipe already holds a signal for the interface thread, which is as good.
    [[maybe_unused]] const ssize_t written = write(g_signalPipe.load(), &number, 1);
    errno = error;
}

} // namespace

CEndSignals::CEndSignals(std::function<void(int signal)> ended) : m_ended(std::move(ended)) {
    // Without the pipe the signals keep their default, and end the program at once.
    if (pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    g_signalPipe = m_pipe[1];
    m_notifier = std::make_unique<QSocketNotifier>(m_pipe[0], QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(), [this] { takeSignal(); });

    struct sigaction action {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (size_t index = 0; index < kSignals.size(); ++index) {
        sigaction(kSignals[index], nullptr, &m_before[index]);
        if (m_before[index].sa_handler != SIG_IGN) sigaction(kSignals[index], &action, nullptr);
    }
}

CEndSignals::~CEndSignals() {
    if (!m_notifier) return;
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
