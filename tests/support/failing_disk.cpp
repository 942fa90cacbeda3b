#include "support/failing_disk.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace pictarelle {
namespace {

constexpr uid_t kNobody = 65534;

void killProcess(int) {
    std::raise(SIGKILL);
}

} // namespace

CFileSizeLimit::CFileSizeLimit(rlim_t bytes, eBeyond beyond)
    : m_handler(std::signal(SIGXFSZ, beyond == eBeyond::WriteFails ? SIG_IGN : killProcess)) {
    getrlimit(RLIMIT_FSIZE, &m_limit);
    const rlimit lowered{bytes, m_limit.rlim_max};
    setrlimit(RLIMIT_FSIZE, &lowered);
}

CFileSizeLimit::~CFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &m_limit);
    std::signal(SIGXFSZ, m_handler);
}

CReadOnlyFolder::CReadOnlyFolder(std::string path) : m_path(std::move(path)) {
    for (const auto& entry : std::filesystem::directory_iterator(m_path)) chmod(entry.path().c_str(), 0666);
    chmod(m_path.c_str(), 0555);
    if (getuid() != 0) return;
    EXPECT_EQ(seteuid(kNobody), 0);
}

CReadOnlyFolder::~CReadOnlyFolder() {
    EXPECT_EQ(seteuid(getuid()), 0);
    chmod(m_path.c_str(), 0700);
}

} // namespace pictarelle
