/*
 * Plays a picture's event log back into the picture, one tick at a time. CReplayer passes its
 * calls to a CSession, which lends the picture the replay's paint context, reads packets from
 * m_position on and sends each to the settings, the held inputs, the open stroke or the commands.
 * A tick runs through preparatory packets until a command, a stroke or a single point is done.
 * Opening has to succeed before ticks do anything, and finishing or destroying the session returns
 * the picture's own context.
 */
#include "engine/record/replay/replayer.h"

#include "engine/document/paper.h"
#include "engine/document/user_prompts.h"
#include "engine/events/event_mngr.h"
#include "engine/paint/stroke/stroke_mngr.h"
#include "engine/record/files/event_file.h"
#include "engine/record/files/event_package.h"
#include "engine/record/replay/packet_roles.h"
#include "engine/record/replay/replay_commands.h"
#include "engine/record/replay/replay_settings.h"
#include "engine/record/replay/replay_stroke.h"

namespace pictarelle {
namespace {

constexpr int kFirstFormatWithPenMethods = 32;

} // namespace

class CReplayer::CSession {
public:
    explicit CSession(TPaper& paper) : settings(paper, changes), m_paper(paper), m_events(paper.events()) {}
    // The context installed in the picture points into settings, so it is taken out here, before
    // the members are destroyed.
    ~CSession() { givePictureBack(); }

    // The picture has the log already.
    eReplayOpen open() {
        if (!m_events.log().isWellFormed()) {
            m_paper.prompts().showWarning(kBrokenLogWarning);
            return eReplayOpen::BadPackets;
        }
        // A replay starts on a picture without layers, because the first command has to create
        // them, and a session that is already open is not opened again.
        if (m_paper.getLayerCount() > 0 || m_ownContext) return eReplayOpen::UnknownError;
        // Saved before install overwrites it. From here on a value in m_ownContext also marks the
        // session as open.
        m_ownContext = m_paper.paintContext();
        settings.install();
        m_paper.setGradationMode({});
        // Even the oldest log may go on with pen methods, once it has been painted on.
        const bool penMethods = m_events.log().version() >= kFirstFormatWithPenMethods;
        // Format 31 starts with DabStepper and format 32 with PenMethod. A stroke may still switch
        // the engine at its first point.
        m_paper.createStrokeMngr(penMethods ? eEngineLevel::PenMethod : eEngineLevel::DabStepper);
        m_events.beginReplay();
        // The first tick runs the settings at the head of the log and then the command that
        // creates the picture, so Started means that there is a picture to show. Any other result
        // undoes the opening and clears the log.
        if (tick(false) == eReplayTick::Stepped) return eReplayOpen::Started;
        givePictureBack();
        m_events.clear();
        return eReplayOpen::UnknownError;
    }

    // With singlePoint a tick ends after one point, otherwise it goes on to the end of the stroke.
    // If the last packet has three points, single points take three ticks, and the third also ends
    // the stroke.
    eReplayTick tick(bool singlePoint) {
        // Each tick reports its own changes only, so a caller has to read them before the next
        // one.
        changes = {};
        if (!m_ownContext || !m_events.isReplaying())
            return m_events.state() == eEventState::Closed ? eReplayTick::Ended : eReplayTick::Exhausted;
        const CUnrecorded unrecorded(m_paper);
        std::optional<eReplayTick> result;
        // When the guarded work breaks off, result may still be empty, which is why it is read
        // only if guarded is true.
        const bool guarded = m_paper.runGuarded([&] {
            while (!result) result = m_stroke && m_stroke->hasPoint() ? replayPoint(singlePoint) : replayPacket();
            return true;
        });
        return guarded ? *result : eReplayTick::Failed;
    }

    bool isStrokeOpen() const { return m_stroke != nullptr; }
    bool playsPointByPoint() const { return m_stroke ? m_strokeByPoints : pointByPoint; }

    eReplayTick finishStroke() {
        // Calls tick directly, so a pause does not hold it up, and the rest of the stroke is drawn
        // whole even if it was playing point by point. With no stroke open it gives Stepped at
        // once.
        eReplayTick result = eReplayTick::Stepped;
        while (m_stroke && m_events.isReplaying()) result = tick(false);
        return result;
    }

    bool finish() {
        if (!m_ownContext) return false;
        // The open stroke needs the replay's context and a log that is still replaying, so it is
        // finished before either is given up.
        finishStroke();
        givePictureBack();
        return m_events.finishReplay();
    }

    TPaper& paper() const { return m_paper; }

    SReplayChanges changes;
    CReplaySettings settings;
    bool paused = false;
    bool pointByPoint = false;

private:
    // This and the next give nothing while the tick is to go on.
    std::optional<eReplayTick> replayPoint(bool singlePoint) {
        const bool drawn = m_stroke->drawPoint();
        changes.pixels = true;
        if (m_stroke->isComplete()) endStroke();
        // endStroke empties m_stroke, so the last point ends the tick in both modes. Since
        // drawPoint stays true once the stroke has begun, its result then tells whether the stroke
        // began at all.
        if (m_stroke && !singlePoint) return std::nullopt;
        return drawn ? eReplayTick::Stepped : eReplayTick::Failed;
    }

    std::optional<eReplayTick> replayPacket() {
        const std::optional<SPacketHeader> header = m_events.log().readHeader(m_position);
        const std::optional<size_t> length = m_events.log().packetLength(m_position);
        // Settings and inputs may stand between the packets of one stroke without ending it. The
        // header is read only when there is a length, so the end of the log counts as not
        // continuing.
        const bool continuesStroke = length && (precedesCommand(*header) || SStrokePointsPacket::kKind.covers(*header));
        // The packet that interrupts the stroke is not consumed: this tick ends the stroke, and
        // the next one reads the same packet again.
        if (m_stroke && !continuesStroke) {
            endStroke();
            return eReplayTick::Stepped;
        }
        if (!length) return eReplayTick::Exhausted;
        // Moved on first, so that a packet which there is no memory for is not tried for ever.
        const size_t position = std::exchange(m_position, m_position + kPacketHeaderSize + *length);
        const bool replayed = dispatch(*m_events.log().readPacket(position));

        // Replayed events are marked only where no stroke is open and no setting or input is still
        // waiting for its command. For two settings and a command, the one mark falls after the
        // command, and all three run in a single tick.
        if (m_stroke && m_stroke->isComplete())
            endStroke();
        else if (m_stroke || precedesCommand(*header))
            return replayed ? std::nullopt : std::optional(eReplayTick::Failed);
        else
            m_events.markReplayedEvent(m_position);
        if (!replayed) return eReplayTick::Failed;
        // The end packet does nothing when dispatched. The log is closed here, once its position
        // has been marked.
        if (!SEndPacket::kKind.covers(*header)) return eReplayTick::Stepped;
        m_events.closeReplay();
        return eReplayTick::Ended;
    }

    bool dispatch(const SRawPacket& raw) {
        // The picture is created by the first command, and by no other.
        if (!precedesCommand(raw.header) && createsPicture(raw.header) != (m_paper.getLayerCount() == 0)) return false;
        const auto replayOwn = [this](const auto& packet) { return replay(packet); };
        switch (roleOf(raw.header)) {
        case ePacketRole::Setting: return settings.replay(raw);
        case ePacketRole::Input: return m_inputs.hold(raw);
        case ePacketRole::Stroke: return visitPacketAs<ePacketRole::Stroke>(raw, replayOwn);
        case ePacketRole::Frame: return visitPacketAs<ePacketRole::Frame>(raw, replayOwn);
        case ePacketRole::Command: break;
        }
        // Noted before the command runs, so that one which fails partway still has its group's
        // changes reported.
        noteCommandChanges(raw.header.group, changes);
        return replayCommand(raw, m_paper, settings, m_inputs);
    }

    bool replay(const SStrokeBeginPacket& packet) {
        m_stroke = std::make_unique<CReplayStroke>(m_paper, packet);
        // The mode is fixed when the stroke opens. A change of pointByPoint during it counts from
        // the next stroke on.
        m_strokeByPoints = pointByPoint;
        return true;
    }

    bool replay(const SStrokePointsPacket& packet) {
        if (!m_stroke) {
            m_stroke = std::make_unique<CReplayStroke>(m_paper);
            m_strokeByPoints = pointByPoint;
        }
        m_stroke->takePoints(packet);
        return true;
    }

    bool replay(const SInitPaperPacket& packet) {
        noteCommandChanges(eEventGroup::Paper, changes);
        return isImageSize(packet.layerSize) && m_paper.initPaper({.name = m_paper.state().filePath,
                                                                   .size = packet.canvasSize,
                                                                   .dpi = packet.dpi,
                                                                   .transparent = packet.transparent,
                                                                   .transparentLayer = packet.transparentLayer,
                                                                   .layerSize = packet.layerSize});
    }

    bool replay(const SOlderInitPaperPacket& packet) {
        // The resolution and the background's transparency are left at the defaults of
        // SInitPaperPacket.
        return replay(
            SInitPaperPacket{.canvasSize = packet.canvasSize, .layerSize = packet.layerSize, .transparentLayer = true});
    }

    bool replay(const SStartPacket&) {
        settings.forgetIds();
        m_paper.recordPaperStart();
        return true;
    }

    bool replay(const SEndPacket&) { return true; }

    void endStroke() {
        // A tick has such a guard already, but givePictureBack also gets here outside a tick.
        const CUnrecorded unrecorded(m_paper);
        // m_stroke is empty before end() runs, so a stroke whose end breaks off is not ended a
        // second time.
        std::exchange(m_stroke, nullptr)->end();
        changes.pixels = true;
        m_events.markReplayedEvent(m_position);
    }

    void givePictureBack() {
        if (!m_ownContext) return;
        // The stroke is drawn with the replay's context, so it must end while that is still
        // installed. m_ownContext is emptied in the next step, which makes a second call, such as
        // the destructor's after finish, do nothing.
        if (m_stroke) endStroke();
        m_paper.setPaintContext(*std::exchange(m_ownContext, std::nullopt));
        m_paper.loadGradationSettings();
        m_paper.getStrokeMngr()->setParams({});
    }

    TPaper& m_paper;
    CEventMngr& m_events;
    std::optional<SPaintContext> m_ownContext; // The picture's, for as long as the replay's is installed.
    size_t m_position = 0;
    SHeldInputs m_inputs;
    std::unique_ptr<CReplayStroke> m_stroke;
    bool m_strokeByPoints = false;
};

// Applies the rule of dispatch without playing anything: the first packet that is not a setting or
// input must create the picture. A log that is empty, holds only such packets or has an unreadable
// length before that point gives false.
bool playsFromStart(const CEventLog& log) {
    for (size_t position = 0; position < log.committedEnd();) {
        const std::optional<size_t> length = log.packetLength(position);
        if (!length) return false;
        const SPacketHeader header = *log.readHeader(position);
        if (!precedesCommand(header)) return createsPicture(header);
        position += kPacketHeaderSize + *length;
    }
    return false;
}

std::string_view replayMessage(eReplayOpen result) {
    switch (result) {
    case eReplayOpen::Started: return "开始播放事件文件";
    case eReplayOpen::FileError:
    case eReplayOpen::WrongFileSize: return "由于文件错误播放事件失败了!";
    case eReplayOpen::BadPackets: return "由于包装检查错误播放事件失败了";
    case eReplayOpen::BadVersion: return "由于版本错误播放事件失败了";
    case eReplayOpen::UnknownError: break;
    }
    return "由于不明的错误事件播放失败了!";
}

CReplayer::CReplayer(TPaper& paper) : m_session(std::make_unique<CSession>(paper)) {}

CReplayer::~CReplayer() = default;

eReplayOpen CReplayer::openForReplay(const std::string& path) {
    const eStatus status = readEventFile(path, m_session->paper());
    switch (status) {
    case eStatus::Ok: return m_session->open();
    case eStatus::UnsupportedVersion: return eReplayOpen::BadVersion;
    case eStatus::WrongFileSize: return eReplayOpen::WrongFileSize;
    default: return eReplayOpen::FileError;
    }
}

eReplayOpen CReplayer::openForReplay(CEventLog log) {
    m_session->paper().events().setLoaded(std::move(log));
    return m_session->open();
}

// A paused tick replays nothing and leaves changes() as the last tick set it.
eReplayTick CReplayer::replayTick() {
    return isPaused() ? eReplayTick::Paused : m_session->tick(m_session->playsPointByPoint());
}

eReplayTick CReplayer::finishStrokeNow() {
    return m_session->finishStroke();
}

bool CReplayer::isStrokeOpen() const {
    return m_session->isStrokeOpen();
}

bool CReplayer::finishReplay() {
    return m_session->finish();
}

void CReplayer::setPaused(bool paused) {
    m_session->paused = paused;
}

bool CReplayer::isPaused() const {
    // The flag counts only while the log is replaying, so a replay that has ended reports that
    // rather than a pause.
    return m_session->paused && m_session->paper().events().isReplaying();
}

void CReplayer::setPointByPoint(bool on) {
    m_session->pointByPoint = on;
}

const SReplayChanges& CReplayer::changes() const {
    return m_session->changes;
}

TStroke& CReplayer::stroke() {
    return m_session->settings.stroke();
}

const CPenRender& CReplayer::penRender() const {
    return m_session->settings.penRender();
}

const CPenShapeObj& CReplayer::replayPenShape() const {
    return m_session->settings.penShape();
}

} // namespace pictarelle
