// Turns packets into their stored bytes and back, through the field list of their type.
#pragma once

#include "engine/events/packet.h"
#include "engine/io/byte_reader.h"
#include "engine/io/byte_writer.h"

#include <string>

namespace pictarelle {

struct SEncodedPacket {
    SPacketHeader header;
    Bytes body;
    // Follows the body. It is still the caller's memory, so that a pasted image is copied only once.
    ByteSpan bulk;
};

class CPacketWriter {
public:
    template <class... Fields> void operator()(Fields&&... list) { m_out(list...); }

    // A condition that the fields must meet; a packet that breaks one is neither written nor read.
    void require(bool condition) { m_valid = m_valid && condition; }
    // Ends the fixed part of the body. What follows is padded with zeros to this length. The field list must stop
    // when the answer is false.
    bool beginTail(uint64_t length);

    void text(const std::string& value, size_t length);
    void bytes(const Bytes& data, size_t /*length*/) { m_out.bytes(data); }
    // Only as the last field, and with no padding after it.
    void view(ByteSpan data, size_t /*length*/) { m_bulk = data; }
    template <class Item> void items(const std::vector<Item>& list, size_t /*count*/) {
        for (const Item& item : list) m_out.write(item);
    }

    std::optional<SEncodedPacket> finish(SPacketHeader header);

private:
    CByteWriter m_out;
    ByteSpan m_bulk;
    std::optional<uint64_t> m_bodyLength;
    bool m_valid = true;
};

class CPacketReader {
public:
    // To measure a packet it is enough to be given the fixed part of its body.
    enum class ePurpose { Read, Measure };

    CPacketReader(ByteSpan body, ePurpose purpose) : m_in(body), m_purpose(purpose) {}

    template <class... Fields> void operator()(Fields&&... list) { m_in(list...); }

    void require(bool condition) { m_valid = m_valid && condition; }
    bool beginTail(uint64_t length);

    void text(std::string& value, size_t length);
    void bytes(Bytes& data, size_t length);
    void view(ByteSpan& data, size_t length) { data = m_in.bytes(length); }
    template <class Item> void items(std::vector<Item>& list, size_t count) {
        require(count <= m_in.remaining() / recordSize<Item>());
        if (!m_valid) return;
        list.resize(count);
        for (Item& item : list) m_in(item);
    }

    bool isValid() const { return m_valid && m_in.ok(); }
    // With the tail; none when the fixed part was cut short.
    std::optional<uint64_t> bodyLength() const;

private:
    CByteReader m_in;
    ePurpose m_purpose;
    std::optional<uint64_t> m_bodyLength;
    bool m_valid = true;
};

// No body has a longer fixed part.
inline constexpr size_t kLongestFixedBody = 192;

// The length of a body with its tail, told from its first bytes. None for an unknown header, or when the fixed part is
// cut short.
std::optional<uint64_t> measurePacket(SPacketHeader header, ByteSpan bodyStart);

// None when a field is out of its range, or the operation is not one of the type's.
template <class Packet> std::optional<SEncodedPacket> encodePacket(const Packet& packet) {
    const SPacketHeader header = headerOf(packet);
    CPacketWriter out;
    out.require(Packet::kKind.covers(header));
    // A field list is not const because reading needs it too.
    const_cast<Packet&>(packet).fields(out);
    return out.finish(header);
}

// A packet of this type with nothing but its group and operation filled in.
template <class Packet> Packet blankPacket(SPacketHeader header) {
    Packet packet;
    if constexpr (requires { packet.group; }) packet.group = header.group;
    if constexpr (requires { packet.op; }) packet.op = static_cast<decltype(packet.op)>(header.op);
    return packet;
}

// None for a packet of another type, or one whose fields are out of range or contradict its length. The pixels of an
// image packet stay in `raw`.
template <class Packet> std::optional<Packet> decodePacket(const SRawPacket& raw) {
    if (!Packet::kKind.covers(raw.header)) return std::nullopt;
    auto packet = blankPacket<Packet>(raw.header);
    CPacketReader in(raw.body, CPacketReader::ePurpose::Read);
    packet.fields(in);
    if (!in.isValid()) return std::nullopt;
    return packet;
}

} // namespace pictarelle
