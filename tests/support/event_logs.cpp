/*
 * A log is filled from raw bytes here, or taken apart again into bytes, packets or a short text of
 * packet headers. Both packet views walk the log from a given position, and the text is built on
 * the packet list.
 */
#include "support/event_logs.h"

#include <stdexcept>

namespace pictarelle {

CEventLog logOf(ByteSpan bytes, int eventCount) {
    CEventLog log;
    if (!log.writeLog(bytes)) throw std::runtime_error("no memory for the log");
    log.setLoaded(eventCount);
    return log;
}

Bytes bytesOfLog(const CEventLog& log) {
    Bytes bytes(log.committedEnd());
    log.readLog(0, bytes);
    return bytes;
}

std::vector<SRawPacket> packetsOf(const CEventLog& log, size_t position) {
    std::vector<SRawPacket> packets;
    while (std::optional<SRawPacket> packet = log.readPacket(position)) {
        // The step to the next packet is taken before the move, while the packet is still whole.
        // The first unreadable packet ends the loop without an error.
        position += packet->storedSize();
        packets.push_back(std::move(*packet));
    }
    return packets;
}

std::string headersOf(const CEventLog& log, size_t position) {
    std::string text;
    for (const SRawPacket& packet : packetsOf(log, position)) {
        if (!text.empty()) text += ' ';
        text += std::to_string(static_cast<int>(packet.header.group)) + '/' + std::to_string(packet.header.op);
    }
    return text;
}

} // namespace pictarelle
