// The form that layer and mask chunks share: a record, then a name with its NUL.
#pragma once

#include "engine/io/chunk.h"
#include "engine/io/stored_text.h"

namespace pictarelle {

template <class Record> struct SNamedRecord {
    Record record;
    std::string name;
};

// Fills in the record's `nameLength`.
template <class Record> void writeNamedChunk(CByteWriter& out, uint32_t tag, const SNamedRecord<Record>& chunk) {
    std::string stored(cutText(chunk.name, UINT16_MAX - 1));
    stored.push_back('\0');
    Record record = chunk.record;
    record.nameLength = static_cast<uint16_t>(stored.size());
    writeChunk(out, tag, record, bytesOf(stored));
}

// From the chunk's head. UnsupportedVersion when the record's `level` is above the highest one known.
template <class Record> CResult<SNamedRecord<Record>> readNamedChunk(CByteReader& in, uint32_t tag, int highestLevel) {
    SChunkHead head;
    Record record;
    if (!in.read(head, record)) return eStatus::ShortRead;
    if (head.tag != tag) return eStatus::WrongTag;
    if (record.level > highestLevel) return eStatus::UnsupportedVersion;
    if (head.length < recordSize<Record>()) return eStatus::WrongLength;
    CResult<std::string> name = readStreamString(in, head.length - recordSize<Record>());
    if (!name) return name.status();
    return SNamedRecord<Record>{record, std::move(*name)};
}

} // namespace pictarelle
