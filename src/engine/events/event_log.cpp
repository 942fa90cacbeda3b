#include "engine/events/event_log.h"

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
    m_full = data.size() > kLongestLog - m_writePosition;
    if (m_full) return false;
    while (m_segments.size() * kSegmentSize < m_writePosition + data.size()) {
        CBuffer<uint8_t> added(kSegmentSize);
        if (!added.isValid()) {
            warnOutOfMemory();
            return false;
        }
        m_segments.push_back(std::move(added));
    }
    while (!data.empty()) {
        const size_t offset = m_writePosition % kSegmentSize;
        const size_t count = std::min(data.size(), kSegmentSize - offset);
        std::copy_n(data.data(), count, m_segments[m_writePosition / kSegmentSize].data() + offset);
        m_writePosition += count;
        data = data.subspan(count);
    }
    return true;
}

void CEventLog::markEvent() {
    moveEnd(m_writePosition, m_eventCount + 1);
}

void CEventLog::moveEnd(size_t position, int eventCount) {
    m_committedEnd = m_writePosition = std::min(position, m_segments.size() * kSegmentSize);
    m_eventCount = eventCount;
}

void CEventLog::setLoaded(int64_t eventCount) {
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
    return fromBytes<SPacketHeader>(ByteSpan(stored).first(readLog(position, stored)));
}

std::optional<size_t> CEventLog::packetLength(size_t position) const {
    const std::optional<SPacketHeader> header = readHeader(position);
    if (!header) return std::nullopt;
    const size_t bodyPosition = position + kPacketHeaderSize;
    std::array<uint8_t, kLongestFixedBody> bodyStart{};
    const size_t available = readLog(bodyPosition, bodyStart);
    const std::optional<uint64_t> length = measurePacket(*header, ByteSpan(bodyStart).first(available));
    if (!length || *length > m_committedEnd - bodyPosition) return std::nullopt;
    return *length;
}

std::optional<SRawPacket> CEventLog::readPacket(size_t position) const {
    const std::optional<size_t> length = packetLength(position);
    if (!length) return std::nullopt;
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
