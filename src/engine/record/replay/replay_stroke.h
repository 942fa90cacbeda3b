// The stroke that a replay has open: from its begin packet, through its packets of points, to its end.
#pragma once

#include "engine/events/packets/strokes.h"

namespace pictarelle {

class TPaper;

// It is drawn with the picture's stroke, which is the replay's.
class CReplayStroke {
public:
    CReplayStroke(TPaper& paper, const SStrokeBeginPacket& begin);
    // For points that come without a begin packet: on the current layer, by the engine of the last stroke.
    explicit CReplayStroke(TPaper& paper);

    // In place of those taken before.
    void takePoints(const SStrokePointsPacket& packet);
    bool hasPoint() const { return m_next < m_packet.points().size(); }
    // False when the stroke cannot begin.
    bool drawPoint();
    // Every point of its last packet has been drawn.
    bool isComplete() const { return m_packet.isLast() && !hasPoint(); }
    void end();

private:
    void setShapeStroke(bool on);
    bool drawFirstPoint(const SStrokePoint& point);

    TPaper& m_paper;
    SStrokePointsPacket m_packet;
    size_t m_next = 0;
    bool m_begun = false;
};

} // namespace pictarelle
