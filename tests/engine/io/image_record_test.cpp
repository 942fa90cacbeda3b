/*
 * Writes image records into memory, compares their bytes with the expected layout and reads them
 * back whole, cut short or with a field overwritten. A record is a 48-byte header followed by a
 * zlib stream, which may be scrambled, so stored data is looked for from kHeaderSize on. Failures
 * come back as a status, and the tests check which one.
 */
#include "engine/io/compressor.h"
#include "engine/io/image_record.h"
#include "support/rasters.h"

#include <gtest/gtest.h>

namespace pictarelle {
namespace {

constexpr size_t kHeaderSize = 48;

Bytes recordOf(const TChannel& channel, eImageKind kind) {
    CByteWriter out;
    EXPECT_EQ(writeThumbRecChannel(out, channel, kind, eImageFormat::Channel), eStatus::Ok);
    return out.take();
}

TEST(ImageRecord, HasItsLayoutAndStoresAChannelBottomRowFirst) {
    const Bytes record = recordOf(channelOf({{1, 2, 3}, {4, 5, 6}}), eImageKind::Plain);
    // So few bytes are stored as they are: 17 with the zlib stream's head, block head and checksum.
    const Bytes header{'P', 'T', 'N', 'L', 60, 0, 0, 0, 1,  0, 4, 0, 0, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0,
                       3,   0,   0,   0,   2,  0, 0, 0, 17, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // The 17 stored bytes are padded to 20, a multiple of four, and 48 + 20 = 68. The chunk length
    // of 60 leaves out the tag and itself, while the stored length stays 17.
    ASSERT_EQ(record.size(), 68U);
    EXPECT_EQ(Bytes(record.begin(), record.begin() + kHeaderSize), header);
    EXPECT_EQ(decompressToMemory(ByteSpan(record).subspan(kHeaderSize), 6), (Bytes{4, 5, 6, 1, 2, 3}));
}

TEST(ImageRecord, ScramblingRestartsInEveryPieceAndIsUndone) {
    // Noise hardly compresses, so these 20000 bytes stay longer than one piece of 16384 and reach
    // the restart.
    const TChannel noise = randomChannel({200, 100});
    SImageDescriptor descriptor{eImageKind::Scrambled, eImageFormat::Channel, {5, 0x0F, 2, 3}, {}, noise.size()};
    CByteWriter out;
    ASSERT_EQ(writeThumbRec(out, descriptor, noise.pixels()), eStatus::Ok);

    const Bytes plain = compressToMemory(noise.pixels());
    const ByteSpan stored = ByteSpan(out.data()).subspan(kHeaderSize);
    // Bytes are reversed in groups of five, so 0 comes from 4 and 6 from 8, and some are flipped
    // with 0xF0. A piece holds 3276 groups and 4 bytes left over, which keep their places; at
    // 16384 the grouping starts afresh, from 16388.
    EXPECT_EQ(stored[0], plain[4] ^ 0xF0);
    EXPECT_EQ(stored[1], plain[3]);
    EXPECT_EQ(stored[6], plain[8] ^ 0xF0);
    EXPECT_EQ(stored[16382], plain[16382]); // in the piece's last, partial group
    EXPECT_EQ(stored[16383], plain[16383] ^ 0xF0);
    EXPECT_EQ(stored[16384], plain[16388] ^ 0xF0);

    CByteReader in(out.data());
    const CResult<SImageRecord> record = readThumbRec(in);
    ASSERT_TRUE(record);
    EXPECT_TRUE(std::ranges::equal(record->pixels, noise.pixels()));
    EXPECT_EQ(record->descriptor.storedLength, plain.size() + 3);
    EXPECT_TRUE(in.atEnd());
}

TEST(ImageRecord, AShortHeadAndShortDataHaveTheirOwnCodes) {
    const Bytes record = recordOf(randomChannel({3, 3}), eImageKind::Scrambled);
    for (size_t size = 0; size < record.size(); ++size) {
        CByteReader in(ByteSpan(record).first(size));
        // The boundary is exact: 47 bytes give 8 and 48 give 9, as does a record just one byte
        // short.
        EXPECT_EQ(statusCode(readThumbRecChannel(in).status()), size < kHeaderSize ? 8 : 9) << size;
    }
}

TEST(ImageRecord, NoFieldIsTrusted) {
    const struct {
        size_t offset;
        Bytes value;
        eStatus status;
    } cases[] = {
        {0, {'X'}, eStatus::WrongTag},
        {4, {39}, eStatus::InvalidData},
        {8, {3}, eStatus::UnknownImageKind},
        {9, {3}, eStatus::Ok}, // only the kind's low byte counts
        {10, {3}, eStatus::UnsupportedFormat},
        {15, {200}, eStatus::InvalidData},               // trailer
        {24, toBytes(-1), eStatus::InvalidData},         // width
        {24, toBytes(9000, 9000), eStatus::InvalidData}, // far more pixels than stored
        {24, toBytes(65536, 65536), eStatus::ImageTooLarge},
        {32, toBytes(-1), eStatus::InvalidData}, // stored length
        {36, toBytes(-1), eStatus::InvalidData}, // raw length
        {36, toBytes(8), eStatus::InvalidData},
        {52, {0xAA, 0x55}, eStatus::InvalidData}, // compressed data
    };
    for (const auto& [offset, value, status] : cases) {
        // A fresh record for each row keeps the faults apart. Its 3 x 3 channel has 9 raw bytes,
        // so a raw length of 8 is wrong, and a chunk length of 39 can't hold the 40 header bytes
        // that follow it.
        Bytes record = recordOf(randomChannel({3, 3}), eImageKind::Scrambled);
        std::ranges::copy(value, record.data() + offset);
        CByteReader in(record);
        EXPECT_EQ(readThumbRecChannel(in).status(), status) << offset;
    }
}

TEST(ImageRecord, PixelsThatAreNotStoredAreZero) {
    CByteWriter out;
    // Five bytes for two pixels of four: the first is whole, the second has 5 as its lowest byte
    // and zeros above.
    writeThumbRec(out, {.imageSize = {2, 1}}, Bytes{1, 2, 3, 4, 5});
    CByteReader in(out.data());
    const CResult<TMTC> image = readThumbRecTMTC(in);
    ASSERT_TRUE(image);
    EXPECT_TRUE(samePixels(*image, rasterOf({{0x04030201, 0x00000005}})));
}

TEST(ImageRecord, TheThumbnailIsFoundAmongOtherChunksAndImages) {
    const TMTC thumbnail = randomRaster({5, 4});
    CByteWriter out;
    writeChunk(out, chunkTag("ABCD"), uint32_t{1});
    writeThumbRecTMTC(out, {2, 2}, randomRaster({2, 2}), eImageKind::Plain, eImageFormat::Icon);
    const size_t thumbnailStart = out.size();
    writeThumbRecTMTC(out, {50, 40}, thumbnail, eImageKind::Scrambled);
    const auto search = [&](size_t size) {
        CByteReader in(ByteSpan(out.data()).first(size));
        return findThumbInFile(in);
    };

    const auto found = search(out.size());
    ASSERT_TRUE(found && *found);
    EXPECT_TRUE(samePixels(**found, thumbnail));
    // This cut falls between chunks, so the search succeeds and holds nothing. One byte less
    // breaks the Icon record, and that is an error.
    const auto none = search(thumbnailStart);
    EXPECT_TRUE(none && !*none);
    EXPECT_EQ(search(thumbnailStart - 1).status(), eStatus::ChunkBeyondEnd);
}

} // namespace
} // namespace pictarelle
