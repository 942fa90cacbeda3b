// Between a filter's parameters and the packets of its event.
#pragma once

#include "engine/events/packets/filters.h"
#include "engine/events/packets/images.h"
#include "engine/filters/filter_params.h"

#include <optional>

namespace pictarelle {

struct SFilterEvent {
    // The floor's textures that come from files. They point into the parameters' images.
    std::array<std::optional<STexturePacket>, 2> textures;
    std::variant<SFilterPacket<0>, SFilterPacket<2>, SFilterPacket<4>, SFilterPacket<6>, SFilterBlockPacket> packet;
};

struct SFilterPlace {
    int layer = 0;
    int mask = 0;
    int dpi = 0; // The picture's, which is also that of the layer as a texture.
};

// Nothing for a gradation that could not be read back, or is too long for a packet.
std::optional<SFilterEvent> encodeFilter(const TFilterParams& params, const SFilterPlace& place);

// Nothing when the packet is not laid out as its filter's. The values are not checked, and a floor has no images yet.
std::optional<TFilterParams> decodeFilter(SPacketHeader header, std::span<const uint32_t> words);
std::optional<TFilterParams> decodeFilter(const SFilterBlockPacket& packet);

} // namespace pictarelle
