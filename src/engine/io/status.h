// The status codes that every file reader and writer answers with. Messages show the numbers, so they never change.
#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <utility>

namespace pictarelle {

enum class eStatus : uint8_t {
    Ok = 0,
    NoMemory = 1,
    StrayChunk = 2, // a block run or event block outside its owner
    Exception = 3,
    FileMissing = 4,
    FileNotCreated = 5,
    FileNotOpened = 6,
    ShortWrite = 8, // also the short head of an image record
    ShortRead = 9,
    SeekFailed = 10, // set files give it for a chunk that passes the end of the file
    ChunkBeyondEnd = 11,
    UnsupportedVersion = 12,
    ImageTooLarge = 13,
    UnknownImageKind = 14,
    UnsupportedFormat = 15,
    WrongTag = 16,
    WrongLength = 17,
    WrongFileSize = 18, // longer than the header can describe, or shorter than it claims; nothing more was read
    ThumbnailSkipped = 19,
    InvalidData = 20,
    LayerNotAdded = 21,
    LayerBlockGeometry = 22,
    LayerRunEmpty = 23,
    LayerRunKind = 24,
    LayerRunSizes = 25,
    LayerBlockNotAllocated = 26,
    NoMaskList = 28,
    MaskNotCreated = 29,
    MaskBlockGeometry = 30,
    MaskRunEmpty = 31,
    MaskRunKind = 32,
    MaskRunSizes = 33,
    MaskBlockNotAllocated = 34,
    MaskNotAdded = 35,
    NoItems = 37, // a set with nothing to write, or of which nothing could be read
    LogNotReady = 40,
    LogShortRead = 41,
    LogEmpty = 42,
    LogSegmentShort = 43,
    LogSegmentSize = 44,
    LogShortAppend = 45,
    LogCheckFailed = 47,
    ItemRejected = 48,
    NotPsd = 52,
    PsdNotOpened = 53,
    PsdBadDocument = 55,
    PsdNoMergedImage = 56,
    PsdNoLayer = 57,
    PsdNoMask = 58,
};

// The number that messages show.
constexpr int statusCode(eStatus status) {
    return static_cast<int>(status);
}

// A value, or the status that says why there is none. Either converts to it, so a reader simply returns one of them.
template <class T> class [[nodiscard]] CResult {
public:
    CResult(const T& value) : m_value(value) {}
    CResult(T&& value) : m_value(std::move(value)) {}
    CResult(eStatus failure) : m_status(failure) {}

    explicit operator bool() const { return m_value.has_value(); }
    eStatus status() const { return m_status; }

    T& operator*() { return *m_value; }
    const T& operator*() const { return *m_value; }
    T* operator->() { return &*m_value; }
    const T* operator->() const { return &*m_value; }

private:
    std::optional<T> m_value;
    eStatus m_status = eStatus::Ok;
};

// Runs a step that returns an eStatus or a CResult; an exception, such as lack of memory, becomes eStatus::Exception.
template <class Step> auto guarded(Step&& step) -> decltype(step()) {
    try {
        return step();
    } catch (const std::exception&) {
        return eStatus::Exception;
    }
}

} // namespace pictarelle
