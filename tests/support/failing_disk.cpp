/*
 * Saves are made to fail here by means of the Linux kernel itself: a file size limit, system call
 * filters and folder permissions. The two classes change the state of the whole process and put it
 * back in their destructors, while the filters stay for good.
 */
#include "support/failing_disk.h"

#include <gtest/gtest.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <span>

namespace pictarelle {
namespace {

constexpr uid_t kNobody = 65534;
// O_TMPFILE without the O_DIRECTORY in it, with which plain folders are opened too.
constexpr uint32_t kUnnamedFileFlag = 020000000;

void killProcess(int) {
    // SIGKILL cannot be caught, so no destructor runs and no buffer is flushed, as in a sudden
    // crash.
    std::raise(SIGKILL);
}

void installFilter(std::span<sock_filter> program) {
    const sock_fprog filter{static_cast<unsigned short>(program.size()), program.data()};
    // Without this flag the kernel lets only privileged processes install a filter.
    ASSERT_EQ(prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0), 0);
    // With TSYNC a thread that cannot take the filter makes the call return that thread's id, so
    // only 0 means success.
    ASSERT_EQ(syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_TSYNC, &filter), 0);
}

constexpr uint32_t failWith(int error) {
    return SECCOMP_RET_ERRNO | (static_cast<uint32_t>(error) & SECCOMP_RET_DATA);
}

// The low half of a call's argument, which holds all the flags of an open.
constexpr uint32_t argumentOffset(int index) {
    return offsetof(seccomp_data, args) + index * sizeof(uint64_t);
}

} // namespace

CFileSizeLimit::CFileSizeLimit(rlim_t bytes, eBeyond beyond)
    : m_handler(std::signal(SIGXFSZ, beyond == eBeyond::WriteFails ? SIG_IGN : killProcess)) {
    getrlimit(RLIMIT_FSIZE, &m_limit);
    // Only the soft limit is lowered. An unprivileged process could not raise the hard one again
    // in the destructor.
    const rlimit lowered{bytes, m_limit.rlim_max};
    setrlimit(RLIMIT_FSIZE, &lowered);
}

CFileSizeLimit::~CFileSizeLimit() {
    // The limit goes first, so that no write can meet the lowered limit with the old handler
    // already back.
    setrlimit(RLIMIT_FSIZE, &m_limit);
    std::signal(SIGXFSZ, m_handler);
}

void failWriteBack(int error) {
    // Any other architecture's calls, whose numbers mean other things, are let through.
    sock_filter program[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_sync_file_range, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, failWith(error)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    // The last two numbers of a jump say how many instructions to skip when the test holds or
    // fails. From the architecture test, 3 leads to the final allow. Adding an instruction means
    // recounting them.
    installFilter(program);
}

void refuseUnnamedFiles(int error) {
    // The flags are the third argument of openat and the second of open.
    sock_filter program[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 0, 8),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 2),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, argumentOffset(2)),
        BPF_STMT(BPF_JMP | BPF_JA | BPF_K, 2),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_open, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, argumentOffset(1)),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, kUnnamedFileFlag, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, failWith(error)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    // Both calls meet at the flag test: openat loads its flags and jumps over the 2 instructions
    // for open. Any other call skips 3, straight to the allow.
    installFilter(program);
}

CReadOnlyFolder::CReadOnlyFolder(std::string path) : m_path(std::move(path)) {
    for (const auto& entry : std::filesystem::directory_iterator(m_path)) chmod(entry.path().c_str(), 0666);
    // Modes are changed before the user is, because the other user does not own the folder and
    // could not change them.
    chmod(m_path.c_str(), 0555);
    if (getuid() != 0) return;
    EXPECT_EQ(seteuid(kNobody), 0);
}

CReadOnlyFolder::~CReadOnlyFolder() {
    // Only the effective user was switched, so the real one still tells whom to return to. This
    // must come before the chmod, which needs the owner's rights.
    EXPECT_EQ(seteuid(getuid()), 0);
    chmod(m_path.c_str(), 0700);
}

} // namespace pictarelle
