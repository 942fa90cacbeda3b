// The latest steps of a random run, which are printed when the process crashes or a step does not end.
#pragma once

#include <QString>

#include <deque>
#include <string>

namespace pictarelle {

// One lives at a time. With PICTARELLE_MONKEY_TRACE set, every step is printed as it is noted.
class CTrail {
public:
    explicit CTrail(const QString& heading);
    ~CTrail();
    CTrail(const CTrail&) = delete;
    CTrail& operator=(const CTrail&) = delete;

    // Also gives the step a fresh allowance of processor time, which the load of the machine does not use up, and
    // which grows with the threads that share work.
    void note(const QString& step);
    // Safe in a signal handler.
    void print() const;

private:
    std::string m_heading;
    std::deque<std::string> m_steps;
    bool m_printsAll;
};

} // namespace pictarelle
