/*
 * Writes and reads an event log in two forms: a package, whose header is followed by one
 * compressed block per segment, and an older chunk with the log uncompressed. Reading skips a
 * leading image record, peeks at the event header and lets the tag choose the reader. Compression
 * and unpacking are shared between threads batch by batch, while output, appends and progress keep
 * to the file's order outside the parallel part. The size bounds are worked out separately, from
 * the headers alone.
 */
#include "engine/record/files/event_package.h"

#include "engine/core/parallel.h"
#include "engine/document/user_prompts.h"
#include "engine/io/compressor.h"
#include "engine/io/image_record.h"

namespace pictarelle {
namespace {

// Segments that are compressed or unpacked together, between two advances of the progress: enough to share between
// threads, and few enough that the progress moves and the unpacked ones take little memory.
constexpr size_t kSegmentsPerBatch = 64;

// The common header has to stay first: the old chunk begins with the same record, and
// findEventHeader reads either form without telling them apart.
struct SPackageHeader {
    SEventHeader common;
    uint32_t segmentCount = 0;
    uint32_t segmentSize = CEventLog::kSegmentSize;
    void fields(auto& io) { io(common, segmentCount, segmentSize, SPadding{8}); }
};

struct SBlockHeader {
    uint32_t position = 0; // readers append the blocks in the file's order, whatever it says
    uint32_t rawLength = 0;
    // Without padding: the chunk's data may be longer than this, and readers cut it to this
    // length.
    uint32_t storedLength = 0;
    void fields(auto& io) { io(position, rawLength, storedLength, SPadding{8}); }
};

// Version and flags keep their defaults here. The package form then sets its own, while the old
// chunk is written with the defaults.
SEventHeader describeLog(const CEventLog& log, SSize canvasSize) {
    return {.canvasSize = canvasSize,
            .eventCount = static_cast<uint32_t>(log.eventCount()),
            .logLength = static_cast<uint32_t>(log.committedEnd())};
}

void writeEventBlocks(CByteWriter& out, const CEventLog& log, IProgress& progress) {
    std::vector<Bytes> stored;
    for (size_t batch = 0; batch < log.segmentCount(); batch += kSegmentsPerBatch) {
        // 150 segments go out in batches of 64, 64 and 22.
        const size_t count = std::min(kSegmentsPerBatch, log.segmentCount() - batch);
        // Every segment has its slot before the threads start, so each thread writes to elements
        // of its own and needs no lock.
        stored.assign(count, {});
        parallelFor(static_cast<int64_t>(count), 1, [&](int64_t begin, int64_t end) {
            CCompressor compressor;
            for (int64_t index = begin; index < end; ++index)
                stored[index] = compressor.compress(log.segment(batch + index));
        });
        for (size_t index = 0; index < count; ++index) {
            const size_t segment = batch + index;
            // The product is the segment's place in the log because all segments before it are
            // full; only the last may be shorter.
            const SBlockHeader header{static_cast<uint32_t>(segment * CEventLog::kSegmentSize),
                                      static_cast<uint32_t>(log.segment(segment).size()),
                                      static_cast<uint32_t>(stored[index].size())};
            writeChunk(out, kEventBlockTag, header, stored[index]);
            progress.advance(1);
        }
    }
}

// A block as the file has it, checked but not yet unpacked.
struct SStoredBlock {
    // A view into the reader's bytes, which must outlive it.
    ByteSpan stored;
    uint32_t rawLength = 0;
    size_t end = 0; // where the reader stands after it
};

// Checks one block and moves the reader past it. `bytesMissing` is what the log still lacks, so no
// block can carry it beyond the length that the package header gives.
CResult<SStoredBlock> readBlockHeader(CByteReader& in, size_t bytesMissing) {
    SChunkHead head;
    SBlockHeader block;
    if (!in.read(head, block)) return eStatus::ShortRead;
    if (head.tag != kEventBlockTag) return eStatus::WrongTag;
    // Has to come before the subtraction below, which would wrap around for a shorter chunk.
    if (head.length < recordSize<SBlockHeader>()) return eStatus::WrongLength;
    const ByteSpan data = in.bytes(head.length - recordSize<SBlockHeader>());
    if (!in.ok()) return eStatus::ShortRead;
    if (block.rawLength > CEventLog::kSegmentSize) return eStatus::LogSegmentSize;
    if (block.rawLength > bytesMissing || block.storedLength > data.size()) return eStatus::InvalidData;
    return SStoredBlock{data.first(block.storedLength), block.rawLength, in.position()};
}

// The headers of a batch are read first and its blocks unpacked together, then appended in the file's order, so that
// a damaged block ends the log where reading block after block would.
eStatus readEventBlocks(CByteReader& in, CEventLog& log, size_t logLength, IProgress& progress) {
    std::vector<SStoredBlock> batch;
    std::vector<std::optional<Bytes>> raw;
    // `position` runs ahead of the log: it counts the bytes that the headers announce, before they
    // are unpacked. A block of raw length 0 passes the header checks without moving it, but still
    // uses up input, so the loop comes to an end.
    for (size_t position = log.writePosition(); position < logLength;) {
        batch.clear();
        eStatus headerStatus = eStatus::Ok;
        while (batch.size() < kSegmentsPerBatch && position < logLength) {
            const CResult<SStoredBlock> block = readBlockHeader(in, logLength - position);
            if (!block) {
                headerStatus = block.status();
                break;
            }
            position += block->rawLength;
            batch.push_back(*block);
        }
        raw.assign(batch.size(), std::nullopt);
        parallelFor(std::ssize(batch), 1, [&](int64_t begin, int64_t end) {
            CDecompressor decompressor;
            for (int64_t index = begin; index < end; ++index) {
                const SStoredBlock& block = batch[index];
                // Asked before memory is taken for the block. Leaving the loop keeps this slot and
                // the rest of the piece empty, which loses nothing more: the appending below stops
                // at the first empty slot.
                if (!canDecompressTo(block.stored.size(), block.rawLength)) break;
                Bytes unpacked(block.rawLength);
                if (!decompressor.decompress(block.stored, unpacked)) break;
                raw[index] = std::move(unpacked);
            }
        });
        for (size_t index = 0; index < batch.size(); ++index) {
            const eStatus status = !raw[index]                  ? eStatus::InvalidData
                                   : !log.writeLog(*raw[index]) ? eStatus::LogShortAppend
                                                                : eStatus::Ok;
            if (status != eStatus::Ok) {
                // The reader already stands behind the headers of the whole batch, so it is put
                // back to the end of the block that failed.
                in.seek(batch[index].end);
                return status;
            }
            progress.advance(1);
        }
        // Reported only now, so that the good blocks ahead of the bad header are in the log first.
        if (headerStatus != eStatus::Ok) return headerStatus;
    }
    return eStatus::Ok;
}

CResult<SPackageHeader> readPackageHeader(CByteReader& in) {
    const CResult<SPackageHeader> header = readFixedChunk<SPackageHeader>(in, kEventPackageTag);
    if (!header) return header.status();
    if (header->common.version > CEventLog::kCurrentVersion) return eStatus::UnsupportedVersion;
    if (header->segmentCount == 0) return eStatus::LogEmpty;
    // eventFileBounds divides by this size, and readBlockHeader measures blocks against the same
    // constant.
    if (header->segmentSize != CEventLog::kSegmentSize) return eStatus::LogSegmentSize;
    return header;
}

eStatus readEventPackage(CByteReader& in, CEventLog& log, IProgress& progress) {
    const CResult<SPackageHeader> header = readPackageHeader(in);
    if (!header) return header.status();
    // The count only sets the range of the progress, and is held to what an int can take. How many
    // blocks are read depends on the log length.
    progress.setRange(saturateToInt(header->segmentCount), 0);
    return readEventBlocks(in, log, header->common.logLength, progress);
}

// Added in 64 bits, as a log length close to the 32-bit limit would otherwise wrap to a small sum
// and pass the length check.
uint64_t oldEventChunkUse(const SEventHeader& header) {
    return recordSize<SEventHeader>() + uint64_t{header.logLength};
}

eStatus checkOldEventHeader(const SChunkHead& head, const SEventHeader& header) {
    if (header.version > CEventLog::kCurrentVersion) return eStatus::UnsupportedVersion;
    if (header.flags != 0) return eStatus::UnsupportedFormat;
    // Also keeps the subtraction in readOldEventChunk from going below zero.
    if (head.length < oldEventChunkUse(header)) return eStatus::WrongLength;
    return eStatus::Ok;
}

eStatus readOldEventChunk(CByteReader& in, CEventLog& log) {
    const auto head = in.get<SChunkHead>();
    const auto header = in.get<SEventHeader>();
    if (const eStatus status = checkOldEventHeader(head, header); status != eStatus::Ok) return status;
    const uint64_t used = oldEventChunkUse(header);
    const ByteSpan raw = in.bytes(header.logLength);
    if (!in.ok() || !log.writeLog(raw)) return eStatus::LogShortRead;
    // The chunk may be longer than its header and log. The surplus is skipped, but no further than
    // the input reaches.
    in.skip(std::min<uint64_t>(head.length - used, in.remaining()));
    return eStatus::Ok;
}

} // namespace

eStatus writeEventPackage(CByteWriter& out, const CEventLog& log, SSize canvasSize, SPackageFormat format,
                          IProgress& progress) {
    if (log.committedEnd() == 0) return eStatus::LogEmpty;
    if (!log.isWellFormed()) return eStatus::LogCheckFailed;
    SPackageHeader header{describeLog(log, canvasSize), static_cast<uint32_t>(log.segmentCount())};
    // Checked before the cast, which would turn -1 into 65535. A version out of range leaves the
    // default in place.
    if (inRange(format.version, 0, CEventLog::kCurrentVersion))
        header.common.version = static_cast<uint16_t>(format.version);
    header.common.flags = format.flags;
    return writeOrCutBack(out, [&] {
        writeChunk(out, kEventPackageTag, header);
        writeEventBlocks(out, log, progress);
        return eStatus::Ok;
    });
}

eStatus writeOldEventChunk(CByteWriter& out, const CEventLog& log, SSize canvasSize) {
    if (!log.isWellFormed()) return eStatus::LogCheckFailed;
    return writeOrCutBack(out, [&] {
        // The segments are written straight into the chunk, so its head is completed by endChunk
        // afterwards, from this position.
        const size_t headPosition = beginChunk(out, kOldEventChunkTag);
        out.write(describeLog(log, canvasSize));
        for (size_t index = 0; index < log.segmentCount(); ++index) out.bytes(log.segment(index));
        endChunk(out, headPosition);
        return eStatus::Ok;
    });
}

// Moves `in` past a leading image record but not past the event header, so that the reader chosen
// next starts at its chunk's head.
CResult<SEventHeader> findEventHeader(CByteReader& in) {
    if (const auto first = fromBytes<SChunkHead>(in.rest()); first && first->tag == kImageRecordTag)
        if (skipChunk(in, in.position(), *first) != eStatus::Ok) return eStatus::ShortRead;
    SChunkHead head;
    SEventHeader header;
    // A temporary reader takes the header, which leaves `in` where it is.
    if (!CByteReader(in.rest()).read(head, header)) return eStatus::ShortRead;
    if (head.tag != kEventPackageTag && head.tag != kOldEventChunkTag) return eStatus::WrongTag;
    return header;
}

CResult<SFileSizeBounds> eventFileBounds(const CInputFile& file) {
    // Enough for either form, since the package header contains the whole header of the old chunk.
    const size_t headSize = kChunkHeadSize + recordSize<SPackageHeader>();
    CResult<Bytes> head = file.read(0, headSize);
    if (!head) return head.status();
    uint64_t start = 0;
    if (const auto first = fromBytes<SChunkHead>(*head); first && first->tag == kImageRecordTag) {
        // In 64 bits, so that a huge image length cannot wrap to a place near the start of the
        // file.
        start = kChunkHeadSize + uint64_t{first->length};
        head = file.read(start, headSize);
        if (!head) return head.status();
    }

    CByteReader in(*head);
    const std::optional<SChunkHead> chunk = fromBytes<SChunkHead>(*head);
    if (chunk && chunk->tag == kEventPackageTag) {
        const CResult<SPackageHeader> header = readPackageHeader(in);
        if (!header) return header.status();
        // The writer cuts the log into whole segments and a last one, each in a block of its own.
        const uint64_t length = header->common.logLength;
        // Rounded up: with segments of 1000 bytes, a log of 2500 gives 3499 / 1000 = 3 blocks.
        const uint64_t blocks = (length + header->segmentSize - 1) / header->segmentSize;
        const uint64_t blockHead = kChunkHeadSize + recordSize<SBlockHeader>();
        const uint64_t packed = largestStoredSize(header->segmentSize);
        // The least is all block heads and the log at its best compression; the most takes every
        // block as a full segment at its largest stored size, padded.
        return SFileSizeBounds{start + headSize + blocks * blockHead + smallestStoredSize(length),
                               start + headSize + blocks * (blockHead + packed + paddingTo4(packed))};
    }
    SChunkHead oldHead;
    SEventHeader header;
    if (!in.read(oldHead, header)) return eStatus::ShortRead;
    if (oldHead.tag != kOldEventChunkTag) return eStatus::WrongTag;
    if (const eStatus status = checkOldEventHeader(oldHead, header); status != eStatus::Ok) return status;
    // From what the header and log need up to what the chunk claims. The check above ensures that
    // the first is not the larger.
    return SFileSizeBounds{start + kChunkHeadSize + oldEventChunkUse(header),
                           start + kChunkHeadSize + uint64_t{oldHead.length}};
}

CResult<CEventLog> readEventData(CByteReader& in, IProgress& progress) {
    return guarded([&]() -> CResult<CEventLog> {
        const CResult<SEventHeader> header = findEventHeader(in);
        if (!header) return header.status();
        // A local log, so whatever was appended before a failure is dropped with it.
        CEventLog log;
        const bool isPackage = fromBytes<uint32_t>(in.rest()) == kEventPackageTag;
        const eStatus status = isPackage ? readEventPackage(in, log, progress) : readOldEventChunk(in, log);
        if (status != eStatus::Ok) return status;
        // Neither reader touches the format or the event count, so both are set here from the
        // header that was peeked at.
        log.setFormat(header->version, header->flags);
        log.setLoaded(header->eventCount);
        return log;
    });
}

} // namespace pictarelle
