/*
 * Puts the settings a command depends on into the log ahead of it, leaving out a cached setting
 * whose stored bytes equal those last written. syncSettings goes through the picture, then the
 * tone, the gradation colours and the pen as far as the command needs them, and what is not left
 * out ends up in writePacket. The remembered log positions decide what is left out, so they must
 * follow the log: forgetUndone once the write position has moved back, commandWritten once a
 * command is in. Syncing stops at the first packet that fails, and the packets before it stay in
 * the log until the caller rolls back.
 */
#include "engine/events/log_writer.h"

#include "engine/events/event_log.h"
#include "engine/events/packets/fills.h"
#include "engine/events/packets/images.h"
#include "engine/events/packets/inputs.h"
#include "engine/events/packets/paper.h"
#include "engine/events/packets/settings.h"
#include "engine/paint/gradation/gradation.h"
#include "engine/paint/pen/pen_render.h"
#include "engine/paint/stroke/stroke.h"
#include "engine/paint/stroke/stroke_mngr.h"

namespace pictarelle {
namespace {

// Commands that arrange the picture: they do not paint with the pen, and they may change what is current.
bool arrangesPicture(eEventGroup group) {
    return group == eEventGroup::Paper || group == eEventGroup::Layer || group == eEventGroup::LayerTree ||
           group == eEventGroup::Mask || group == eEventGroup::Image;
}

} // namespace

bool CLogWriter::syncSettings(const SEventSettings& settings, SPacketHeader command) {
    if (!write(SAppRecordPacket{})) return false;
    // Before this command nothing of the picture, tone or pen is written.
    if (SInitPaperPacket::kKind.covers(command)) return true;
    if (!syncPicture(settings)) return false;
    if (!settings.stroke) return true;

    const TStroke& stroke = *settings.stroke;
    // A replay forgets its tones at the start event, and until then may know another tone by the same id.
    const bool needsTone = stroke.useTone() && !SStartPacket::kKind.covers(command);
    if (needsTone && settings.tones && !syncTone(*settings.tones)) return false;
    // A gradient fill needs the colour stops even when the stroke has its gradation switched off.
    const bool needsColors = stroke.useGradation() || SGradientFillPacket::kKind.covers(command);
    if (needsColors && settings.stops && !syncGradationColors(*settings.stops)) return false;
    return arrangesPicture(command.group) || (syncPen(stroke) && syncPenMethod(settings));
}

void CLogWriter::commandWritten(SPacketHeader command) {
    // With layer 3 recorded as current, a command may make another layer current during replay. If
    // the next command finds layer 3 current again, its packet must be written although the bytes
    // are the same.
    if (arrangesPicture(command.group) || command.group == eEventGroup::MaskResult) forgetCurrentLayer();
    // Selecting switches the selection on, and undoing it does not switch it off again.
    if (command.group == eEventGroup::Mask || command.group == eEventGroup::MaskResult) forget<SPaintFlagsPacket>();
    // Otherwise a tone used before and after the start event would be followed up with a state
    // packet alone, naming pixels that the replay has dropped.
    if (SStartPacket::kKind.covers(command)) {
        m_tones.clear();
        m_tips.clear();
    }
}

// With the write position back at 500, an entry from 480 stays and one from 500 goes. Only the
// newest write of a setting is remembered, so undoing it leaves no entry, and the setting is
// written again even if an older packet in the log already agrees.
void CLogWriter::forgetUndone() {
    const size_t end = m_log.writePosition();
    std::erase_if(m_settings, [end](const auto& entry) { return entry.second.position >= end; });
    for (auto* ids : {&m_tones, &m_tips}) std::erase_if(*ids, [end](const auto& entry) { return entry.second >= end; });
}

void CLogWriter::forgetCurrentLayer() {
    forget<SCurrentLayerPacket>();
}

// m_pointsSetAsRadial needs no reset: with no points remembered, syncGradationForm writes them
// whatever the flag says.
void CLogWriter::forgetAll() {
    m_settings.clear();
    m_tones.clear();
    m_tips.clear();
}

// The others of group 0 carry pixels, which go by their ids, or are used up by the command that follows.
bool CLogWriter::isCached(SPacketHeader header) {
    return header.group == eEventGroup::Setting && !STonePatternPacket::kKind.covers(header) &&
           !SPenTipPacket::kKind.covers(header) && !STexturePacket::kKind.covers(header) &&
           !SColorRangePacket::kKind.covers(header);
}

// Compares encoded bytes, so values that are stored alike count as unchanged. The operation is
// enough as a key because isCached admits group 0 only.
bool CLogWriter::isInForce(const SEncodedPacket& setting) const {
    const auto written = m_settings.find(setting.header.op);
    return written != m_settings.end() && written->second.body == setting.body;
}

bool CLogWriter::recordSettingIfChanged(const SEncodedPacket& setting) {
    if (isInForce(setting)) return true;
    // The position is where the packet starts, taken before the write moves it. If the write
    // fails, the entry lies at or beyond the point rolled back to, so forgetUndone removes it.
    m_settings[setting.header.op] = {setting.body, m_log.writePosition()};
    return writePacket(setting);
}

bool CLogWriter::writePacket(const SEncodedPacket& packet) {
    const std::array<uint8_t, kPacketHeaderSize> header{static_cast<uint8_t>(packet.header.group), packet.header.op};
    return m_log.writeLog(header) && m_log.writeLog(packet.body) && m_log.writeLog(packet.bulk);
}

bool CLogWriter::syncPicture(const SEventSettings& settings) {
    // Without a stroke, a default one supplies the second colour and the tone and gradation
    // switches.
    const TStroke plainStroke;
    const TStroke& stroke = settings.stroke ? *settings.stroke : plainStroke;
    return write(SPaperColorSettingPacket{settings.paperColor},
                 SBackgroundPacket{stroke.subColor(), settings.transparent, settings.checker}) &&
           (!settings.gradation || syncGradationForm(*settings.gradation)) &&
           write(SCurrentLayerPacket{settings.currentLayer, settings.currentMask},
                 SPaintFlagsPacket{settings.maskActive, stroke.useTone(), stroke.useGradation()});
}

// Whether a radial gradation is an ellipse depends on the shape that was in force when its points were set. So the
// points are written after that shape, which is nearly always the present one.
bool CLogWriter::syncGradationForm(const CGradation& gradation) {
    const SGradationPointsPacket points{gradation.getPoints().start, gradation.getPoints().end};
    const bool radial = gradation.pointsSetAsRadial();
    // The same points mean another gradation under the other kind of shape, so equal bytes must
    // not keep them from being written.
    if (std::exchange(m_pointsSetAsRadial, radial) != radial) forget<SGradationPointsPacket>();
    if (!isInForce(*encodePacket(points))) {
        SGradRepeat form = gradation.mode();
        // For points set as radial while the mode is now linear, the log gets a radial form, the
        // points, then the linear form from the last line. A shape that already agrees on being
        // radial or not is kept as it is.
        if (radial != (form.shape == eGradShape::Radial)) form.shape = radial ? eGradShape::Radial : eGradShape::Linear;
        if (!write(SGradationFormPacket{form}, points)) return false;
    }
    // Adds nothing when the form written before the points was already the present one.
    return write(SGradationFormPacket{gradation.mode()});
}

bool CLogWriter::syncGradationColors(const CColorSlotGroup& stops) {
    const std::span<const SColorSlot> colors = stops.getRawSlots();
    return colors.empty() || write(SGradationColorsPacket{{colors.begin(), colors.end()}});
}

bool CLogWriter::syncTone(const CToneMngr& tones) {
    const CPatObj* pattern = tones.getCur();
    if (!pattern) return true;
    const SPatternRecord record = describePattern(*pattern);
    // The pixels go into the log once for each id; later uses write only the state, and that only
    // when it has changed.
    if (m_tones.contains(pattern->id())) {
        const bool isTone = pattern->kind() == ePatternKind::Tone;
        return write(SToneStatePacket{pattern->id(), pattern->kind(), isTone, record.toneType, pattern->placement()});
    }
    STonePatternPacket packet{pattern->id(), record, {}, packChannel(pattern->tile())};
    packet.setName(pattern->name());
    m_tones[packet.id] = m_log.writePosition();
    // Say the state of tone 7 is in force and tone 9 is now written with its pixels. On going back
    // to tone 7 its state has the same bytes as before, and would be left out if it were still
    // remembered.
    forget<SToneStatePacket>();
    return write(packet);
}

bool CLogWriter::syncPen(const TStroke& stroke) {
    return write(SPressureFlagsPacket{stroke.ifSize(), stroke.ifTransparency(), stroke.ifEdge()},
                 SPenColorPacket{stroke.color(), stroke.penType(), stroke.getOpacity()},
                 SPenWidthPacket{stroke.width(), stroke.minSize()},
                 SPenEffectsPacket{stroke.effect(), stroke.env(), stroke.speed(), stroke.gamma(),
                                   stroke.getPenSpacing(), stroke.airMap()});
}

// Works like syncTone, with the pixels once and the state afterwards. The shape must have an
// image, so the caller checks isImageTip first.
bool CLogWriter::syncPenTip(const CPenShapeObj& shape) {
    const TChannel& image = *shape.image();
    if (m_tips.contains(shape.getId())) return write(SPenTipStatePacket{shape.getId(), shape.sizePct(), image.size()});
    m_tips[shape.getId()] = m_log.writePosition();
    forget<SPenTipStatePacket>();
    return write(SPenTipPacket{shape.getId(), shape.sizePct(), shape.sizeRange(), packChannel(image)});
}

// Needs settings.stroke, which syncSettings has checked before it gets here. Without a renderer or
// a stroke manager it writes nothing and still succeeds.
bool CLogWriter::syncPenMethod(const SEventSettings& settings) {
    if (!settings.render || !settings.strokeMngr) return true;
    const bool imageTip = settings.penShape && settings.penShape->isImageTip();
    if (imageTip && settings.engineLevel == eEngineLevel::PenMethod && !syncPenTip(*settings.penShape)) return false;

    const CPenRender& render = *settings.render;
    const SPenShapeParam shape = render.getShapeParams();
    return write(SPenProfilePacket{shape.control}, SRenderColorsPacket{render.colors()},
                 SPenSizePacket{shape.size, imageTip}, SAliasThresholdPacket{shape.aliasThreshold},
                 SPenModePacket{render.getMode()}, SPenModeParamsPacket{render.getMode().params},
                 SMethodFlagsPacket{settings.stroke->useGradation(), settings.stroke->useTone()},
                 SStrokeParamPacket{settings.strokeMngr->getParams()});
}

} // namespace pictarelle
