/*
 * Frames chunks for writing, and checks or skips them on reading. beginChunk writes a head with
 * length 0 and returns its position. endChunk takes everything written since as the body, so a
 * chunk inside another must be ended first.
 */
#include "engine/io/chunk.h"

#include "engine/io/stored_text.h"

#include <limits>
#include <stdexcept>

namespace pictarelle {

std::string chunkTagText(uint32_t tag) {
    std::string text;
    for (const uint8_t letter : toBytes(tag)) text += letter >= ' ' && letter <= '~' ? static_cast<char>(letter) : '?';
    return text;
}

eStatus checkChunkTag(uint32_t tag, uint32_t expectedTag) {
    return tag == expectedTag ? eStatus::Ok : eStatus::WrongTag;
}

eStatus checkChunkHead(const SChunkHead& head, uint32_t expectedTag, uint32_t expectedLength) {
    if (head.tag != expectedTag) return eStatus::WrongTag;
    return head.length == expectedLength ? eStatus::Ok : eStatus::WrongLength;
}

eStatus skipChunk(CByteReader& in, size_t headPosition, const SChunkHead& head) {
    // Counted from the head, so it does not matter how much of the body was read.
    return in.seek(headPosition + kChunkHeadSize + head.length) ? eStatus::Ok : eStatus::ChunkBeyondEnd;
}

CResult<std::string> readStreamString(CByteReader& in, size_t size) {
    const ByteSpan stored = in.bytes(size);
    // An empty span alone is no sign of failure, since a size of 0 gives one too.
    if (!in.ok()) return eStatus::ShortRead;
    return decodeStoredText(stored);
}

size_t beginChunk(CByteWriter& out, uint32_t tag) {
    const size_t headPosition = out.size();
    out.write(SChunkHead{tag, 0});
    return headPosition;
}

void endChunk(CByteWriter& out, size_t headPosition) {
    const size_t bodyPosition = headPosition + kChunkHeadSize;
    // A body of 5 bytes gets 3 zeros and the stored length 8.
    out.zeros(paddingTo4(out.size() - bodyPosition));
    const size_t length = out.size() - bodyPosition;
    if (length > std::numeric_limits<uint32_t>::max()) throw std::length_error("chunk too long");
    out.writeAt(headPosition + sizeof(SChunkHead::tag), static_cast<uint32_t>(length));
}

} // namespace pictarelle
