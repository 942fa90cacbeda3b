/*
 * Keeps a log of packets in equal segments and tracks two positions in it: writeLog appends at the
 * write position, and markEvent brings the committed end up to it. Reading stops at the committed
 * end and builds up in layers, from segment and readLog through readHeader and packetLength to
 * readPacket. Moving the end back leaves the bytes behind it in place, so it can move forward over
 * them again until they are overwritten or trimmed.
 */
#include "engine/events/event_log.h"

#include "engine/core/parallel.h"
#include "engine/events/packet_codec.h"

namespace pictarelle {
namespace {

// Files store the length of the log in 32 bits.
constexpr size_t kLongestLog = UINT32_MAX;

} // namespace

void CEventLog::setFormat(int version, uint16_t fileFlags) {
    m_version = version;
    m_fileFlags = fileFlags;
}

std::string_view CEventLog::eventFileExtension() const {
    if (m_version >= 32) return ".pe4";
    return m_version >= 16 ? ".pe3" : ".pes";
}

bool CEventLog::writeLog(ByteSpan data) {
    // Compared by subtraction so that a huge size cannot overflow a sum. The flag is set afresh by
    // each write, so running out of memory does not count as full.
    m_full = data.size() > kLongestLog - m_writePosition;
    if (m_full) return false;
    const size_t end = m_writePosition + data.size();
    // With one segment, a write position of 0x8000 and 0x20000 bytes to add, the end is 0x28000:
    // the second segment is filled whole and left uncleared, the third is cleared. If memory runs
    // out, segments already added stay for later writes, and the write position has not moved.
    while (m_segments.size() * kSegmentSize < end) {
        // A segment that this write fills whole is not cleared first, since its pages are then touched where it is
        // copied.
        const bool filled = (m_segments.size() + 1) * kSegmentSize <= end;
        CBuffer<uint8_t> added = filled ? CBuffer<uint8_t>::uncleared(kSegmentSize) : CBuffer<uint8_t>(kSegmentSize);
        if (!added.isValid()) {
            warnOutOfMemory();
            return false;
        }
        m_segments.push_back(std::move(added));
    }
    const size_t start = m_writePosition;
    // Takes positions in the log, not in the data, and splits the copy at segment borders.
    const auto copy = [&](size_t from, size_t to) {
        for (size_t position = from; position < to;) {
            const size_t offset = position % kSegmentSize;
            const size_t count = std::min(to - position, kSegmentSize - offset);
            std::copy_n(data.data() + (position - start), count, m_segments[position / kSegmentSize].data() + offset);
            position += count;
        }
    };
    // A pasted image is hundreds of megabytes, so its segments are copied on every core; a packet of a stroke is not.
    const size_t first = start / kSegmentSize, last = end == 0 ? 0 : (end - 1) / kSegmentSize;
    // An empty write at a segment border gives a last below first, which must not reach the
    // parallel branch as a count.
    if (last <= first) {
        copy(start, end);
    } else {
        // Each index is one segment, so no two threads write to the same one. The first and last
        // are cut to the ends of the data.
        parallelFor(static_cast<int64_t>(last - first + 1), grainFor(kSegmentSize), [&](int64_t begin, int64_t stop) {
            copy(std::max(start, (first + begin) * kSegmentSize), std::min(end, (first + stop) * kSegmentSize));
        });
    }
    m_writePosition = end;
    return true;
}

void CEventLog::markEvent() {
    moveEnd(m_writePosition, m_eventCount + 1);
}

void CEventLog::moveEnd(size_t position, int eventCount) {
    // Setting both positions also drops an incomplete event. The end cannot pass the segments that
    // are held.
    m_committedEnd = m_writePosition = std::min(position, m_segments.size() * kSegmentSize);
    m_eventCount = eventCount;
}

void CEventLog::setLoaded(int64_t eventCount) {
    // An event has at least one packet, and a packet at least its header.
    const auto most = static_cast<int64_t>(m_writePosition / kPacketHeaderSize);
    moveEnd(m_writePosition, static_cast<int>(std::clamp<int64_t>(eventCount, 0, most)));
}

bool CEventLog::trimSegments() {
    const size_t kept = m_writePosition / kSegmentSize + 2;
    if (m_segments.size() <= kept) return false;
    m_segments.resize(kept);
    return true;
}

size_t CEventLog::readLog(size_t position, std::span<uint8_t> target) const {
    size_t done = 0;
    // A position at or beyond the committed end reads nothing, which also keeps segment() within
    // its range.
    while (done < target.size() && position < m_committedEnd) {
        const ByteSpan source = segment(position / kSegmentSize).subspan(position % kSegmentSize);
        const size_t count = std::min(source.size(), target.size() - done);
        std::copy_n(source.data(), count, target.data() + done);
        done += count;
        position += count;
    }
    return done;
}

ByteSpan CEventLog::segment(size_t index) const {
    return {m_segments[index].data(), std::min(kSegmentSize, m_committedEnd - index * kSegmentSize)};
}

std::optional<SPacketHeader> CEventLog::readHeader(size_t position) const {
    std::array<uint8_t, kPacketHeaderSize> stored{};
    // Only the bytes really read are passed on, so a header cut short by the end of the log is not
    // padded with zeros.
    return fromBytes<SPacketHeader>(ByteSpan(stored).first(readLog(position, stored)));
}

std::optional<size_t> CEventLog::packetLength(size_t position) const {
    const std::optional<SPacketHeader> header = readHeader(position);
    if (!header) return std::nullopt;
    const size_t bodyPosition = position + kPacketHeaderSize;
    std::array<uint8_t, kLongestFixedBody> bodyStart{};
    const size_t available = readLog(bodyPosition, bodyStart);
    const std::optional<uint64_t> length = measurePacket(*header, ByteSpan(bodyStart).first(available));
    // The length comes from the data and may be huge, so it is compared with what remains instead
    // of being added to the position.
    if (!length || *length > m_committedEnd - bodyPosition) return std::nullopt;
    return *length;
}

std::optional<SRawPacket> CEventLog::readPacket(size_t position) const {
    const std::optional<size_t> length = packetLength(position);
    if (!length) return std::nullopt;
    // The length has been checked against the log by now, so the body allocated is never longer
    // than the log.
    SRawPacket packet{*readHeader(position), Bytes(*length)};
    readLog(position + kPacketHeaderSize, packet.body);
    return packet;
}

bool CEventLog::isWellFormed() const {
    for (size_t position = 0; position < m_committedEnd;) {
        const std::optional<size_t> length = packetLength(position);
        if (!length) return false;
        position += kPacketHeaderSize + *length;
    }
    return true;
}

} // namespace pictarelle
