// Makes this process fail to take more than a little more memory for the length of a scope, as a machine whose memory
// has run out would. It shows that a reader never asks for what a file claims.
#pragma once

#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>

namespace pictarelle {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kSanitizersMapMemory = true;
#else
inline constexpr bool kSanitizersMapMemory = false;
#endif

class CAddressSpaceLimit {
public:
    // The sanitizers map memory of their own as they go, and end the program when they cannot, so under them there is
    // no limit.
    explicit CAddressSpaceLimit(uint64_t moreBytes) {
        getrlimit(RLIMIT_AS, &m_old);
        if (kSanitizersMapMemory) return;
        rlimit limit = m_old;
        limit.rlim_cur = std::min<uint64_t>(mappedBytes() + moreBytes, m_old.rlim_max);
        setrlimit(RLIMIT_AS, &limit);
    }
    ~CAddressSpaceLimit() {
        if (!kSanitizersMapMemory) setrlimit(RLIMIT_AS, &m_old);
    }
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
