/*
 * Stores a picture as a chunk of compressed pixels behind a descriptor, and reads it back. Writing
 * compresses, then scrambles if the kind asks for it, then emits the chunk; reading checks the
 * head and descriptor, unscrambles and decompresses. The raster functions are thin layers over
 * this pair that add sizes and limits, and the search steps from chunk to chunk until it can hand
 * a thumbnail to the same reader.
 */
#include "engine/io/image_record.h"

#include "engine/io/compressor.h"
#include "engine/io/image/decoded_image.h"

#include <limits>

namespace pictarelle {
namespace {

// Part of the format: the descriptor does not record it, so another value would make existing
// scrambled records unreadable.
constexpr size_t kScramblePiece = 16384;
// Groups of 7 bytes are reversed and every third byte is masked with 0xA5, the complement of 0x5A.
// Readers take these values from the descriptor, not from here.
constexpr SScramble kOwnScramble{7, 0x5A, 2, 0};

bool isKnownKind(eImageKind kind) {
    return kind == eImageKind::Plain || kind == eImageKind::Scrambled;
}

// Both steps of scrambling start afresh in every piece, and each undoes itself.
template <class Step> void forEachPiece(std::span<uint8_t> data, Step step) {
    for (size_t start = 0; start < data.size(); start += kScramblePiece)
        step(data.subspan(start, std::min(kScramblePiece, data.size() - start)));
}

void reverseGroups(std::span<uint8_t> data, const SScramble& scramble) {
    const size_t length = scramble.groupLength;
    // A length of 0 would keep the loop below from ever advancing, and 1 would change nothing.
    if (length <= 1) return;
    forEachPiece(data, [length](std::span<uint8_t> piece) {
        // Bytes after the last whole group stay put: a full piece holds 2340 groups of 7, which
        // leaves 4 bytes as they are.
        for (; piece.size() >= length; piece = piece.subspan(length)) std::reverse(piece.data(), piece.data() + length);
    });
}

void maskBytes(std::span<uint8_t> data, const SScramble& scramble) {
    if (scramble.key == 0) return;
    forEachPiece(data, [&scramble](std::span<uint8_t> piece) {
        // With a step of 2 this masks bytes 0, 3, 6 and so on of each piece. The last one in a
        // full piece is 16383, and the next piece starts again at its own byte 0, so two
        // neighbouring bytes are masked there.
        for (size_t i = 0; i < piece.size(); i += scramble.step + 1) piece[i] ^= static_cast<uint8_t>(~scramble.key);
    });
}

template <class Raster>
eStatus writeRaster(CByteWriter& out, SSize sourceSize, const Raster& image, eImageKind kind, eImageFormat format) {
    const SScramble scramble = kind == eImageKind::Scrambled ? kOwnScramble : SScramble{};
    return writeThumbRec(out, {kind, format, scramble, sourceSize, image.size()}, bytesOf(image.pixels()));
}

// A record may hold fewer bytes than its image, whose rest is then zero, but not so few that the size is absurd.
template <class Raster> CResult<Raster> rasterOf(const SImageRecord& record) {
    const SSize size = record.descriptor.imageSize;
    if (size.isEmpty()) return eStatus::InvalidData;
    if (size.area() > kMaxImagePixels) return eStatus::ImageTooLarge;
    // Checked before the raster is allocated, so that a tiny record cannot claim a huge picture.
    if (!canDecompressTo(record.descriptor.storedLength, size.area() * Raster::bytesPerPixel()))
        return eStatus::InvalidData;
    Raster image(size);
    if (!image.isValid()) return eStatus::NoMemory;

    const std::span<uint8_t> target = writableBytesOf(image.pixels());
    // Pixels beyond the image's size are dropped.
    std::copy_n(record.pixels.data(), std::min(target.size(), record.pixels.size()), target.data());
    return image;
}

CResult<SImageRecord> unpack(const SImageDescriptor& descriptor, ByteSpan stored) {
    Bytes unscrambled;
    if (descriptor.kind == eImageKind::Scrambled) {
        // Keeps the end iterator below from moving in front of the beginning.
        if (descriptor.scramble.trailerLength > stored.size()) return eStatus::InvalidData;
        unscrambled.assign(stored.begin(), stored.end() - descriptor.scramble.trailerLength);
        // The writer reverses and then masks, so the mask has to come off first: it was laid over
        // the bytes in their reversed places.
        maskBytes(unscrambled, descriptor.scramble);
        reverseGroups(unscrambled, descriptor.scramble);
        stored = unscrambled;
    }
    std::optional<Bytes> pixels = decompressToMemory(stored, descriptor.rawLength);
    if (!pixels) return eStatus::InvalidData;
    return SImageRecord{descriptor, std::move(*pixels)};
}

} // namespace

eStatus writeThumbRec(CByteWriter& out, SImageDescriptor descriptor, ByteSpan pixels) {
    if (!isKnownKind(descriptor.kind)) return eStatus::UnknownImageKind;
    return writeOrCutBack(out, [&] {
        Bytes stored = compressToMemory(pixels);
        if (descriptor.kind == eImageKind::Scrambled) {
            reverseGroups(stored, descriptor.scramble);
            maskBytes(stored, descriptor.scramble);
            // The trailer is added after both steps and so is not scrambled; unpack cuts it off
            // before undoing them.
            stored.resize(stored.size() + descriptor.scramble.trailerLength);
        }
        descriptor.storedLength = static_cast<uint32_t>(stored.size());
        descriptor.rawLength = static_cast<uint32_t>(pixels.size());
        writeChunk(out, kImageRecordTag, descriptor, stored);
        return eStatus::Ok;
    });
}

eStatus writeThumbRecTMTC(CByteWriter& out, SSize sourceSize, const TMTC& image, eImageKind kind, eImageFormat format) {
    return writeRaster(out, sourceSize, image, kind, format);
}

eStatus writeThumbRecChannel(CByteWriter& out, const TChannel& image, eImageKind kind, eImageFormat format) {
    return writeRaster(out, image.size(), image, kind, format);
}

CResult<SImageRecord> readThumbRec(CByteReader& in) {
    constexpr size_t kDescriptorSize = recordSize<SImageDescriptor>();
    SChunkHead head;
    SImageDescriptor descriptor;
    if (!in.read(head, descriptor)) return eStatus::ShortWrite;
    if (head.tag != kImageRecordTag) return eStatus::WrongTag;
    if (!isKnownKind(descriptor.kind)) return eStatus::UnknownImageKind;
    // Guarantees that the subtraction below cannot wrap and that the stored bytes lie within the
    // chunk. A longer chunk is accepted, and its surplus bytes are passed over.
    if (head.length < kDescriptorSize + descriptor.storedLength) return eStatus::InvalidData;

    const ByteSpan data = in.bytes(head.length - kDescriptorSize);
    if (!in.ok()) return eStatus::ShortRead;
    return guarded([&] { return unpack(descriptor, data.first(descriptor.storedLength)); });
}

CResult<TMTC> readThumbRecTMTC(CByteReader& in) {
    const CResult<SImageRecord> record = readThumbRec(in);
    if (!record) return record.status();
    return rasterOf<TMTC>(*record);
}

CResult<TChannel> readThumbRecChannel(CByteReader& in) {
    const CResult<SImageRecord> record = readThumbRec(in);
    if (!record) return record.status();
    // Tested only after the whole record has been read, so the reader already stands past it when
    // the format is refused.
    const eImageFormat format = record->descriptor.format;
    if (format != eImageFormat::ToneTile && format != eImageFormat::Channel) return eStatus::UnsupportedFormat;
    return rasterOf<TChannel>(*record);
}

uint64_t largestImageRecord(int bytesPerPixel) {
    constexpr uint64_t kLargestTrailer = std::numeric_limits<uint8_t>::max();
    // Widened to 64 bits before multiplying, so that the product does not overflow an int.
    const uint64_t stored = largestStoredSize(uint64_t{kMaxImagePixels} * bytesPerPixel) + kLargestTrailer;
    return kChunkHeadSize + recordSize<SImageDescriptor>() + stored + paddingTo4(stored);
}

CResult<std::optional<TMTC>> findThumbInFile(CByteReader& in) {
    while (!in.atEnd()) {
        const size_t headPosition = in.position();
        SChunkHead head;
        SImageDescriptor descriptor;
        // Only an image record is sure to have a descriptor after its head; other chunks may be
        // shorter than one.
        if (!in.read(head) || (head.tag == kImageRecordTag && !in.read(descriptor))) return eStatus::ShortRead;
        if (head.tag == kImageRecordTag && descriptor.format == eImageFormat::Thumbnail) {
            in.seek(headPosition);
            CResult<TMTC> thumbnail = readThumbRecTMTC(in);
            // A damaged thumbnail ends the search with its error; later chunks are not tried.
            if (!thumbnail) return thumbnail.status();
            return std::optional(std::move(*thumbnail));
        }
        // The reader may already be past a descriptor here, so the skip is given the head's
        // position to measure from.
        if (const eStatus status = skipChunk(in, headPosition, head); status != eStatus::Ok) return status;
    }
    return std::optional<TMTC>();
}

} // namespace pictarelle
