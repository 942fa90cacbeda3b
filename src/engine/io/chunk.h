// Chunks, of which every file format of our own is a sequence: a four-letter tag, the length of what follows, the body.
#pragma once

#include "engine/io/byte_reader.h"
#include "engine/io/byte_writer.h"
#include "engine/io/status.h"

#include <string>

namespace pictarelle {

// The tag as a little-endian word: the first letter is its lowest byte.
constexpr uint32_t chunkTag(const char (&letters)[5]) {
    uint32_t tag = 0;
    for (int i = 3; i >= 0; --i) tag = tag << 8 | static_cast<uint8_t>(letters[i]);
    return tag;
}

// A tag's four letters for a message; a byte that is not printable ASCII shows as '?'.
std::string chunkTagText(uint32_t tag);

constexpr size_t kChunkHeadSize = 8;

struct SChunkHead {
    uint32_t tag = 0;
    uint32_t length = 0; // of everything after the head, padding included
    constexpr void fields(auto& io) { io(tag, length); }
};

// Ok or WrongTag.
eStatus checkChunkTag(uint32_t tag, uint32_t expectedTag);
// For a chunk of fixed length: WrongTag, else WrongLength, else Ok.
eStatus checkChunkHead(const SChunkHead& head, uint32_t expectedTag, uint32_t expectedLength);

// Reads a chunk whose body is exactly one record: ShortRead, then as checkChunkHead.
template <class Record> CResult<Record> readFixedChunk(CByteReader& in, uint32_t tag) {
    SChunkHead head;
    Record record{};
    if (!in.read(head, record)) return eStatus::ShortRead;
    const eStatus status = checkChunkHead(head, tag, static_cast<uint32_t>(recordSize<Record>()));
    if (status != eStatus::Ok) return status;
    return record;
}

// Moves to the end of the chunk whose head is at `headPosition`, also after a failed read. ChunkBeyondEnd when the
// data ends before the chunk does.
eStatus skipChunk(CByteReader& in, size_t headPosition, const SChunkHead& head);

// Reads a text of `size` stored bytes, up to its first NUL, as UTF-8. ShortRead when fewer bytes remain.
CResult<std::string> readStreamString(CByteReader& in, size_t size);

// Writes a chunk head and returns its position. The body follows, then endChunk, which pads the body with zeros to a
// multiple of four and fills in its length.
size_t beginChunk(CByteWriter& out, uint32_t tag);
void endChunk(CByteWriter& out, size_t headPosition);

// Writes a whole chunk: a record, then any variable data and its padding.
template <class Record> void writeChunk(CByteWriter& out, uint32_t tag, const Record& record, ByteSpan data = {}) {
    const size_t headPosition = beginChunk(out, tag);
    out.write(record);
    out.bytes(data);
    endChunk(out, headPosition);
}

// Runs a writer that returns an eStatus. When it fails or throws, the output ends where it ended before.
template <class Step> eStatus writeOrCutBack(CByteWriter& out, Step&& step) {
    const size_t start = out.size();
    const eStatus status = guarded(step);
    if (status != eStatus::Ok) out.cutBack(start);
    return status;
}

// Runs a reader that returns an eStatus. When it fails or throws, the input is back where it was.
template <class Step> eStatus readOrSeekBack(CByteReader& in, Step&& step) {
    const size_t start = in.position();
    const eStatus status = guarded(step);
    if (status != eStatus::Ok) in.seek(start);
    return status;
}

} // namespace pictarelle
