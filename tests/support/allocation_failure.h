// Makes the allocations of rasters, blocks and buffers fail for the length of a scope.
#pragma once

#include "engine/core/memory.h"

#include <limits>

namespace pictarelle {

class CAllocationFailure {
public:
    static constexpr int kForever = std::numeric_limits<int>::max();

    // Lets `allowed` allocations succeed, fails the next `failing`, and lets the rest succeed again.
    explicit CAllocationFailure(int allowed = 0, int failing = kForever) : m_allowed(allowed), m_failing(failing) {}

    int failures() const { return m_failures; }
    // How often the user would have seen the out-of-memory warning.
    int warnings() const { return m_warnings; }

private:
    bool allow() {
        if (m_allowed-- > 0 || m_failures >= m_failing) return true;
        ++m_failures;
        return false;
    }

    int m_allowed;
    int m_failing;
    int m_failures = 0;
    int m_warnings = 0;
    CAllocationGate m_gate{[this](size_t) { return allow(); }};
    COutOfMemorySink m_sink{[this](std::string_view) { ++m_warnings; }};
};

} // namespace pictarelle
