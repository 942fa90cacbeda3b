// Reading whole files, and the safe file writer that every save goes through. Paths are UTF-8 strings.
#pragma once

#include "engine/io/fields.h"
#include "engine/io/status.h"

#include <functional>
#include <limits>
#include <string>
#include <string_view>

namespace pictarelle {

// What lies at a path, once links are followed. Only a file is ever opened: a pipe or a device could keep a reader
// waiting for good.
enum class eFileNature { Missing, File, Folder, Pipe, Device, Other };
eFileNature fileNatureOf(const std::string& path);

// True for a regular file, or a link to one.
bool fileExists(const std::string& path);
std::optional<uint64_t> getFileSize(const std::string& path);
// Whether the paths lead to the same place once links are followed. The file need not exist.
bool isSamePath(const std::string& first, const std::string& second);

// The file's content, or its first `maxBytes` bytes. FileMissing, FileNotOpened (also for a folder, a pipe or a
// device), NoMemory or ShortRead.
CResult<Bytes> loadFromFile(const std::string& path, size_t maxBytes = std::numeric_limits<size_t>::max());

// A regular file open for reading, whose header can be read and checked before the rest.
class CInputFile {
public:
    // FileMissing, or FileNotOpened, as loadFromFile.
    static CResult<CInputFile> open(const std::string& path);
    CInputFile(CInputFile&& other) noexcept;
    CInputFile& operator=(CInputFile&&) = delete;
    ~CInputFile();

    uint64_t size() const { return m_size; }
    // Up to `count` bytes from `offset`, fewer where the file ends. NoMemory or ShortRead.
    CResult<Bytes> read(uint64_t offset, size_t count) const;

private:
    CInputFile(int descriptor, uint64_t size) : m_descriptor(descriptor), m_size(size) {}

    int m_descriptor = -1;
    uint64_t m_size = 0;
};

// The sizes that a file's header leaves its whole file.
struct SFileSizeBounds {
    uint64_t least = 0;
    uint64_t most = std::numeric_limits<uint64_t>::max();
};

// Reads the whole file once `boundsOf` has read its header and found it good, and only when the file's size lies within
// the bounds that it answers: WrongFileSize otherwise. What `boundsOf` answers for a header that is no good is the
// result, and then nothing more is read either.
using TFileSizeCheck = std::function<CResult<SFileSizeBounds>(const CInputFile& file)>;
CResult<Bytes> loadCheckedFile(const std::string& path, const TFileSizeCheck& boundsOf);
// The same for a format whose header is the first `headSize` bytes, or fewer in a shorter file.
using THeadSizeCheck = std::function<CResult<SFileSizeBounds>(ByteSpan head)>;
CResult<Bytes> loadCheckedFile(const std::string& path, size_t headSize, const THeadSizeCheck& boundsOf);
// The same for a format whose files begin with these bytes, and whose header says nothing of their length.
CResult<Bytes> loadFileBeginningWith(const std::string& path, std::string_view start);

// Writes a temporary file beside the target and puts it in the target's place on `commit`. Until then, and after any
// failure, the target is untouched. The temporary file has no name until it is whole and synced, so that a process
// killed meanwhile leaves nothing; where the file system cannot make such a file, it is named from the start. Either
// way a failure removes it at once, before the caller can tell the user, and so does a writer that is dropped without a
// commit. A save into a folder first removes the temporary files there, `.pictarelle-<pid>-<n>.tmp`, whose process has
// ended: a save killed on such a file system or just before its rename leaves one. The target keeps its permissions, a
// symbolic link is followed, and a file that the user may not write is not replaced. A long file goes to the disk a
// piece at a time as it is written, so that the disk works while the rest is put together and the sync on `commit` has
// only the last piece left to wait for.
class CSafeFileWriter {
public:
    explicit CSafeFileWriter(const std::string& path);
    ~CSafeFileWriter();
    CSafeFileWriter(const CSafeFileWriter&) = delete;
    CSafeFileWriter& operator=(const CSafeFileWriter&) = delete;

    // Ok so far, or the first failure: FileNotCreated or ShortWrite, also when the disk fails a piece already handed
    // to it. After a failure nothing more is done.
    eStatus status() const { return m_status; }
    // Appends. It is not buffered, so hand it whole chunks rather than single fields.
    eStatus write(ByteSpan data);
    [[nodiscard]] eStatus commit();
    // For a failure of the caller's own: the temporary file goes now, and nothing more is written.
    void abandon();

private:
    bool create();
    std::string descriptorPath() const;
    bool giveName();
    void fail(eStatus status);
    void startWriteBack();

    std::string m_target;
    std::string m_temporary; // empty while the file has no name
    int m_descriptor = -1;
    eStatus m_status = eStatus::Ok;
    uint64_t m_written = 0;
    uint64_t m_handedToDisk = 0; // the start of what the disk has not been asked to take yet
    bool m_writesBack = true;    // false where the file system cannot start write-back early
};

// A whole file through CSafeFileWriter.
[[nodiscard]] eStatus saveToFile(const std::string& path, ByteSpan data);

} // namespace pictarelle
