/*
 * Draws a recorded stroke into the picture one point at a time. Each packet of points replaces the
 * one before, while m_begun carries over, so one stroke can span several packets. The first point
 * picks the engine and the way to begin, later ones are moves, and end closes the stroke and
 * redraws what it touched.
 */
#include "engine/record/replay/replay_stroke.h"

#include "engine/document/paper.h"
#include "engine/paint/stroke/stroke.h"
#include "engine/paint/stroke/stroke_mngr.h"

namespace pictarelle {
namespace {

// Before both of these, a pen picked up its colour without regard to the layer's offset.
constexpr int kFirstStrokeVersionAtLayer = 2;
constexpr int kFirstLogVersionAtLayer = 223;

} // namespace

CReplayStroke::CReplayStroke(TPaper& paper, const SStrokeBeginPacket& begin) : m_paper(paper) {
    m_paper.getStroke().setStrokeVersion(begin.strokeVersion());
    m_paper.getStroke().setLayerIndex(begin.layer);
    setShapeStroke(begin.isShapeStroke());
}

CReplayStroke::CReplayStroke(TPaper& paper) : m_paper(paper) {
    // The stroke version is not set here, so drawFirstPoint goes by the one that the last stroke
    // left.
    m_paper.getStroke().setLayerIndex(m_paper.getCurLayerIndex());
}

void CReplayStroke::takePoints(const SStrokePointsPacket& packet) {
    m_packet = packet;
    m_next = 0;
}

bool CReplayStroke::drawPoint() {
    // Needs hasPoint() to be true. The index moves on even if the stroke cannot begin, and the
    // next point is then tried as a first point.
    const SStrokePoint& point = m_packet.points()[m_next++];
    if (m_begun)
        m_paper.strokeMove(point);
    else
        m_begun = drawFirstPoint(point);
    return m_begun;
}

void CReplayStroke::end() {
    setShapeStroke(false);
    const int layer = m_paper.getStroke().layerIndex();
    const std::optional<SRect> touched = m_paper.strokeEnd();
    if (touched && m_paper.isLayerIndex(layer)) m_paper.updateRect(layer, *touched);
}

void CReplayStroke::setShapeStroke(bool on) {
    m_paper.getStroke().setShapeStroke(on);
    m_paper.getStroke().setNoSmoothing(on);
    m_paper.getStrokeMngr()->setSmoothing(on ? eSmoothing::Raw : eSmoothing::Smoothed);
}

bool CReplayStroke::drawFirstPoint(const SStrokePoint& point) {
    const int version = m_paper.getStroke().strokeVersion();
    const bool penMethod = version >= SStrokeBeginPacket::kMethodVersion;
    const eEngineLevel level = penMethod ? eEngineLevel::PenMethod : eEngineLevel::DabStepper;
    if (level != m_paper.engineLevel()) m_paper.selectPaintEngine(level);

    // Both versions have to be high enough: a stroke of version 2 in a log of version 222 does not
    // count, but in one of 223 it does.
    const bool atLayer =
        version >= kFirstStrokeVersionAtLayer && m_paper.paintContext().logVersion >= kFirstLogVersionAtLayer;
    return penMethod || atLayer ? m_paper.strokeBegin(point) : m_paper.strokeBeginRaw(point);
}

} // namespace pictarelle
