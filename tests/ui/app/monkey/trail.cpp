#include "ui/app/monkey/trail.h"

#include "engine/core/parallel.h"

#include <sys/time.h>
#include <unistd.h>

#include <csignal>

namespace pictarelle {
namespace {

constexpr size_t kKeptSteps = 60;
// Of each thread that shares work: the timer counts them all, so a step shared by eight spends it eight times as fast.
// Resampling four layers to 1280 million pixels in all takes a minute and a half of one core under the sanitizers.
constexpr time_t kSecondsForAStep = 150;

#ifdef __SANITIZE_ADDRESS__
// The sanitizers catch the others, and abort when they have made their report.
constexpr int kFatalSignals[] = {SIGPROF, SIGABRT};
#else
constexpr int kFatalSignals[] = {SIGPROF, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};
#endif

const CTrail* livingTrail = nullptr;

void printText(std::string_view text) {
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, text.data(), text.size());
}

void allowSeconds(time_t seconds) {
    const itimerval allowance{.it_value = {seconds, 0}};
    setitimer(ITIMER_PROF, &allowance, nullptr);
}

void printAndDie(int signal) {
    livingTrail->print();
    if (signal == SIGPROF) printText("The last step does not end.\n");
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace

CTrail::CTrail(const QString& heading)
    : m_heading(heading.toStdString() + '\n'), m_printsAll(qEnvironmentVariableIsSet("PICTARELLE_MONKEY_TRACE")) {
    livingTrail = this;
    for (const int signal : kFatalSignals) std::signal(signal, printAndDie);
}

CTrail::~CTrail() {
    allowSeconds(0);
    for (const int signal : kFatalSignals) std::signal(signal, SIG_DFL);
    livingTrail = nullptr;
}

void CTrail::note(const QString& step) {
    allowSeconds(kSecondsForAStep * workerCount());
    if (m_steps.size() == kKeptSteps) m_steps.pop_front();
    m_steps.push_back(step.toStdString() + '\n');
    if (m_printsAll) printText(m_steps.back());
}

void CTrail::print() const {
    printText(m_heading);
    for (const std::string& step : m_steps) printText(step);
}

} // namespace pictarelle
