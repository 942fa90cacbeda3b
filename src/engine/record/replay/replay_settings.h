// The pen, tips, tones and gradation colours of a replay, which only the log's setting packets fill.
#pragma once

#include "engine/document/paint_context.h"
#include "engine/events/packets/settings.h"
#include "engine/paint/gradation/color_slots.h"
#include "engine/paint/pen/pen_render.h"
#include "engine/paint/stroke/stroke.h"
#include "engine/paint/tone/tone_mngr.h"
#include "engine/record/replay/replayer.h"

#include <map>

namespace pictarelle {

class CReplaySettings {
public:
    // Both outlive it. The picture must have a stroke manager by the time that a packet is applied.
    CReplaySettings(TPaper& paper, SReplayChanges& changes);

    // Makes the picture paint with these settings.
    void install();
    // Applies a packet of ePacketRole::Setting to them, or to the picture.
    bool replay(const SRawPacket& raw);
    // From a start event on, the same ids may stand for other tones and tips.
    void forgetIds();
    // Makes the gradation run from the pen's colour to its second colour.
    void takeStopsFromStroke();

    int versionNumber() const { return m_version; }
    TStroke& stroke() { return m_stroke; }
    const CPenRender& penRender() const { return m_render; }
    const CPenShapeObj& penShape() const { return m_shape; }

private:
    bool apply(const SAppRecordPacket& packet);
    bool apply(const SPaperColorSettingPacket& packet);
    bool apply(const SBackgroundPacket& packet);
    bool apply(const SGradationPointsPacket& packet);
    bool apply(const SGradationFormPacket& packet);
    bool apply(const SGradationColorsPacket& packet);
    bool apply(const SCurrentLayerPacket& packet);
    bool apply(const SPaintFlagsPacket& packet);
    bool apply(const SPressureFlagsPacket& packet);
    bool apply(const SPenColorPacket& packet);
    bool apply(const SPenWidthPacket& packet);
    bool apply(const SPenEffectsPacket& packet);
    bool apply(const STonePatternPacket& packet);
    bool apply(const SToneStatePacket& packet);
    bool apply(const SPenTipPacket& packet);
    bool apply(const SPenTipStatePacket& packet);
    bool apply(const SPenProfilePacket& packet);
    bool apply(const SPenSizePacket& packet);
    bool apply(const SAliasThresholdPacket& packet);
    bool apply(const SPenModePacket& packet);
    bool apply(const SPenModeParamsPacket& packet);
    bool apply(const SStrokeParamPacket& packet);
    // These two repeat what other packets say.
    bool apply(const SRenderColorsPacket&) { return true; }
    bool apply(const SMethodFlagsPacket&) { return true; }

    bool selectTip(int id, int sizePct);
    bool rebuildShape();

    TPaper& m_paper;
    SReplayChanges& m_changes;
    int m_version = SAppRecordPacket::kUnknownVersion;

    TStroke m_stroke;
    CPenRender m_render;
    CColorSlotGroup m_stops;
    CToneMngr m_tones;
    std::map<int, int> m_toneIndices; // By their ids in the log.

    std::map<int, CPenShapeObj> m_tips; // The same.
    std::optional<CPenShapeObj> m_lastTip;
    bool m_usesTip = false;
    CPenShapeObj m_shape; // The renderer's shape parameters, with the last tip if that is in use.
};

} // namespace pictarelle
