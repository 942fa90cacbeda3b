// Takes a chunked file apart and puts it together again, so that tests can look at its chunks and damage them.
#pragma once

#include "engine/io/chunk.h"

#include <stdexcept>

namespace pictarelle {

struct SChunkList {
    // Each chunk with its head.
    std::vector<Bytes> chunks;

    explicit SChunkList(ByteSpan file) {
        for (CByteReader in(file); !in.atEnd();) {
            const ByteSpan chunk = in.bytes(kChunkHeadSize + fromBytes<SChunkHead>(in.rest()).value().length);
            if (!in.ok()) throw std::runtime_error("a chunk passes the end of the file");
            chunks.emplace_back(chunk.begin(), chunk.end());
        }
    }

    // Offsets count from the chunk's head.
    template <class Value> Value get(size_t chunk, size_t offset) const {
        return fromBytes<Value>(ByteSpan(chunks.at(chunk)).subspan(offset)).value();
    }
    void set(size_t chunk, size_t offset, const Bytes& bytes) {
        for (size_t index = 0; index < bytes.size(); ++index) chunks.at(chunk).at(offset + index) = bytes[index];
    }

    // Such as "PPIM PLYR PBIM".
    std::string tags() const {
        std::string text;
        for (size_t chunk = 0; chunk < chunks.size(); ++chunk)
            text += (chunk == 0 ? "" : " ") + chunkTagText(get<uint32_t>(chunk, 0));
        return text;
    }

    Bytes joined() const {
        CByteWriter out;
        for (const Bytes& chunk : chunks) out.bytes(chunk);
        return out.take();
    }
};

} // namespace pictarelle
