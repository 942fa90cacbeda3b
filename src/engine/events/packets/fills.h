// Group 6: fills with the stroke's paint. Points are in the layer's coordinates.
#pragma once

#include "engine/core/geometry.h"
#include "engine/events/packet.h"

namespace pictarelle {

template <uint8_t Op> struct SColorFillPacket {
    static constexpr SPacketKind kKind{eEventGroup::Fill, {Op}};
    int layer = 0;
    uint32_t color = 0;
    void fields(auto& io) { io(asInt16(layer), color, SPadding{16}); }
};

using SFillLayerPacket = SColorFillPacket<0>;
using SEraseSelectionPacket = SColorFillPacket<5>;

// Two corners, or the start and the end of a gradation.
template <uint8_t Op> struct STwoPointFillPacket {
    static constexpr SPacketKind kKind{eEventGroup::Fill, {Op}};
    int layer = 0;
    SPointF first;
    SPointF second;
    void fields(auto& io) { io(asInt16(layer), SPadding{4}, first, second); }
};

using SFillRectPacket = STwoPointFillPacket<1>;
using SGradientFillPacket = STwoPointFillPacket<2>;
// Only read: its edge rule depends on the version of the log.
using SOlderFillEllipsePacket = STwoPointFillPacket<3>;
using SFillEllipsePacket = STwoPointFillPacket<6>;

struct SFillPolygonPacket {
    static constexpr SPacketKind kKind{eEventGroup::Fill, {4}};
    int layer = 0;
    std::vector<SPointF> points;
    void fields(auto& io) {
        io(asInt16(layer));
        itemsTail(io, points);
    }
};

} // namespace pictarelle
