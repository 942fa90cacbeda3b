// Makes this process fail to take more than a little more memory for the length of a scope, as a machine whose memory
// has run out would. It shows that a reader never asks for what a file claims.
#pragma once

#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>

namespace pictarelle {

class CAddressSpaceLimit {
public:
    // The sanitizers reserve their shadow memory at the start, so within the limit they still find room for the little
    // that the scope allocates.
    explicit CAddressSpaceLimit(uint64_t moreBytes) {
        getrlimit(RLIMIT_AS, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = std::min<uint64_t>(mappedBytes() + moreBytes, m_old.rlim_max);
        setrlimit(RLIMIT_AS, &limit);
    }
    ~CAddressSpaceLimit() { setrlimit(RLIMIT_AS, &m_old); }
    CAddressSpaceLimit(const CAddressSpaceLimit&) = delete;
    CAddressSpaceLimit& operator=(const CAddressSpaceLimit&) = delete;

private:
    static uint64_t mappedBytes() {
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);)
            if (line.starts_with("VmSize:")) return std::stoull(line.substr(line.find_first_of("0123456789"))) * 1024;
        return 0;
    }

    rlimit m_old{};
};

} // namespace pictarelle
