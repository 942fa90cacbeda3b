// Which part of a replay a packet goes to. Each part handles its packet types by a set of overloads, so a type that
// none handles does not compile.
#pragma once

#include "engine/events/packet_catalogue.h"

namespace pictarelle {

enum class ePacketRole {
    Setting, // Stays in force until it is set again.
    Input,   // Serves only the command that follows.
    Command,
    Stroke,
    Frame, // Creates the picture, begins a sitting or ends the log.
};

constexpr ePacketRole roleOf(SPacketHeader header) {
    const auto isOneOf = [header](const auto&... kinds) { return (kinds.covers(header) || ...); };
    if (isOneOf(STexturePacket::kKind, SColorRangePacket::kKind, STextFontPacket::kKind, STextStringPacket::kKind) ||
        header.group == eEventGroup::Data)
        return ePacketRole::Input;
    if (header.group == eEventGroup::Setting) return ePacketRole::Setting;
    if (isOneOf(SStrokeBeginPacket::kKind, SStrokePointsPacket::kKind)) return ePacketRole::Stroke;
    if (isOneOf(SOlderInitPaperPacket::kKind, SInitPaperPacket::kKind, SStartPacket::kKind, SEndPacket::kKind))
        return ePacketRole::Frame;
    return ePacketRole::Command;
}

// Settings and inputs come before the command that they serve, in the same event.
constexpr bool precedesCommand(SPacketHeader header) {
    const ePacketRole role = roleOf(header);
    return role == ePacketRole::Setting || role == ePacketRole::Input;
}

constexpr bool createsPicture(SPacketHeader header) {
    return SInitPaperPacket::kKind.covers(header) || SOlderInitPaperPacket::kKind.covers(header);
}

// As visitPacket, for the packet types of one role.
template <ePacketRole Role, class Handle> bool visitPacketAs(const SRawPacket& raw, Handle&& handle) {
    return AllPackets::anyOf([&]<class Packet>(std::type_identity<Packet>) {
        if constexpr (roleOf(Packet::kKind.first) == Role) {
            const std::optional<Packet> packet = decodePacket<Packet>(raw);
            return packet && handle(*packet);
        } else {
            return false;
        }
    });
}

} // namespace pictarelle
