#include "engine/events/event_log.h"
#include "support/allocation_failure.h"
#include "support/event_logs.h"

#include <gtest/gtest.h>

namespace pictarelle {
namespace {

// A data record that takes this many bytes of a log.
Bytes dataPacket(size_t storedSize) {
    Bytes packet = toBytes(uint8_t{1}, uint8_t{200}, static_cast<uint32_t>(storedSize - 6));
    while (packet.size() < storedSize) packet.push_back(static_cast<uint8_t>(packet.size() % 251));
    return packet;
}

TEST(EventLog, PacketsReadBackAcrossSegmentBoundaries) {
    // The second packet's header, length or data is split, or it starts a segment and ends with another.
    for (const size_t firstSize : {65535, 65532, 65000, 65536}) {
        const Bytes second = dataPacket(2 * 65536);
        CEventLog log;
        ASSERT_TRUE(log.writeLog(dataPacket(firstSize)) && log.writeLog(second));
        log.markEvent();
        EXPECT_TRUE(log.isWellFormed()) << firstSize;
        EXPECT_EQ(log.segmentCount(), 3U);
        EXPECT_EQ(log.readPacket(firstSize).value().body, Bytes(second.begin() + 2, second.end()));
    }
}

TEST(EventLog, UnknownOrCutPacketsHaveNoLength) {
    const std::vector<Bytes> cases{
        {3, 0, 0, 0},                   // no such group
        {4, 14, 0, 0, 0, 0},            // no such operation
        {2},                            // half a header
        {4, 1, 0, 0, 0},                // a fixed body cut short
        {0, 136, 1, 0},                 // a length cut short
        {1, 17, 255, 255, 255, 255, 0}, // a tail beyond the end
    };
    for (const Bytes& bytes : cases) {
        EXPECT_FALSE(logOf(bytes).packetLength(0)) << testing::PrintToString(bytes);
        EXPECT_FALSE(logOf(bytes).isWellFormed());
    }
}

TEST(EventLog, AnIncompleteEventIsNotRead) {
    CEventLog log = logOf(dataPacket(10), 1);
    ASSERT_TRUE(log.writeLog(dataPacket(8)));
    EXPECT_EQ(bytesOfLog(log), dataPacket(10));
    EXPECT_FALSE(log.readPacket(10));
}

TEST(EventLog, WritesNothingWithoutMemory) {
    CEventLog log;
    const CAllocationFailure failure(1);
    EXPECT_FALSE(log.writeLog(dataPacket(70000)));
    EXPECT_EQ(log.writePosition(), 0U);
}

TEST(EventLog, ExtensionFollowsTheVersion) {
    CEventLog log;
    for (const auto& [version, extension] : {std::pair{15, ".pes"}, {16, ".pe3"}, {31, ".pe3"}, {32, ".pe4"}}) {
        log.setFormat(version, 0);
        EXPECT_EQ(log.eventFileExtension(), extension);
    }
}

} // namespace
} // namespace pictarelle
