// The packets of a stroke. A whole stroke is one event: its begin, any packets of further points, and the last points.
#pragma once

#include "engine/events/packet.h"
#include "engine/paint/stroke/stroke_point.h"

namespace pictarelle {

// Only the groups of stroke version 2 and of pen methods are still written.
struct SStrokeBeginPacket {
    static constexpr SPacketKind kKind{{eEventGroup::StrokeV0, eEventGroup::ShapeStrokeV0, eEventGroup::StrokeV1,
                                        eEventGroup::ShapeStrokeV1, eEventGroup::StrokeV2, eEventGroup::ShapeStrokeV2,
                                        eEventGroup::MethodStroke, eEventGroup::MethodShapeStroke},
                                       {0}};
    static constexpr int kMethodVersion = 4;
    eEventGroup group = eEventGroup::StrokeV2;
    int layer = 0;
    int mask = 0;

    // As TStroke counts it.
    constexpr int strokeVersion() const {
        if (group >= eEventGroup::MethodStroke) return kMethodVersion;
        if (group >= eEventGroup::StrokeV2) return 2;
        return group >= eEventGroup::StrokeV1 ? 1 : 0;
    }
    // Drawn by a line or shape tool.
    constexpr bool isShapeStroke() const {
        return group == eEventGroup::ShapeStrokeV0 || group == eEventGroup::ShapeStrokeV1 ||
               group == eEventGroup::ShapeStrokeV2 || group == eEventGroup::MethodShapeStroke;
    }

    void fields(auto& io) { io(asInt16(layer), asInt16(mask)); }
};

// In canvas coordinates. There may be no points at all.
struct SStrokePointsPacket {
    static constexpr uint8_t kMaxPoints = 16;
    static constexpr SPacketKind kKind =
        SPacketKind::opsUpTo({eEventGroup::StrokePoints, eEventGroup::StrokeEnd}, kMaxPoints);
    eEventGroup group = eEventGroup::StrokePoints;
    uint8_t op = 0; // the number of points
    std::array<SStrokePoint, kMaxPoints> buffer{};

    bool isLast() const { return group == eEventGroup::StrokeEnd; }
    std::span<const SStrokePoint> points() const { return {buffer.data(), std::min(op, kMaxPoints)}; }

    void fields(auto& io) {
        for (size_t index = 0; index < points().size(); ++index) io(buffer[index]);
    }
};

} // namespace pictarelle
