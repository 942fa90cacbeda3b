/*
 * Converts a pattern's name between text and its packet's fixed 64-byte field; setName cuts longer
 * text, zeroes the unused bytes and stores the kept length.
 */
#include "engine/events/packets/settings.h"

#include "engine/io/stored_text.h"

namespace pictarelle {

std::string STonePatternPacket::name() const {
    return decodeStoredText(ByteSpan(nameBytes).first(std::min<size_t>(record.nameLength, kNameBytes)));
}

void STonePatternPacket::setName(std::string_view text) {
    const std::string_view kept = cutText(text, kNameBytes);
    nameBytes = {};
    std::copy(kept.begin(), kept.end(), nameBytes.begin());
    record.nameLength = static_cast<uint16_t>(kept.size());
}

} // namespace pictarelle
