/*
 * Finds the length of a stored body by running the field list of the type that covers its header
 * over the body's first bytes.
 */
#include "engine/events/packet_catalogue.h"

namespace pictarelle {

std::optional<uint64_t> measurePacket(SPacketHeader header, ByteSpan bodyStart) {
    CPacketReader in(bodyStart, CPacketReader::ePurpose::Measure);
    const bool known = AllPackets::anyOf([&]<class Packet>(std::type_identity<Packet>) {
        if (!Packet::kKind.covers(header)) return false;
        blankPacket<Packet>(header).fields(in);
        return true;
    });
    return known ? in.bodyLength() : std::nullopt;
}

} // namespace pictarelle
