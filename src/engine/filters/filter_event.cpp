/*
 * Turns a filter's parameters into the packet of its event, and a packet back into parameters. The
 * group that the catalogue gives a filter decides the form: four groups have a fixed number of
 * words, and the rest take a block of bytes with a few words beside it. Both directions walk the
 * same field lists, except for the gradient map, which has its own pair of functions. Lighting and
 * the floor also keep values in the block packet's words, so encoder and decoder must agree on
 * those places.
 */
#include "engine/filters/filter_event.h"

#include "engine/filters/catalogue.h"
#include "engine/io/byte_reader.h"
#include "engine/io/byte_writer.h"
#include "engine/paint/gradation/grad_chunk.h"

namespace pictarelle {
namespace {

constexpr uint8_t kBothTextures = 3;
// Written into each lighting packet and compared on decoding, so a light of another size would
// make recorded packets unreadable; the assertion stops such a build.
constexpr int kLightSize = recordSize<SFltLight>();
static_assert(kLightSize == 56);

Bytes storedFields(const TFilterParams& params) {
    CByteWriter out;
    visitFields(params, out);
    return out.take();
}

// Every record fits its packet, whose other bytes are zero.
template <size_t WordCount>
SFilterEvent encodeWords(const TFilterParams& params, uint8_t code, const SFilterPlace& place) {
    SFilterPacket<WordCount> packet{.op = code, .layer = place.layer, .mask = place.mask};
    Bytes stored = storedFields(params);
    // Pads a short record with zeros, as the read below fills all the words: 5 bytes for a
    // two-word packet grow to 8.
    stored.resize(WordCount * sizeof(uint32_t));
    CByteReader(stored).read(packet.words);
    return {.packet = packet};
}

std::optional<SFltGradientMap> readGradientMap(const SFilterBlockPacket& packet) {
    CByteReader in(packet.data);
    const auto gradation = readGradient(in);
    if (!gradation) return std::nullopt;
    return SFltGradientMap{(*gradation)->stops(), (*gradation)->repeat(), (packet.words[1] & 0xFF) != 0,
                           (packet.words[1] & 0xFF00) != 0};
}

// The two flags go into words[1], reverse in the low byte and keepAlpha in the next, so both
// together give 0x0101. Reading the packet back at the end refuses a gradation that could be
// written but not replayed.
bool writeGradientMap(SFilterBlockPacket& packet, const SFltGradientMap& map) {
    CByteWriter out;
    if (writeGradient(out, map.stops, map.repeat) != eStatus::Ok || out.size() > UINT16_MAX) return false;
    packet.data = out.take();
    packet.words = {static_cast<uint32_t>(map.stops.lastIndex() + 1),
                    uint32_t{map.reverse} | uint32_t{map.keepAlpha} << 8};
    return readGradientMap(packet).has_value();
}

// The floor comes by value, since its masks are rewritten for the stored copy only. Each slot has
// 16 bits of words[0]: 72 for the first texture and 300 for the second make 300 * 65536 + 72. A
// slot without an image takes the picture's dpi and gets no texture packet.
void writeFloor(SFilterEvent& event, SFilterBlockPacket& packet, SFltFloor floor, const SFilterPlace& place) {
    floor.slotMask = kBothTextures;
    floor.fileMask = 0;
    for (size_t slot = 0; slot < floor.textures.size(); ++slot) {
        const SFltTexture& texture = floor.textures[slot];
        packet.words[0] |= uint32_t{static_cast<uint16_t>(texture.image ? texture.resolution : place.dpi)} << 16 * slot;
        if (!texture.image) continue;
        floor.fileMask |= 1U << slot;
        event.textures[slot] = {slot == 0 ? eTextureOp::First : eTextureOp::Second, {place.layer, *texture.image}};
    }
    packet.data = toBytes(floor);
}

std::optional<SFilterEvent> encodeBlock(const TFilterParams& params, uint8_t code, const SFilterPlace& place) {
    SFilterEvent event;
    SFilterBlockPacket packet{
        .op = code, .layer = place.layer, .mask = place.mask, .count = 1, .data = storedFields(params)};
    if (const auto* floor = std::get_if<SFltFloor>(&params)) writeFloor(event, packet, *floor, place);
    if (const auto* map = std::get_if<SFltGradientMap>(&params); map && !writeGradientMap(packet, *map))
        return std::nullopt;
    // Must follow the two writers above, as they replace the data whose size is taken. Lighting
    // then puts the size of one light here instead.
    packet.elementSize = static_cast<int>(packet.data.size());
    if (const auto* lighting = std::get_if<SFltLighting>(&params)) {
        packet.count = static_cast<int>(lighting->lights.size());
        packet.elementSize = kLightSize;
        packet.words = {static_cast<uint32_t>(lighting->ambientPercent), lighting->ambientColor};
    }
    event.packet = std::move(packet);
    return event;
}

} // namespace

std::optional<SFilterEvent> encodeFilter(const TFilterParams& params, const SFilterPlace& place) {
    const SFilterInfo& info = filterInfo(filterOf(params));
    switch (info.group) {
    case eEventGroup::FilterNoWords: return encodeWords<0>(params, info.code, place);
    case eEventGroup::FilterTwoWords: return encodeWords<2>(params, info.code, place);
    case eEventGroup::FilterFourWords: return encodeWords<4>(params, info.code, place);
    case eEventGroup::FilterSixWords: return encodeWords<6>(params, info.code, place);
    default: return encodeBlock(params, info.code, place);
    }
}

std::optional<TFilterParams> decodeFilter(SPacketHeader header, std::span<const uint32_t> words) {
    const SFilterInfo* info = findFilterByEvent(header);
    if (!info) return std::nullopt;
    // The defaults choose the variant's alternative, and with it the fields that the walk reads.
    TFilterParams params = info->makeDefaults();
    CByteReader in(bytesOf(words));
    visitFields(params, in);
    if (!in.ok()) return std::nullopt;
    return params;
}

std::optional<TFilterParams> decodeFilter(const SFilterBlockPacket& packet) {
    const SFilterInfo* info = findFilterByEvent(headerOf(packet));
    if (!info) return std::nullopt;
    TFilterParams params = info->makeDefaults();
    auto* lighting = std::get_if<SFltLighting>(&params);
    if (lighting ? packet.elementSize != kLightSize : packet.count != 1) return std::nullopt;
    if (info->filter == eFilter::GradientMap) return readGradientMap(packet);

    if (lighting) lighting->lights.resize(static_cast<size_t>(packet.count));
    CByteReader in(packet.data);
    visitFields(params, in);
    if (!in.ok() || !in.atEnd()) return std::nullopt;
    if (lighting) {
        // Lights beyond those that the model holds are ignored, and so are not checked either.
        if (lighting->lights.size() > kMostLights) lighting->lights.resize(kMostLights);
        // A negative percentage was widened to 32 bits: -5 is stored as 0xFFFFFFFB, whose low half
        // is -5 again.
        lighting->ambientPercent = static_cast<int16_t>(packet.words[0]);
        lighting->ambientColor = packet.words[1];
    }
    if (auto* floor = std::get_if<SFltFloor>(&params)) {
        floor->textures[0].resolution = static_cast<uint16_t>(packet.words[0]);
        floor->textures[1].resolution = static_cast<uint16_t>(packet.words[0] >> 16);
    }
    return params;
}

} // namespace pictarelle
