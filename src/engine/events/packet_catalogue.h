// Every packet type that a log can hold, and the way from a stored packet to the code that handles its type.
#pragma once

#include "engine/events/packet_codec.h"
#include "engine/events/packets/fills.h"
#include "engine/events/packets/filters.h"
#include "engine/events/packets/images.h"
#include "engine/events/packets/inputs.h"
#include "engine/events/packets/layers.h"
#include "engine/events/packets/masks.h"
#include "engine/events/packets/paper.h"
#include "engine/events/packets/settings.h"
#include "engine/events/packets/strokes.h"

namespace pictarelle {

template <class... Packets> struct SPacketTypes {
    // Calls visit(std::type_identity<Packet>) for each type until one call answers true.
    template <class Visit> static bool anyOf(Visit&& visit) { return (visit(std::type_identity<Packets>{}) || ...); }
};

using AllPackets = SPacketTypes<
    // Settings and data.
    SAppRecordPacket, SPaperColorSettingPacket, SBackgroundPacket, SGradationPointsPacket, SGradationFormPacket,
    SCurrentLayerPacket, SPaintFlagsPacket, SPressureFlagsPacket, SPenColorPacket, SPenWidthPacket, SPenEffectsPacket,
    STextFontPacket, STextStringPacket, STonePatternPacket, SToneStatePacket, SGradationColorsPacket, SPenTipPacket,
    SPenTipStatePacket, SPenProfilePacket, SRenderColorsPacket, SPenSizePacket, SAliasThresholdPacket, SPenModePacket,
    SPenModeParamsPacket, SMethodFlagsPacket, SStrokeParamPacket, STexturePacket, SColorRangePacket, SDataPacket,
    // Strokes, fills and images.
    SStrokeBeginPacket, SStrokePointsPacket, SFillLayerPacket, SFillRectPacket, SGradientFillPacket,
    SOlderFillEllipsePacket, SFillPolygonPacket, SEraseSelectionPacket, SFillEllipsePacket, SPasteImagePacket,
    // The picture.
    SOlderInitPaperPacket, SChangePaperColorPacket, SResizeCanvasExPacket, SResamplePacket, SRotateCanvasPacket,
    SResizeCanvasPacket, SPlainMergeVisiblePacket, SInitPaperPacket, SMergeVisiblePacket, STransformVisiblePacket,
    SSetAllVisiblePacket, SSoloLayerPacket, SInvertVisiblePacket, SStartPacket, SEndPacket,
    // Layers and their tree.
    SInsertLayerPacket, SDeleteLayerPacket, SClearLayerPacket, SDuplicateLayerPacket, SMoveLayerPacket,
    SMergeDownPacket, SOffsetLayerPacket, SOffsetLayerGrowPacket, SCropLayerPacket, SClearSelectionPacket,
    SMergeDownExPacket, SInsertLayerExPacket, SOffsetLayerAndMaskPacket, SOffsetLayerAndMaskGrowPacket,
    SLayerAttrPacket, SRenameLayerPacket, SSetLayerAlphaPacket, SInvertLayerAlphaPacket, STransformLayerPacket,
    SRotateLayer90Packet, SRotateLayerPacket, SScaleLayerPacket, STransformSelectionPacket, SLayerDepthPacket,
    SDeleteGroupHeadPacket, SOffsetGroupPacket, SMoveGroupPacket, SMergeGroupPacket, SDeleteGroupPacket,
    SSetGroupVisiblePacket,
    // Masks and coverages.
    SAddMaskPacket, SDeselectPacket, SDeleteMaskPacket, SInvertSelectionPacket, SDuplicateMaskPacket, SSetCurMaskPacket,
    SFitMaskPacket, SMoveMaskPacket, SOffsetMaskPacket, SCombineMasksPacket, SGrowShrinkMaskPacket,
    SSelectionToLayerPacket, SRenameMaskPacket, SMaskFlagPacket, SSelectRectPacket, SOlderSelectEllipsePacket,
    SSelectPolygonPacket, SSelectEllipsePacket, SSelectAllPacket, SMaskToLayerAlphaPacket, SMaskFromLayerPacket,
    SSelectionToLayerExPacket, SGrowSelectionPacket, SMaskResultPacket, SPlacedResultPacket,
    // Filters.
    SFilterPacket<0>, SFilterPacket<2>, SFilterPacket<4>, SFilterPacket<6>, SFilterBlockPacket>;

// Decodes a packet and answers what handle(const Packet&) makes of it; false for one that cannot be decoded. The
// handler must take every type, so a set of overloads that forgets one does not compile.
template <class Handle> bool visitPacket(const SRawPacket& raw, Handle&& handle) {
    return AllPackets::anyOf([&]<class Packet>(std::type_identity<Packet>) {
        const std::optional<Packet> packet = decodePacket<Packet>(raw);
        return packet && handle(*packet);
    });
}

} // namespace pictarelle
