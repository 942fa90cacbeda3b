// The bytes of a recording: packets back to back, in segments so that appending never moves what is recorded.
#pragma once

#include "engine/core/memory.h"
#include "engine/events/packet.h"

#include <optional>

namespace pictarelle {

// An event is a run of packets that ends with a command. Bytes between the committed end and the write position belong
// to an event that is not complete yet; readers do not see them.
class CEventLog {
public:
    static constexpr size_t kSegmentSize = 0x10000;
    static constexpr int kCurrentVersion = 34;

    // The version and the flags word of the package that the log came from.
    int version() const { return m_version; }
    uint16_t fileFlags() const { return m_fileFlags; }
    void setFormat(int version, uint16_t fileFlags);
    std::string_view eventFileExtension() const;

    size_t committedEnd() const { return m_committedEnd; }
    size_t writePosition() const { return m_writePosition; }
    int eventCount() const { return m_eventCount; }

    // At the write position. False, with nothing written, without memory or beyond what a file could hold.
    [[nodiscard]] bool writeLog(ByteSpan data);
    // The last write was refused because the log would have grown beyond what a file can hold.
    bool isFull() const { return m_full; }
    // Completes an event at the write position.
    void markEvent();
    // Forgets the incomplete event.
    void rollBack() { m_writePosition = m_committedEnd; }
    // Makes the log end at a position that it has reached before and that has not been overwritten since.
    void moveEnd(size_t position, int eventCount);
    // Commits everything that is written. The count is taken on trust, as far as that many events can fit.
    void setLoaded(int64_t eventCount);
    // Frees the segments that lie more than one beyond the write position.
    bool trimSegments();

    // Up to the committed end; answers the number of bytes read.
    size_t readLog(size_t position, std::span<uint8_t> target) const;
    size_t segmentCount() const { return (m_committedEnd + kSegmentSize - 1) / kSegmentSize; }
    // The committed bytes of a segment below segmentCount().
    ByteSpan segment(size_t index) const;

    std::optional<SPacketHeader> readHeader(size_t position) const;
    // The length of the body, with its tail, of the packet at a position. None for an unknown packet, or one that the
    // log ends in.
    std::optional<size_t> packetLength(size_t position) const;
    // None in the same cases. The next packet follows SRawPacket::storedSize() bytes on.
    std::optional<SRawPacket> readPacket(size_t position) const;
    // Every packet has a known length, and the last one ends where the log does.
    bool isWellFormed() const;

private:
    std::vector<CBuffer<uint8_t>> m_segments;
    size_t m_committedEnd = 0;
    size_t m_writePosition = 0;
    int m_eventCount = 0;
    int m_version = kCurrentVersion;
    uint16_t m_fileFlags = 0;
    bool m_full = false;
};

} // namespace pictarelle
