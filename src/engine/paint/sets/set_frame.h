// What the four kinds of set file have in common: a header chunk, then a chunk for each item, which holds a record and
// a name and may be followed by chunks that belong to it, such as images.
//
// A format is a struct that gives:
//     List, Header           the list type, and the header's record with its `count` and `version`
//     kHeaderTag, kItemTag
//     largestItem()          the most bytes that one item and the chunks that belong to it can take
//     kReportsBadEnd         whether a file that breaks off after some good items is a failure
//     makeHeader(list), writeItem(out, item)
//     checkHeader(header), emptyList(list), readItem(body, following, list), restoreSelection(list, header)
// SSetFormat has the usual form of several of them.
#pragma once

#include "engine/io/chunk.h"
#include "engine/io/stored_text.h"
#include "engine/paint/sets/set_files.h"

#include <limits>

namespace pictarelle {

inline constexpr uint16_t kSetFileVersion = 1;
// Counts and name lengths are stored in 16 bits.
inline constexpr int kMaxSetCount = std::numeric_limits<uint16_t>::max();

struct SSetFormat {
    static constexpr bool kReportsBadEnd = true;

    static eStatus checkHeader(const auto& header) {
        return header.version > kSetFileVersion ? eStatus::UnsupportedVersion : eStatus::Ok;
    }
    static void emptyList(auto& list) { list.clear(); }
    static void restoreSelection(auto& list, const auto& header) { list.select(header.current); }
};

// The longest chunk of a record and the longest name that it can give, padded.
template <class Record> constexpr uint64_t largestNamedChunk() {
    return kChunkHeadSize + recordSize<Record>() + kMaxSetCount + paddingTo4(kMaxSetCount);
}

// Writes an item's record with its `nameLength` filled in, then the name and its padding.
template <class Record> void writeNamedRecord(CByteWriter& out, Record record, std::string_view name) {
    name = cutText(name, kMaxSetCount);
    record.nameLength = static_cast<uint16_t>(name.size());
    out.write(record);
    out.bytes(bytesOf(name));
    out.zeros(paddingTo4(name.size()));
}

template <class Record>
void writeNamedChunk(CByteWriter& out, uint32_t tag, const Record& record, std::string_view name) {
    const size_t head = beginChunk(out, tag);
    writeNamedRecord(out, record, name);
    endChunk(out, head);
}

// Reads the record and answers the name.
template <class Record> CResult<std::string> readNamedRecord(CByteReader& body, Record& record) {
    if (!body.read(record) || record.nameLength > body.remaining()) return eStatus::ChunkBeyondEnd;
    CResult<std::string> name = readStreamString(body, record.nameLength);
    body.skip(std::min(paddingTo4(record.nameLength), body.remaining()));
    return name;
}

// Passes a whole chunk, which must have the tag, and answers a reader of its body.
inline CResult<CByteReader> readChunkBody(CByteReader& in, uint32_t tag) {
    SChunkHead head;
    if (!in.read(head)) return eStatus::ShortRead;
    if (head.tag != tag) return eStatus::WrongTag;
    if (head.length > in.remaining()) return eStatus::ChunkBeyondEnd;
    return in.section(head.length);
}

template <class Format> CResult<Bytes> writeSetAs(const typename Format::List& list) {
    const int count = list.count() - list.pinnedCount();
    if (count == 0) return eStatus::NoItems;
    if (count > kMaxSetCount) return eStatus::InvalidData;
    return guarded([&]() -> CResult<Bytes> {
        typename Format::Header header = Format::makeHeader(list);
        header.count = static_cast<uint16_t>(count);
        CByteWriter out;
        writeChunk(out, Format::kHeaderTag, header);
        for (int i = list.pinnedCount(); i < list.count(); ++i) {
            const eStatus status = Format::writeItem(out, *list.getItem(i));
            if (status != eStatus::Ok) return status;
        }
        return out.take();
    });
}

// An item reads the chunks that belong to it by looking ahead, and this loop then skips them like any other chunk that
// is no item. So a damaged item costs nothing but itself.
template <class Format> SSetReadResult readSetItems(CByteReader& in, typename Format::List& list, int announced) {
    SSetReadResult result;
    while (result.loaded < announced && !in.atEnd()) {
        SChunkHead head;
        if (!in.read(head)) return {eStatus::ShortRead, result.loaded};
        if (head.length > in.remaining()) return {eStatus::SeekFailed, result.loaded};
        const CByteReader body = in.section(head.length);
        if (head.tag == Format::kItemTag && guarded([&] { return Format::readItem(body, in, list); }) == eStatus::Ok)
            ++result.loaded;
    }
    return result;
}

// A header that announces no items is as good as none.
template <class Format> CResult<typename Format::Header> readSetHeader(CByteReader& in) {
    const auto header = readFixedChunk<typename Format::Header>(in, Format::kHeaderTag);
    const eStatus status = header ? Format::checkHeader(*header) : header.status();
    if (status != eStatus::Ok) return status;
    if (header->count == 0) return eStatus::NoItems;
    return header;
}

// As many of the largest items as the header announces. A set that breaks off is read as far as it goes, so the file
// may be shorter than its header claims.
template <class Format> CResult<SFileSizeBounds> setFileBoundsAs(ByteSpan head) {
    CByteReader in(head);
    const auto header = readSetHeader<Format>(in);
    if (!header) return header.status();
    return SFileSizeBounds{.most = kSetHeaderSize + header->count * Format::largestItem()};
}

template <class Format> SSetReadResult readSetAs(ByteSpan data, typename Format::List& list, eSetLoad mode) {
    CByteReader in(data);
    const auto header = readSetHeader<Format>(in);
    if (!header) return {header.status()};

    if (mode == eSetLoad::Replace) Format::emptyList(list);
    SSetReadResult result = readSetItems<Format>(in, list, header->count);
    if (result.loaded == 0) return {eStatus::NoItems};
    if (mode == eSetLoad::Replace) Format::restoreSelection(list, *header);
    result.lost = header->count - result.loaded;
    if (!Format::kReportsBadEnd) result.status = eStatus::Ok;
    return result;
}

} // namespace pictarelle
