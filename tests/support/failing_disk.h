// The ways in which a disk refuses a save.
#pragma once

#include <sys/resource.h>

#include <csignal>
#include <string>

namespace pictarelle {

// While it lives, no file grows beyond that size.
class CFileSizeLimit {
public:
    // The write either fails, as on a full disk, or is the last thing that the process does.
    enum class eBeyond { WriteFails, ProcessIsKilled };

    explicit CFileSizeLimit(rlim_t bytes, eBeyond beyond = eBeyond::WriteFails);
    ~CFileSizeLimit();
    CFileSizeLimit(const CFileSizeLimit&) = delete;
    CFileSizeLimit& operator=(const CFileSizeLimit&) = delete;

private:
    void (*m_handler)(int);
    rlimit m_limit{};
};

// From here on, starting the write-back of a file's pages fails with `error` in this process and every thread of it,
// as it does on a disk that fails them. It cannot be undone, so it is for a child process of a death test.
void failWriteBack(int error);
// From here on, making a file without a name fails with `error` in this process, as it does on a file system or kernel
// that cannot. Also only for a child process.
void refuseUnnamedFiles(int error);

// While it lives, nothing can be made in the folder, though the files in it may be written. Root, who may write
// anywhere, is another user meanwhile.
class CReadOnlyFolder {
public:
    explicit CReadOnlyFolder(std::string path);
    ~CReadOnlyFolder();
    CReadOnlyFolder(const CReadOnlyFolder&) = delete;
    CReadOnlyFolder& operator=(const CReadOnlyFolder&) = delete;

private:
    std::string m_path;
};

} // namespace pictarelle
