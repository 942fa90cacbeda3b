// What the commands that paint through the working image's coverage channel have in common.
#pragma once

#include "engine/document/commands/layer_support.h"
#include "engine/events/packed_channel.h"

namespace pictarelle {

static_assert(kMostPolygonPoints == kMostTailItems);

// Before anything is made of them: so many points would make a polygon that its event cannot hold.
inline bool refusesPolygon(TPaper& paper, std::span<const SPointF> points) {
    if (points.size() <= kMostPolygonPoints || !paper.isRecording() || !paper.events().isRecording()) return false;
    paper.prompts().showWarning(kTooManyPointsWarning);
    return true;
}

// For the command's event. Packing takes memory, so it is done before the picture changes.
inline SPackedCoverage packRecordedCoverage(TPaper& paper, const CCommand& command) {
    return command.isRecorded() ? packCoverage(paper.getFlowImage().coverage()) : SPackedCoverage{};
}

// The box of the coverage within `size`; nothing when it is empty there.
inline std::optional<SRect> coveredRect(TFlowImage& flow, SSize size) {
    auto covered = flow.coverage().nonZeroBounds();
    if (!sizeCovers(flow.size(), size) || !covered || !clipEdgesToSize(*covered, size)) return std::nullopt;
    return edgesToRect(*covered);
}

// Writes a rectangle of the working image into the layer and shows it. Around the rectangle the working image may hold
// the flattened picture, so the layer is loaded afterwards.
inline void commitFlowRect(TPaper& paper, int layer, const SRect& rect) {
    needMemory(paper.writeToLayer(layer, paper.getFlowImage().pixels(), rect.topLeft(), rect));
    paper.getLayer(layer)->image.compact();
    paper.loadLayerToFlow(layer);
    paper.updateRect(layer, paper.layerToCanvasRect(layer, rect));
}

inline void paintCoverage(TPaper& paper, int layer, const SRect& rect) {
    paper.coverageToColor(layer, rect);
    commitFlowRect(paper, layer, rect);
}

} // namespace pictarelle
