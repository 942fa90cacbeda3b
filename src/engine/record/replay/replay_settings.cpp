/*
 * Carries the state that a log's packets build up, so that strokes and commands replayed later
 * find the pen, tones, tips and stops that they were recorded with. A packet goes through replay
 * to the apply overload for its type, which writes to the members here or straight to the picture,
 * and gives false when the packet cannot be used. install lends the picture pointers to these
 * members, so later changes to them reach it without another install. What a packet alters is
 * noted in the SReplayChanges that the caller shares.
 */
#include "engine/record/replay/replay_settings.h"

#include "engine/document/paper.h"
#include "engine/document/user_prompts.h"
#include "engine/paint/gradation/gradation.h"
#include "engine/paint/stroke/stroke_mngr.h"
#include "engine/record/replay/packet_roles.h"

namespace pictarelle {
namespace {

// Before it, the lock of the current layer's alpha was a setting rather than a command.
constexpr int kFirstVersionWithLockCommand = 206;

} // namespace

// m_shape starts from the parameters of m_render, which therefore has to stay declared before it.
CReplaySettings::CReplaySettings(TPaper& paper, SReplayChanges& changes)
    : m_paper(paper), m_changes(changes), m_shape(m_render.getShapeParams()) {}

void CReplaySettings::install() {
    // The context holds the addresses of these members, so it must be replaced before they are
    // destroyed. The version goes in by value, so a new m_version is not seen until the next
    // install.
    m_paper.setPaintContext({.stroke = &m_stroke,
                             .render = &m_render,
                             .penShape = &m_shape,
                             .tones = &m_tones,
                             .stops = &m_stops,
                             .replaying = true,
                             .logVersion = m_version});
}

bool CReplaySettings::replay(const SRawPacket& raw) {
    return visitPacketAs<ePacketRole::Setting>(raw, [this](const auto& packet) { return apply(packet); });
}

// Only the lookup by id is emptied. The patterns stay in m_tones and m_lastTip is a copy, so the
// pen goes on with the tone and tip that it has until a packet picks others.
void CReplaySettings::forgetIds() {
    m_toneIndices.clear();
    m_tips.clear();
}

void CReplaySettings::takeStopsFromStroke() {
    m_stops = CGradObj(swapRedBlue(m_stroke.color()), swapRedBlue(m_stroke.subColor()), {}).stops();
}

bool CReplaySettings::apply(const SAppRecordPacket& packet) {
    if (packet.extensionVersion != 0) {
        m_paper.prompts().showWarning("eventMngr::readAppStat: extFlags version error!");
        return false;
    }
    // Set before install, which copies it into the context.
    m_version = packet.versionNumber();
    install();
    return true;
}

bool CReplaySettings::apply(const SPaperColorSettingPacket& packet) {
    if (packet.color == (m_paper.state().paperColor & kRgbMask)) return true;
    m_changes.pixels = true;
    m_paper.setPaperColor(packet.color);
    // A setting may come before the command that creates the picture, when there is no layer to
    // redraw.
    if (m_paper.getLayerCount() > 0) m_paper.updateAll();
    return true;
}

// Not through setBackgroundMode: the paper may have been coloured after the background was chosen.
bool CReplaySettings::apply(const SBackgroundPacket& packet) {
    m_stroke.setSubColor(packet.subColor);
    SPictureState& state = m_paper.state();
    // The two flags have opposite senses, so unequal values mean agreement: opaqueBackground true
    // with transparent false is no change, provided that the checker agrees too. The second colour
    // above is taken either way.
    if (state.opaqueBackground != packet.transparent && state.checkerBackground == packet.checker) return true;
    state.opaqueBackground = !packet.transparent;
    state.checkerBackground = packet.checker;
    m_changes.pixels = true;
    m_paper.getFlowImage().dropFlattened();
    if (m_paper.getLayerCount() > 0) m_paper.updateAll();
    return true;
}

bool CReplaySettings::apply(const SGradationPointsPacket& packet) {
    m_paper.gradation().setPoints(packet.start, packet.end);
    return true;
}

bool CReplaySettings::apply(const SGradationFormPacket& packet) {
    return m_paper.gradation().setMode(packet.form);
}

bool CReplaySettings::apply(const SGradationColorsPacket& packet) {
    CColorSlotGroup stops;
    // Built aside and moved in only when both steps succeed, so bad stops leave the present ones
    // as they are.
    if (!stops.setRawSlots(packet.stops) || !stops.layoutSlots()) return false;
    m_stops = std::move(stops);
    return true;
}

bool CReplaySettings::apply(const SCurrentLayerPacket& packet) {
    const auto differs = [](int index, int current) {
        return index != SCurrentLayerPacket::kKeepCurrent && index != current;
    };
    // Noted before anything is selected, so that a packet which fails halfway, with its layer
    // chosen but not its mask, is still reported.
    m_changes.currentLayer = m_changes.currentMask = true;
    if (differs(packet.layer, m_paper.getCurLayerIndex()) && !m_paper.selectLayer(packet.layer)) return false;
    const CLayerData* layer = m_paper.getCurLayer();
    if (!layer) return true;
    // The stroke has its own layer index and lock, so both are brought into line with the current
    // layer even when the packet keeps that layer.
    m_stroke.setLayerIndex(layer->index);
    m_stroke.setKeepAlpha(layer->lockAlpha);
    // The current mask is read only now, after the layer has been chosen, because the choice may
    // have changed it.
    return !differs(packet.mask, m_paper.getCurMaskIndex()) || m_paper.setCurMask(packet.mask);
}

bool CReplaySettings::apply(const SPaintFlagsPacket& packet) {
    m_paper.state().maskActive = packet.maskActive;
    m_stroke.setUseTone(packet.useTone);
    m_stroke.setUseGradation(packet.useGradation);
    // A log of version 205 still sets the lock here. From 206 on packet.lockAlpha is passed over,
    // and the layer keeps the lock that it has.
    if (CLayerData* layer = m_paper.getCurLayer(); layer && m_version < kFirstVersionWithLockCommand) {
        layer->lockAlpha = packet.lockAlpha;
        m_stroke.setKeepAlpha(packet.lockAlpha);
        m_changes.currentLayer = true;
    }
    return true;
}

bool CReplaySettings::apply(const SPressureFlagsPacket& packet) {
    m_stroke.setIfSize(packet.ifSize);
    m_stroke.setIfTransparency(packet.ifTransparency);
    m_stroke.setIfEdge(packet.ifEdge);
    return true;
}

bool CReplaySettings::apply(const SPenColorPacket& packet) {
    m_stroke.setColor(packet.color);
    m_stroke.setPenType(packet.penType);
    m_stroke.setOpacity(packet.opacity);
    return true;
}

bool CReplaySettings::apply(const SPenWidthPacket& packet) {
    m_stroke.setWidth(packet.width);
    m_stroke.loadMinSize(packet.minSize);
    return true;
}

bool CReplaySettings::apply(const SPenEffectsPacket& packet) {
    m_stroke.loadEffect(packet.effect);
    m_stroke.loadEnv(packet.env);
    m_stroke.loadSpeed(packet.speed);
    m_stroke.loadGamma(packet.gamma);
    m_stroke.setPenSpacing(packet.spacing);
    m_stroke.setAirMap(packet.airMap);
    return true;
}

bool CReplaySettings::apply(const STonePatternPacket& packet) {
    // An id can be given a pattern once between two calls of forgetIds. A second pattern for it is
    // refused and the first stays.
    if (m_toneIndices.contains(packet.id)) return false;
    std::optional<TChannel> tile = packet.tile.unpack();
    if (!tile) return false;
    const CResult<int> index = addStoredPattern(m_tones, packet.record, packet.name(), std::move(*tile));
    if (!index) return false;
    // Tones are selected by their index in m_tones, not by the log's id: if id 7 is stored at
    // index 2, a later state packet for 7 selects 2.
    m_toneIndices[packet.id] = *index;
    return m_tones.setCurIndex(*index);
}

bool CReplaySettings::apply(const SToneStatePacket& packet) {
    const auto known = m_toneIndices.find(packet.id);
    if (known == m_toneIndices.end()) return false;
    m_tones.getItem(known->second)->placement() = packet.placement;
    return m_tones.setCurIndex(known->second);
}

bool CReplaySettings::apply(const SPenTipPacket& packet) {
    const std::optional<TChannel> image = packet.image.unpack();
    CPenShapeObj tip;
    if (!image || !tip.setImageFromChannel(*image, false)) return false;
    // Unlike a tone, a tip may be sent again under a known id, and the new image replaces the old.
    m_tips.insert_or_assign(packet.id, std::move(tip));
    return selectTip(packet.id, packet.sizePct);
}

bool CReplaySettings::apply(const SPenTipStatePacket& packet) {
    return selectTip(packet.id, packet.sizePct);
}

bool CReplaySettings::apply(const SPenProfilePacket& packet) {
    m_render.setProfile(packet.control);
    return rebuildShape();
}

bool CReplaySettings::apply(const SPenSizePacket& packet) {
    m_render.setPenSize(packet.size);
    m_usesTip = packet.imageTip;
    return rebuildShape();
}

bool CReplaySettings::apply(const SAliasThresholdPacket& packet) {
    m_render.setAliasThreshold(packet.threshold);
    return rebuildShape();
}

bool CReplaySettings::apply(const SPenModePacket& packet) {
    m_render.setMode(packet.mode);
    m_changes.penMethod = true;
    return true;
}

bool CReplaySettings::apply(const SPenModeParamsPacket& packet) {
    m_render.setModeParams({.params = packet.params});
    m_changes.penMethod = true;
    return true;
}

bool CReplaySettings::apply(const SStrokeParamPacket& packet) {
    m_paper.getStrokeMngr()->setParams(packet.params);
    m_changes.penMethod = true;
    return true;
}

// Choosing a tip does not put it in use. While m_usesTip is false the shape is rebuilt without an
// image, and the tip waits in m_lastTip for an SPenSizePacket with imageTip set. An unknown id is
// refused with the shape untouched.
bool CReplaySettings::selectTip(int id, int sizePct) {
    const auto known = m_tips.find(id);
    if (known == m_tips.end()) return false;
    // The size is set on a copy, so the tip in m_tips stays as it was loaded and can be selected
    // again at another size.
    m_lastTip = known->second;
    m_lastTip->setImageSize(sizePct);
    return rebuildShape();
}

bool CReplaySettings::rebuildShape() {
    if (m_usesTip && m_lastTip)
        m_shape = *m_lastTip;
    else
        m_shape.freeImage();
    // Comes after the tip is assigned, since that replaces the parameters of the whole shape along
    // with its image.
    m_shape.setParams(m_render.getShapeParams());
    m_changes.penShape = true;
    return true;
}

} // namespace pictarelle
