/*
 * Runs a packet's field list against its stored bytes, in either direction. The list first passes
 * its fixed fields, then announces the length of what follows through beginTail, and goes on only
 * if the answer is true. From then on the body's full length is known: finish pads up to it or
 * gives up, and a reader refuses a tail of another size.
 */
#include "engine/events/packet_codec.h"

#include "engine/io/stored_text.h"

namespace pictarelle {

uint16_t storedTextLength(std::string_view text) {
    // With a closing zero and the padding, 65533 characters take 65534 bytes, the largest even
    // number that 16 bits hold. One character more would give 65536, which wraps to 0.
    constexpr size_t kLongestText = UINT16_MAX - 2;
    return static_cast<uint16_t>(paddedToEven(cutText(text, kLongestText).size() + 1));
}

bool CPacketWriter::beginTail(uint64_t length) {
    m_bodyLength = m_out.size() + length;
    return m_valid;
}

void CPacketWriter::text(const std::string& value, size_t length) {
    if (length == 0) return;
    const std::string_view kept = cutText(value, length - 1);
    m_out.bytes(bytesOf(kept));
    m_out.zeros(length - kept.size());
}

std::optional<SEncodedPacket> CPacketWriter::finish(SPacketHeader header) {
    const uint64_t written = m_out.size() + m_bulk.size();
    const uint64_t bodyLength = m_bodyLength.value_or(written);
    if (!m_valid || written > bodyLength) return std::nullopt;
    m_out.zeros(bodyLength - written);
    return SEncodedPacket{header, m_out.take(), m_bulk};
}

bool CPacketReader::beginTail(uint64_t length) {
    m_bodyLength = m_in.position() + length;
    // A measured body may end here, so the list has to stop before it touches the tail.
    if (m_purpose == ePurpose::Measure) return false;
    require(length == m_in.remaining());
    return isValid();
}

void CPacketReader::text(std::string& value, size_t length) {
    value = decodeStoredText(m_in.bytes(length));
}

void CPacketReader::bytes(Bytes& data, size_t length) {
    const ByteSpan stored = m_in.bytes(length);
    data.assign(stored.begin(), stored.end());
}

std::optional<uint64_t> CPacketReader::bodyLength() const {
    if (!m_in.ok()) return std::nullopt;
    return m_bodyLength.value_or(m_in.position());
}

} // namespace pictarelle
