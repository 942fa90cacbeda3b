// What the process holds in memory, as the system sees it.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>

namespace pictarelle {

inline int64_t residentBytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:")) return std::stoll(line.substr(6)) * 1024;
    return 0;
}

} // namespace pictarelle
