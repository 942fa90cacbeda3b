// Ways to build an event log by hand and to look into one.
#pragma once

#include "engine/events/event_log.h"
#include "engine/events/packet_codec.h"

#include <string>

namespace pictarelle {

// A log that holds exactly these bytes.
CEventLog logOf(ByteSpan bytes, int eventCount = 0);
Bytes bytesOfLog(const CEventLog& log);

// From a position to the end, or to the first packet that cannot be read.
std::vector<SRawPacket> packetsOf(const CEventLog& log, size_t position = 0);
// The same as "group/op" pairs between blanks, such as "0/16 23/0 18/1".
std::string headersOf(const CEventLog& log, size_t position = 0);

// The packets of one type, in order. Not for images, which would point into freed memory.
template <class Packet> std::vector<Packet> packetsOfType(const CEventLog& log, size_t position = 0) {
    std::vector<Packet> found;
    for (const SRawPacket& raw : packetsOf(log, position))
        if (const std::optional<Packet> packet = decodePacket<Packet>(raw)) found.push_back(*packet);
    return found;
}

} // namespace pictarelle
