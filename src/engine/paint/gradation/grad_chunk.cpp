/*
 * Turns a gradation into a tagged chunk and back. The writer puts down a record with the name and
 * then the stops; the reader takes them in that order, so what the record and name leave in the
 * body is read as stops. Unknown choices of shape, map or repeat type are let through for the
 * evaluator to refuse, whereas bad stops make the reader answer an error and no gradation.
 */
#include "engine/paint/gradation/grad_chunk.h"

#include "engine/paint/sets/set_frame.h"

namespace pictarelle {
namespace {

constexpr uint16_t kOwnSettings = 0x1;

struct SGradientRecord {
    uint16_t flags = 0;
    uint16_t version = kSetFileVersion;
    uint16_t shape = 0;
    uint16_t map = 0;
    uint16_t repeatType = 0;
    uint16_t repeatCount = 0;
    // Readers go by the chunk's length instead of these two.
    uint16_t stopCount = 0;
    uint16_t stopSize = SColorSlot::kStoredSize;
    uint16_t nameLength = 0;

    void fields(auto& io) {
        io(flags, version, shape, map, repeatType, repeatCount, SPadding{10}, stopCount, stopSize, nameLength);
    }
};

// A value that is too large stays one beyond the last enumerator, so that the evaluator refuses it.
template <class Enum> Enum storedChoice(uint16_t stored, Enum last) {
    // The bound comes before the cast because the enumerations are one byte wide: a stored 256
    // would otherwise wrap to 0 and pass for the first enumerator. With Radial, which is 2, as the
    // last, both 7 and 256 become 3.
    return static_cast<Enum>(std::min<int>(stored, static_cast<int>(last) + 1));
}

// Appends to the group, so it must come in empty. The bytes left decide how many stops there are,
// and a remainder shorter than one stop is ignored.
eStatus readStops(CByteReader& body, CColorSlotGroup& stops) {
    while (body.remaining() >= SColorSlot::kStoredSize) {
        if (!stops.setSlot(stops.lastIndex() + 1, body.get<SColorSlot>())) return eStatus::ItemRejected;
    }
    const auto isSound = [](const SColorSlot& slot) { return slot.isActive() && slot.width >= 0; };
    // lastIndex() is 1 for two stops, so a single stop or none is refused. The layout is tried
    // after these checks, and its failure counts as invalid data too.
    const bool usable = stops.lastIndex() >= 1 && std::ranges::all_of(stops.getRawSlots(), isSound);
    return usable && stops.layoutSlots() ? eStatus::Ok : eStatus::InvalidData;
}

} // namespace

eStatus writeGradient(CByteWriter& out, const CColorSlotGroup& stops, const SGradRepeat& repeat) {
    // Checked ahead of beginChunk(), so that a refusal leaves no begun chunk in the output.
    if (!stops.allActive()) return eStatus::InvalidData;
    const SGradientRecord record{.flags = repeat.ownSettings ? kOwnSettings : uint16_t{0},
                                 .shape = static_cast<uint16_t>(repeat.shape),
                                 .map = static_cast<uint16_t>(repeat.map),
                                 .repeatType = static_cast<uint16_t>(repeat.repeatType),
                                 .repeatCount = static_cast<uint16_t>(repeat.count),
                                 .stopCount = static_cast<uint16_t>(stops.lastIndex() + 1)};
    const size_t head = beginChunk(out, kGradientTag);
    writeNamedRecord(out, record, stops.name());
    for (const SColorSlot& slot : stops.getRawSlots()) out.write(slot);
    endChunk(out, head);
    return eStatus::Ok;
}

CResult<std::unique_ptr<CGradObj>> readGradient(CByteReader& in) {
    const CResult<CByteReader> body = readChunkBody(in, kGradientTag);
    if (!body) return body.status();
    return readGradientBody(*body);
}

uint64_t largestGradientChunk() {
    // One factor is widened first, which makes the multiplication a 64-bit one.
    return largestNamedChunk<SGradientRecord>() + uint64_t{CColorSlotGroup::kMaxSlots} * SColorSlot::kStoredSize;
}

CResult<std::unique_ptr<CGradObj>> readGradientBody(CByteReader body) {
    SGradientRecord record;
    const CResult<std::string> name = readNamedRecord(body, record);
    if (!name) return name.status();
    // Older versions take the same path as the current one.
    if (record.version > kSetFileVersion) return eStatus::UnsupportedVersion;

    auto gradation = std::make_unique<CGradObj>();
    gradation->setName(*name);
    // A stored count of 0 becomes 1 in setRepeat().
    gradation->setRepeat({.ownSettings = (record.flags & kOwnSettings) != 0,
                          .shape = storedChoice(record.shape, eGradShape::Radial),
                          .map = storedChoice(record.map, eGradMap::RoundTrip),
                          .repeatType = storedChoice(record.repeatType, eGradRepeatType::BothWays),
                          .count = record.repeatCount});
    const eStatus status = readStops(body, gradation->stops());
    if (status != eStatus::Ok) return status;
    return gradation;
}

} // namespace pictarelle
