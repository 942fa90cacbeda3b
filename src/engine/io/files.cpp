#include "engine/io/files.h"

#include "engine/core/parallel.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <new>
#include <utility>

namespace pictarelle {
namespace {

namespace fs = std::filesystem;

constexpr int kMaxLinkDepth = 40;
constexpr int kMaxTemporaryNames = 1000;
constexpr mode_t kNewFileMode = 0666; // less the umask
constexpr mode_t kPrivateMode = 0600;
constexpr mode_t kPermissionBits = 0777;
constexpr size_t kReadPiece = size_t{1} << 22;
// Large enough for the disk to write it in few requests, small enough for it to start soon after the file does.
constexpr size_t kWriteBackPiece = size_t{1} << 23;

// Where a chain of symbolic links leads, whether or not a file is there yet. Empty for a loop.
fs::path followLinks(fs::path path) {
    for (int depth = 0; depth < kMaxLinkDepth; ++depth) {
        std::error_code notALink;
        const fs::path next = fs::read_symlink(path, notALink);
        if (notALink) return path;
        path = path.parent_path() / next;
    }
    return {};
}

fs::path folderOfFile(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : ".";
}

// Makes a rename last through a power cut. Not every file system can, and the file itself is safe either way.
void syncFolder(const fs::path& folder) {
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    fsync(descriptor);
    close(descriptor);
}

// As far as we are allowed to: only root may give a file away, and some file systems know neither owners nor modes.
void copyOwnerAndMode(int descriptor, const struct stat& old) {
    [[maybe_unused]] const bool owned =
        fchown(descriptor, old.st_uid, old.st_gid) == 0 || fchown(descriptor, static_cast<uid_t>(-1), old.st_gid) == 0;
    fchmod(descriptor, old.st_mode & kPermissionBits);
}

// Has the threads that share the reading touch the memory first, each its own pieces: clearing it, as the vector does
// when it is resized, would fault in a large file's pages one after another on one thread. Only whole pages inside the
// memory are asked for, and a kernel that cannot is no worse off.
void faultInPieces(uint8_t* memory, size_t size) {
    const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<uintptr_t>(memory);
    const auto pieces = static_cast<int64_t>((size + kReadPiece - 1) / kReadPiece);
    parallelFor(pieces, 1, [&](int64_t first, int64_t end) {
        const uintptr_t from = (start + first * kReadPiece + page - 1) / page * page;
        const uintptr_t to = (start + std::min(size, end * kReadPiece)) / page * page;
        if (from < to) madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
    });
}

// Fills `content` from `offset` in the file. A large file is read in pieces on several threads, which share the
// copying out of the system's cache and the first touch of the new memory.
bool readInPieces(int descriptor, uint64_t offset, Bytes& content) {
    std::atomic<bool> complete = true;
    const auto pieces = static_cast<int64_t>((content.size() + kReadPiece - 1) / kReadPiece);
    parallelFor(pieces, 1, [&](int64_t first, int64_t end) {
        const size_t from = first * kReadPiece;
        const size_t to = std::min(content.size(), end * kReadPiece);
        for (size_t position = from; position < to && complete;) {
            const ssize_t read =
                pread(descriptor, content.data() + position, to - position, static_cast<off_t>(offset + position));
            if (read > 0)
                position += read;
            else if (read == 0 || errno != EINTR)
                complete = false;
        }
    });
    return complete;
}

} // namespace

eFileNature fileNatureOf(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return eFileNature::Missing;
    if (S_ISREG(info.st_mode)) return eFileNature::File;
    if (S_ISDIR(info.st_mode)) return eFileNature::Folder;
    if (S_ISFIFO(info.st_mode)) return eFileNature::Pipe;
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return eFileNature::Device;
    return eFileNature::Other;
}

bool fileExists(const std::string& path) {
    return getFileSize(path).has_value();
}

std::optional<uint64_t> getFileSize(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return info.st_size;
}

bool isSamePath(const std::string& first, const std::string& second) {
    const auto canonical = [](const std::string& path) {
        std::error_code error;
        const std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
        return error ? path : resolved.string();
    };
    return canonical(first) == canonical(second);
}

CResult<Bytes> loadFromFile(const std::string& path, size_t maxBytes) {
    const CResult<CInputFile> file = CInputFile::open(path);
    return file ? file->read(0, maxBytes) : file.status();
}

CResult<CInputFile> CInputFile::open(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return errno == EACCES ? eStatus::FileNotOpened : eStatus::FileMissing;
    if (!S_ISREG(info.st_mode)) return eStatus::FileNotOpened;
    // Without waiting, and checked again once open: a pipe may have taken the file's place meanwhile.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return eStatus::FileNotOpened;
    if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(descriptor);
        return eStatus::FileNotOpened;
    }
    return CInputFile(descriptor, info.st_size);
}

CInputFile::CInputFile(CInputFile&& other) noexcept
    : m_descriptor(std::exchange(other.m_descriptor, -1)), m_size(other.m_size) {}

CInputFile::~CInputFile() {
    if (m_descriptor >= 0) close(m_descriptor);
}

CResult<Bytes> CInputFile::read(uint64_t offset, size_t count) const {
    Bytes content;
    try {
        const size_t size = std::min<uint64_t>(count, m_size - std::min(offset, m_size));
        content.reserve(size);
        faultInPieces(content.data(), size);
        content.resize(size);
    } catch (const std::bad_alloc&) {
        return eStatus::NoMemory;
    }
    return readInPieces(m_descriptor, offset, content) ? CResult<Bytes>(std::move(content)) : eStatus::ShortRead;
}

CResult<Bytes> loadCheckedFile(const std::string& path, const TFileSizeCheck& boundsOf) {
    const CResult<CInputFile> file = CInputFile::open(path);
    if (!file) return file.status();
    const CResult<SFileSizeBounds> bounds = boundsOf(*file);
    if (!bounds) return bounds.status();
    if (file->size() < bounds->least || file->size() > bounds->most) return eStatus::WrongFileSize;
    return file->read(0, file->size());
}

CResult<Bytes> loadCheckedFile(const std::string& path, size_t headSize, const THeadSizeCheck& boundsOf) {
    return loadCheckedFile(path, [&](const CInputFile& file) -> CResult<SFileSizeBounds> {
        const CResult<Bytes> head = file.read(0, headSize);
        if (!head) return head.status();
        return boundsOf(*head);
    });
}

CResult<Bytes> loadFileBeginningWith(const std::string& path, std::string_view start) {
    return loadCheckedFile(path, start.size(), [start](ByteSpan head) -> CResult<SFileSizeBounds> {
        const auto sameByte = [](char expected, uint8_t found) { return static_cast<uint8_t>(expected) == found; };
        if (head.size() != start.size() || !std::equal(start.begin(), start.end(), head.begin(), sameByte))
            return eStatus::WrongTag;
        return SFileSizeBounds{};
    });
}

CSafeFileWriter::CSafeFileWriter(const std::string& path) : m_target(followLinks(path)) {
    if (!create()) m_status = eStatus::FileNotCreated;
}

CSafeFileWriter::~CSafeFileWriter() {
    if (m_descriptor >= 0) close(m_descriptor);
    if (!m_temporary.empty()) unlink(m_temporary.c_str());
}

bool CSafeFileWriter::create() {
    if (m_target.empty()) return false;
    struct stat old {};
    const bool replacing = stat(m_target.c_str(), &old) == 0;
    if (replacing && (!S_ISREG(old.st_mode) || access(m_target.c_str(), W_OK) != 0)) return false;

    // The name owes nothing to the target's, which may already be as long as a name can be.
    const std::string stem = folderOfFile(m_target) / (".pictarelle-" + std::to_string(getpid()) + "-");
    for (int number = 0; number < kMaxTemporaryNames; ++number) {
        std::string name = stem + std::to_string(number) + ".tmp";
        m_descriptor =
            open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, replacing ? kPrivateMode : kNewFileMode);
        if (m_descriptor >= 0) {
            m_temporary = std::move(name);
            if (replacing) copyOwnerAndMode(m_descriptor, old);
            return true;
        }
        if (errno != EEXIST) break;
    }
    return false;
}

eStatus CSafeFileWriter::write(ByteSpan data) {
    while (m_status == eStatus::Ok && !data.empty()) {
        const ssize_t written = ::write(m_descriptor, data.data(), std::min(data.size(), kWriteBackPiece));
        if (written > 0) {
            data = data.subspan(written);
            m_written += written;
            startWriteBack();
        } else if (written == 0 || errno != EINTR) {
            m_status = eStatus::ShortWrite;
        }
    }
    return m_status;
}

// Only starts the writing: the sync on commit still waits for all of it, and hears of any failure there too.
void CSafeFileWriter::startWriteBack() {
    const uint64_t waiting = m_written - m_handedToDisk;
    if (!m_writesBack || waiting < kWriteBackPiece) return;
    if (sync_file_range(m_descriptor, static_cast<off_t>(m_handedToDisk), static_cast<off_t>(waiting),
                        SYNC_FILE_RANGE_WRITE) == 0)
        m_handedToDisk = m_written;
    else if (errno == EIO || errno == ENOSPC)
        m_status = eStatus::ShortWrite;
    else
        m_writesBack = false;
}

eStatus CSafeFileWriter::commit() {
    if (m_status != eStatus::Ok || m_descriptor < 0) return m_status;
    // EINVAL: this file system has no way to sync.
    const bool synced = fsync(m_descriptor) == 0 || errno == EINVAL;
    const bool closed = close(std::exchange(m_descriptor, -1)) == 0;
    if (!synced || !closed) {
        m_status = eStatus::ShortWrite;
    } else if (std::rename(m_temporary.c_str(), m_target.c_str()) != 0) {
        m_status = eStatus::FileNotCreated;
    } else {
        m_temporary.clear();
        syncFolder(folderOfFile(m_target));
    }
    return m_status;
}

eStatus saveToFile(const std::string& path, ByteSpan data) {
    CSafeFileWriter file(path);
    file.write(data);
    return file.commit();
}

} // namespace pictarelle
