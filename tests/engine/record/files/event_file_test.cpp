/*
 * Saves a small drawn picture as an event file, reads it back into a second picture and compares
 * the bytes of the two event logs. The fixture's save gives the file as a list of chunks, so a
 * test can check the tags, or overwrite one field and write the result back under the same path.
 * Other tests write packages to memory and read them from there, which lets them choose the log's
 * exact size and the number of threads.
 */
#include "engine/core/parallel.h"
#include "engine/events/event_mngr.h"
#include "engine/record/files/event_file.h"
#include "engine/record/files/event_package.h"
#include "engine/record/files/thumbnails.h"
#include "support/address_space_limit.h"
#include "support/chunks.h"
#include "support/event_logs.h"
#include "support/rasters.h"
#include "support/temp_folder.h"
#include "support/test_picture.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <thread>

namespace pictarelle {
namespace {

class EventFile : public testing::Test {
protected:
    // The log must hold something, as a save with an empty one fails.
    EventFile() { picture.drawStroke({{5, 5}, {40, 30}}); }

    // A call replaces a.pe4, so a test that reads the path afterwards gets the last save.
    SChunkList save(const SEventFileOptions& options) {
        EXPECT_TRUE(saveEventFile(path, picture.paper, options));
        return SChunkList(folder.read("a.pe4"));
    }

    CTempFolder folder;
    // Members are made in this order: path needs folder, and progress comes from the prompts of
    // picture.
    std::string path = folder.file("a.pe4");
    CTestPicture picture;
    CTestPicture player{SSize{}};
    std::unique_ptr<IProgress> progress = picture.prompts.openProgress(1, {}, {});
};

TEST_F(EventFile, HoldsTheLogWithItsEndMarkerInEitherForm) {
    picture.drawStroke({{9, 5}, {9, 30}});
    picture.paper.undo();
    const Bytes recorded = bytesOfLog(picture.paper.events().log());
    Bytes expected = recorded;
    // The two bytes are the end marker that a save adds to the file's copy of the log. The
    // recorder's own log must stay without it, or events recorded later would follow an end, so it
    // is compared with the untouched bytes after the loop.
    expected.insert(expected.end(), {2, 255});

    const std::vector<std::pair<SEventFileOptions, std::string>> cases{
        {{}, "PTNL PEVP PBEV"},
        {{.withThumbnail = false}, "PEVP PBEV"},
        {{.packageFormat = false}, "PTNL PEVS"},
    };
    for (const auto& [options, tags] : cases) {
        EXPECT_EQ(save(options).tags(), tags);
        ASSERT_EQ(readEventFile(path, player.paper), eStatus::Ok);
        EXPECT_EQ(bytesOfLog(player.paper.events().log()), expected);
        EXPECT_EQ(player.paper.events().log().eventCount(), 4);
        const CResult<SFilePreview> preview = loadEventFileThumb(path);
        ASSERT_TRUE(preview);
        EXPECT_EQ(preview->canvasSize, (SSize{64, 48}));
        EXPECT_EQ(preview->thumbnail.has_value(), options.withThumbnail);
    }
    EXPECT_EQ(bytesOfLog(picture.paper.events().log()), recorded);
    EXPECT_FALSE(picture.paper.canRedo());
    EXPECT_TRUE(picture.paper.undo());
}

TEST_F(EventFile, VersionAndFlagsComeBackAndDecideTheScrambling) {
    EXPECT_EQ(save({}).get<eImageKind>(0, 8), eImageKind::Plain);
    EXPECT_EQ(save({.version = 15}).get<eImageKind>(0, 8), eImageKind::Plain);
    // Chunk 0 is the thumbnail here, so the package head is chunk 1. A version of 35 is written as
    // 34, while a file that claims 35 is refused with code 12 in the damage test.
    EXPECT_EQ(save({.version = 35}).get<uint16_t>(1, 16), 34);
    EXPECT_EQ(save({.version = 16, .fileFlags = 5}).get<eImageKind>(0, 8), eImageKind::Scrambled);
    ASSERT_EQ(readEventFile(path, player.paper), eStatus::Ok);
    EXPECT_EQ(player.paper.events().log().version(), 16);
    EXPECT_EQ(player.paper.events().log().fileFlags(), 5);
}

TEST_F(EventFile, RecordingGoesOnAfterAFailedSave) {
    const Bytes recorded = bytesOfLog(picture.paper.events().log());
    EXPECT_FALSE(saveEventFile(folder.file("no folder/a.pe4"), picture.paper));
    EXPECT_TRUE(picture.paper.events().isRecording());
    EXPECT_EQ(bytesOfLog(picture.paper.events().log()), recorded);

    // Clearing leaves no events to write, so the save fails and must leave no file behind, not
    // even a partial one.
    picture.paper.events().clear();
    EXPECT_FALSE(saveEventFile(path, picture.paper));
    EXPECT_THAT(folder.names(), testing::IsEmpty());
}

TEST_F(EventFile, DamageGetsItsStatus) {
    const SChunkList package = save({.withThumbnail = false});
    const SChunkList older = save({.withThumbnail = false, .packageFormat = false});
    struct SCase {
        SChunkList file;
        size_t chunk;
        size_t offset;
        uint32_t value;
        int code;
    };
    // Without a thumbnail, chunk 0 is the head. The value replaces four bytes, which at offset 16
    // cover two fields of 16 bits: 0x10022 is 34 in the low half, a valid version, and 1 in the
    // high half, so that only the flags are wrong.
    std::vector<SCase> cases{
        {package, 0, 0, chunkTag("PPIM"), 16},
        {package, 0, 4, 52, 17},      // header length
        {package, 0, 16, 35, 12},     // version
        {package, 0, 28, 100000, 9},  // a log longer than its blocks
        {package, 0, 28, 10, 20},     // and shorter
        {package, 0, 40, 0, 42},      // no segments
        {package, 0, 44, 32768, 44},  // segment size
        {package, 1, 0, 0, 16},       // block tag
        {package, 1, 4, 19, 17},      // block length
        {package, 1, 8, 777, 0},      // the position does not count
        {package, 1, 12, 65537, 44},  // raw length
        {package, 1, 12, 10, 20},     // raw length
        {package, 1, 16, 100000, 20}, // stored length
        {older, 0, 16, 35, 12},       // version
        {older, 0, 16, 0x10022, 15},  // flags
        {older, 0, 28, ~0U, 17},      // a log longer than the chunk
    };
    // Each case owns its copy of the file, so one damage does not carry over into the next.
    for (SCase& damage : cases) {
        damage.file.set(damage.chunk, damage.offset, toBytes(damage.value));
        folder.write("a.pe4", damage.file.joined());
        EXPECT_EQ(statusCode(readEventFile(path, player.paper)), damage.code)
            << damage.chunk << " at " << damage.offset;
    }
    EXPECT_EQ(readEventFile(folder.file("none.pe4"), player.paper), eStatus::FileMissing);
}

// Its header is read first: a file longer than its log could take, or shorter than the log that it announces, is
// not read further. Such a file may be far larger than memory.
TEST_F(EventFile, AFileLongerOrShorterThanItsHeaderDescribesIsNotRead) {
    const Bytes withThumbnail = save({}).joined();
    const Bytes package = save({.withThumbnail = false}).joined();
    const Bytes older = save({.withThumbnail = false, .packageFormat = false}).joined();
    const std::pair<Bytes, uint64_t> cases[] = {
        {withThumbnail, uint64_t{6} << 30},
        {package, uint64_t{6} << 30},
        {package, 60}, // in the head of the first block
        {older, older.size() + 4},
        {older, older.size() - 4},
    };
    for (const auto& [file, size] : cases) {
        folder.write("a.pe4", file);
        std::filesystem::resize_file(path, size);
        // Six GiB cannot be loaded in an address space of 256 MiB, so a reader that took in the
        // file before comparing sizes would fail here. The limit ends with each pass of the loop,
        // before the next file is written.
        const CAddressSpaceLimit memory(uint64_t{256} << 20);
        EXPECT_EQ(readEventFile(path, player.paper), eStatus::WrongFileSize) << size;
    }
    // Exactly as long as a header allows.
    folder.write("a.pe4", older);
    EXPECT_EQ(readEventFile(path, player.paper), eStatus::Ok);
}

TEST_F(EventFile, PackageHasABlockForEachSegment) {
    for (const auto& [size, tags] : {std::pair{65536, "PEVP PBEV"}, {65537, "PEVP PBEV PBEV"}}) {
        CByteWriter packet;
        // Two single bytes and a length of four make a packet head of 6, so the packet is exactly
        // size bytes long. 65536 fills one segment, and 65537 puts a single byte into a second.
        packet.write(uint8_t{1}, uint8_t{0}, size - 6);
        packet.bytes(randomChannel({size - 6, 1}).pixels());
        CByteWriter out;
        ASSERT_EQ(writeEventPackage(out, logOf(packet.data()), {8, 8}, {}, *progress), eStatus::Ok);
        EXPECT_EQ(SChunkList(out.data()).tags(), tags);
        CByteReader in(out.data());
        const CResult<CEventLog> log = readEventData(in, *progress);
        ASSERT_TRUE(log);
        EXPECT_EQ(bytesOfLog(*log), packet.data());
    }
}

// Counts the steps, and notices any that it is told of on another thread than the one that made it.
class CCountingProgress final : public IProgress {
public:
    void setTitleLine(std::string_view) override {}
    void setMessage(std::string_view) override {}
    void setRange(int, int) override {}
    void advance(int count) override {
        steps += count;
        // Stays set, so one call from another thread is enough to show.
        toldElsewhere |= std::this_thread::get_id() != m_owner;
    }

    int steps = 0;
    bool toldElsewhere = false;

private:
    // Taken when the object is made, so it has to be made on the thread that calls the writer or
    // reader.
    std::thread::id m_owner = std::this_thread::get_id();
};

TEST(EventPackage, ALongLogIsTheSameOnAnyNumberOfThreadsAndIsToldInOrder) {
    // Batches of 64 segments and 6, the last of them not full.
    constexpr int kSegments = 70;
    // The log is 70 x 65536 - 1000 = 4586520 bytes, so the last segment holds 64536 and is the
    // only one not full.
    constexpr int kSize = kSegments * 0x10000 - 1000;
    constexpr size_t kDamagedBlock = 40;
    constexpr size_t kBlockData = 28;
    CByteWriter packet;
    packet.write(uint8_t{1}, uint8_t{0}, kSize - 6);
    packet.bytes(randomChannel({kSize - 6, 1}).pixels());
    const CEventLog log = logOf(packet.data());

    const auto written = [&](int threads) {
        const CThreadCount chosen(threads);
        CCountingProgress progress;
        CByteWriter out;
        EXPECT_EQ(writeEventPackage(out, log, {8, 8}, {}, progress), eStatus::Ok);
        EXPECT_EQ(progress.steps, kSegments);
        EXPECT_FALSE(progress.toldElsewhere);
        return out.take();
    };
    const Bytes bytes = written(1);
    EXPECT_EQ(SChunkList(bytes).chunks.size(), kSegments + 1U);
    EXPECT_EQ(written(4), bytes);

    SChunkList damaged(bytes);
    // Chunk 0 is the package head, so block 40 is chunk 41.
    damaged.set(1 + kDamagedBlock, kBlockData + 4, Bytes(16, 0xFF));
    for (const int threads : {1, 4}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        const CThreadCount chosen(threads);
        CCountingProgress progress;
        CByteReader in(bytes);
        const CResult<CEventLog> read = readEventData(in, progress);
        ASSERT_TRUE(read);
        EXPECT_EQ(bytesOfLog(*read), packet.data());
        EXPECT_EQ(progress.steps, kSegments);
        EXPECT_FALSE(progress.toldElsewhere);

        CCountingProgress damageProgress;
        const Bytes damagedBytes = damaged.joined();
        CByteReader damagedIn(damagedBytes);
        EXPECT_EQ(readEventData(damagedIn, damageProgress).status(), eStatus::InvalidData);
        // Blocks 0 to 39 are told and the damaged one is not. It lies inside the first batch of
        // 64, so this also shows that blocks behind it, which other threads may have unpacked
        // already, are not counted.
        EXPECT_EQ(damageProgress.steps, static_cast<int>(kDamagedBlock));
    }
}

TEST_F(EventFile, AnEmptyOrBrokenLogIsNotWritten) {
    CByteWriter out;
    EXPECT_EQ(writeEventPackage(out, {}, {8, 8}, {}, *progress), eStatus::LogEmpty);
    EXPECT_EQ(writeEventPackage(out, logOf(Bytes{3, 0}), {8, 8}, {}, *progress), eStatus::LogCheckFailed);
    EXPECT_EQ(writeOldEventChunk(out, logOf(Bytes{3, 0}), {8, 8}), eStatus::LogCheckFailed);
    // The three calls share one writer, so a size of 0 shows that they refuse the log before
    // writing even a head.
    EXPECT_EQ(out.size(), 0U);
}

} // namespace
} // namespace pictarelle
