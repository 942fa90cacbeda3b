// The image record, a chunk that holds one compressed picture: a file's thumbnail, a pen tip, an icon or a tone tile.
#pragma once

#include "engine/core/raster.h"
#include "engine/io/chunk.h"

namespace pictarelle {

constexpr uint32_t kImageRecordTag = chunkTag("PTNL");

enum class eImageKind : uint8_t { Plain = 1, Scrambled = 2 };

enum class eImageFormat : uint16_t {
    Thumbnail = 0, // 32 bits
    ToneTile = 2,  // 8 bits, of a generated tone
    Icon = 3,      // 32 bits
    Channel = 4,   // 8 bits, a pen tip or a pattern's tile
};

struct SScramble {
    uint8_t groupLength = 0; // the bytes of each whole group are reversed
    uint8_t key = 0;         // its complement masks bytes; 0 masks none
    uint8_t step = 0;        // the bytes left alone between two masked ones
    uint8_t trailerLength = 0;
    constexpr void fields(auto& io) { io(groupLength, key, step, trailerLength); }
};

struct SImageDescriptor {
    eImageKind kind = eImageKind::Plain;
    eImageFormat format = eImageFormat::Thumbnail;
    SScramble scramble;
    SSize sourceSize; // for a thumbnail, the canvas
    SSize imageSize;
    uint32_t storedLength = 0; // the trailer included
    uint32_t rawLength = 0;
    constexpr void fields(auto& io) {
        io(kind, SPadding{1}, format, scramble, sourceSize, imageSize, storedLength, rawLength, SPadding{8});
    }
};

struct SImageRecord {
    SImageDescriptor descriptor;
    Bytes pixels;
};

// The writers leave nothing behind when they fail. writeThumbRec fills in the descriptor's two lengths itself.
eStatus writeThumbRec(CByteWriter& out, SImageDescriptor descriptor, ByteSpan pixels);
eStatus writeThumbRecTMTC(CByteWriter& out, SSize sourceSize, const TMTC& image, eImageKind kind,
                          eImageFormat format = eImageFormat::Thumbnail);
eStatus writeThumbRecChannel(CByteWriter& out, const TChannel& image, eImageKind kind, eImageFormat format);

// The readers start at the record's head and, when they succeed, stop at its end. A short head gives ShortWrite, short
// data ShortRead, and sizes or data that make no sense InvalidData.
CResult<SImageRecord> readThumbRec(CByteReader& in);
CResult<TMTC> readThumbRecTMTC(CByteReader& in);
// UnsupportedFormat unless the record holds 8-bit pixels.
CResult<TChannel> readThumbRecChannel(CByteReader& in);

// The longest record that the readers take, for an image of that many bytes a pixel.
uint64_t largestImageRecord(int bytesPerPixel);

// Searches the chunks that remain for a thumbnail. Finding none is no failure.
CResult<std::optional<TMTC>> findThumbInFile(CByteReader& in);

} // namespace pictarelle
