#include "engine/io/files.h"

#include "engine/core/parallel.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <new>
#include <utility>

namespace pictarelle {
namespace {

namespace fs = std::filesystem;

constexpr int kMaxLinkDepth = 40;
constexpr int kMaxTemporaryNames = 1000;
constexpr std::string_view kTemporaryStart = ".pictarelle-", kTemporaryEnd = ".tmp";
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

// The name owes nothing to the target's, which may already be as long as a name can be.
std::string temporaryName(const fs::path& folder, int number) {
    return folder / (std::string(kTemporaryStart) + std::to_string(getpid()) + '-' + std::to_string(number) +
                     std::string(kTemporaryEnd));
}

// Tries the temporary names in turn until `take` has one. It answers with an error number, which is EEXIST while a
// name is taken.
template <class Take> std::string takeTemporaryName(const fs::path& folder, Take&& take) {
    for (int number = 0; number < kMaxTemporaryNames; ++number) {
        std::string name = temporaryName(folder, number);
        const int error = take(name);
        if (error == 0) return name;
        if (error != EEXIST) break;
    }
    return {};
}

// A number as it is written into a name: decimal digits, without a leading zero unless it is 0.
std::optional<int> nameNumber(std::string_view text) {
    const auto isDigit = [](char character) { return character >= '0' && character <= '9'; };
    if (text.empty() || (text.size() > 1 && text.front() == '0') || !std::ranges::all_of(text, isDigit))
        return std::nullopt;
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() ? std::optional(number) : std::nullopt;
}

// The process whose save wrote a temporary file of that name, or nothing for any other name.
std::optional<pid_t> writerOfTemporaryName(std::string_view name) {
    if (!name.starts_with(kTemporaryStart) || !name.ends_with(kTemporaryEnd)) return std::nullopt;
    name = name.substr(kTemporaryStart.size(), name.size() - kTemporaryStart.size() - kTemporaryEnd.size());
    const size_t dash = name.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    const std::optional<int> pid = nameNumber(name.substr(0, dash)), number = nameNumber(name.substr(dash + 1));
    if (!pid || !number || *pid <= 0) return std::nullopt;
    return *pid;
}

// A process that may not be signalled is alive all the same.
bool hasEnded(pid_t pid) {
    return kill(pid, 0) != 0 && errno == ESRCH;
}

// Removes what the saves of processes that were killed left in the folder. A file whose process still runs may be a
// save under way, and whatever else is there is not ours.
void removeLeftovers(const fs::path& folder) {
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    DIR* entries = fdopendir(descriptor);
    if (!entries) {
        close(descriptor);
        return;
    }
    while (const dirent* entry = readdir(entries)) {
        const std::optional<pid_t> writer = writerOfTemporaryName(entry->d_name);
        struct stat info {};
        if (writer && hasEnded(*writer) && fstatat(descriptor, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode))
            unlinkat(descriptor, entry->d_name, 0);
    }
    closedir(entries);
}

// The errors of a file system or kernel that cannot make a file without a name.
bool refusesUnnamedFiles(int error) {
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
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

    const fs::path folder = folderOfFile(m_target);
    removeLeftovers(folder);
    const mode_t mode = replacing ? kPrivateMode : kNewFileMode;
    // A file without a name leaves nothing behind when the process is killed. It is named only once it is whole, and
    // naming it needs the process's own folder of descriptors.
    m_descriptor = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    bool named = m_descriptor < 0 && refusesUnnamedFiles(errno);
    if (m_descriptor >= 0 && access(descriptorPath().c_str(), F_OK) != 0) {
        close(std::exchange(m_descriptor, -1));
        named = true;
    }
    if (named) {
        m_temporary = takeTemporaryName(folder, [&](const std::string& name) {
            m_descriptor = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            return m_descriptor >= 0 ? 0 : errno;
        });
    }
    if (m_descriptor < 0) return false;
    if (replacing) copyOwnerAndMode(m_descriptor, old);
    return true;
}

std::string CSafeFileWriter::descriptorPath() const {
    return "/proc/self/fd/" + std::to_string(m_descriptor);
}

// Under a temporary name of the usual kind, so that a save killed between here and the rename leaves a file that a
// later save removes. Linking the descriptor itself is the way left where the kernel lets this process do it.
bool CSafeFileWriter::giveName() {
    m_temporary = takeTemporaryName(folderOfFile(m_target), [&](const std::string& name) {
        if (linkat(AT_FDCWD, descriptorPath().c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
        if (errno == EEXIST) return EEXIST;
        return linkat(m_descriptor, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0 ? 0 : errno;
    });
    return !m_temporary.empty();
}

// Frees the disk at once: the user may be told of the failure next, and should find the room again.
void CSafeFileWriter::fail(eStatus status) {
    m_status = status;
    if (m_descriptor >= 0) close(std::exchange(m_descriptor, -1));
    if (!m_temporary.empty()) unlink(std::exchange(m_temporary, {}).c_str());
}

eStatus CSafeFileWriter::write(ByteSpan data) {
    while (m_status == eStatus::Ok && !data.empty()) {
        const ssize_t written = ::write(m_descriptor, data.data(), std::min(data.size(), kWriteBackPiece));
        if (written > 0) {
            data = data.subspan(written);
            m_written += written;
            startWriteBack();
        } else if (written == 0 || errno != EINTR) {
            fail(eStatus::ShortWrite);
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
        fail(eStatus::ShortWrite);
    else
        m_writesBack = false;
}

eStatus CSafeFileWriter::commit() {
    if (m_status != eStatus::Ok || m_descriptor < 0) return m_status;
    // EINVAL: this file system has no way to sync.
    const bool synced = fsync(m_descriptor) == 0 || errno == EINVAL;
    const bool named = synced && (!m_temporary.empty() || giveName());
    const bool closed = close(std::exchange(m_descriptor, -1)) == 0;
    if (!synced || !closed) {
        fail(eStatus::ShortWrite);
    } else if (!named || std::rename(m_temporary.c_str(), m_target.c_str()) != 0) {
        fail(eStatus::FileNotCreated);
    } else {
        m_temporary.clear();
        syncFolder(folderOfFile(m_target));
    }
    return m_status;
}

void CSafeFileWriter::abandon() {
    if (m_status == eStatus::Ok) fail(eStatus::FileNotCreated);
}

eStatus saveToFile(const std::string& path, ByteSpan data) {
    CSafeFileWriter file(path);
    file.write(data);
    return file.commit();
}

} // namespace pictarelle
