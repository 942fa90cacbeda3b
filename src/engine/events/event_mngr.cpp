/*
 * Records drawing events into the log, steps back and forth through them, and takes recording up
 * again after a replay. A ring of event ends drives undo and redo: its current entry is where the
 * log ends, and the entry before that is where the last event starts. Writes go through
 * writeOrRollBack, which leaves them uncommitted until markEvent commits them and pushes the new
 * end to the ring. A stroke spans several calls, with its points gathered in m_strokePoints, and
 * becomes one event in endStroke.
 */
#include "engine/events/event_mngr.h"

#include "engine/events/packets/paper.h"
#include "engine/events/packets/settings.h"
#include "engine/paint/stroke/stroke.h"

namespace pictarelle {
namespace {

SSystemTime toSystemTime(std::chrono::system_clock::time_point moment) {
    using namespace std::chrono;
    // Rounding down rather than towards zero keeps the time of day from being negative before
    // 1970. The result is in UTC, and the weekday counts from Sunday as 0.
    const sys_days midnight = floor<days>(moment);
    const year_month_day date(midnight);
    const hh_mm_ss<milliseconds> time(floor<milliseconds>(moment - midnight));
    const auto word = [](auto value) { return static_cast<uint16_t>(value); };
    return {word(int{date.year()}),       word(unsigned{date.month()}),   word(weekday(midnight).c_encoding()),
            word(unsigned{date.day()}),   word(time.hours().count()),     word(time.minutes().count()),
            word(time.seconds().count()), word(time.subseconds().count())};
}

eEventGroup strokeGroup(eEngineLevel level, bool shapeStroke) {
    if (level == eEngineLevel::PenMethod)
        return shapeStroke ? eEventGroup::MethodShapeStroke : eEventGroup::MethodStroke;
    return shapeStroke ? eEventGroup::ShapeStrokeV2 : eEventGroup::StrokeV2;
}

} // namespace

bool CEventMngr::startRecording(int ringSize) {
    // If the ring cannot be sized, the manager is left idle with an empty log.
    clear();
    if (!resizeRing(ringSize)) return false;
    restartRing(0);
    m_state = eEventState::Recording;
    return true;
}

bool CEventMngr::resizeRing(int ringSize) {
    // One more entry than events: the end of the event before the oldest.
    return ringSize > 0 && m_eventEnds.resize(ringSize + 1, ringSize);
}

void CEventMngr::clear() {
    setLoaded({});
}

eRecordResult CEventMngr::recordStart(const SEventSettings& settings, std::chrono::system_clock::time_point now) {
    return record(settings, SDataPacket{SDataPacket::kSystemTime, toBytes(toSystemTime(now))}, SStartPacket{});
}

eRecordResult CEventMngr::beginStroke(const SEventSettings& settings, const SStrokePoint& point) {
    // Stroke calls answer Ok while nothing is being recorded, so drawing goes on without a log.
    if (!isRecording()) return eRecordResult::Ok;
    // A stroke that was never ended is dropped here, before its packets could become part of this
    // one.
    abandonEvent();
    if (!settings.stroke) return eRecordResult::Refused;
    const SStrokeBeginPacket begin{strokeGroup(settings.engineLevel, settings.stroke->shapeStroke()),
                                   settings.stroke->layerIndex(), settings.currentMask};
    const eRecordResult result =
        writeOrRollBack([&] { return m_writer.syncSettings(settings, headerOf(begin)) && m_writer.write(begin); });
    if (result != eRecordResult::Ok) return result;
    m_strokePoints.emplace();
    return addStrokePoint(point);
}

eRecordResult CEventMngr::addStrokePoint(const SStrokePoint& point) {
    if (!isRecording()) return eRecordResult::Ok;
    if (!m_strokePoints) return refusal();
    // A full buffer is written only when a further point arrives, so endStroke always has at least
    // one point left to write. One point more than kMaxPoints gives a full packet and a closing
    // one with a single point; exactly kMaxPoints gives just the closing one.
    if (m_strokePoints->op == SStrokePointsPacket::kMaxPoints) {
        const eRecordResult result = writeOrRollBack([&] { return m_writer.write(*m_strokePoints); });
        // The failed write has already reset m_strokePoints, so it must not be touched after this.
        // Later points of the stroke are refused.
        if (result != eRecordResult::Ok) return result;
        m_strokePoints->op = 0;
    }
    m_strokePoints->buffer[m_strokePoints->op++] = point;
    return eRecordResult::Ok;
}

eRecordResult CEventMngr::endStroke() {
    if (!isRecording()) return eRecordResult::Ok;
    if (!m_strokePoints) return refusal();
    m_strokePoints->group = eEventGroup::StrokeEnd;
    const eRecordResult result = writeOrRollBack([&] { return m_writer.write(*m_strokePoints); });
    m_strokePoints.reset();
    // Until this the whole stroke lies beyond the committed end, where a rollback removes all of
    // it.
    if (result == eRecordResult::Ok) markEvent();
    return result;
}

bool CEventMngr::undoEvent() {
    // During a replay the ring follows the replay and not the end of the log, so stepping it would
    // cut the log short.
    if (m_replayed || undoDepth() == 0) return false;
    m_eventEnds.stepBack();
    followRing(-1);
    m_writer.forgetCurrentLayer();
    return true;
}

bool CEventMngr::redoEvent() {
    // The bytes of the undone event are still in the log, since any write drops the redo entries
    // first.
    if (!m_eventEnds.stepForward()) return false;
    followRing(+1);
    return true;
}

bool CEventMngr::dropLastEvent() {
    if (!undoEvent()) return false;
    dropRedo();
    return true;
}

int CEventMngr::undoDepth() const {
    // The oldest entry is a start, not an event: entries 0, 100, 250 and 400 stand for three
    // events, and undoing one ends the log at 250.
    return std::max(m_eventEnds.backCount() - 1, 0);
}

int CEventMngr::redoDepth() const {
    return m_eventEnds.forwardCount();
}

bool CEventMngr::dropRedo() {
    return m_eventEnds.dropForward() > 0;
}

std::optional<SPacketHeader> CEventMngr::lastEventHeader() const {
    // The entry before the current one is where the last event starts. The walk passes over
    // setting and data packets to the command, and stops without an answer at the committed end.
    std::optional<size_t> position = m_eventEnds.readAt(-1);
    while (position) {
        const std::optional<size_t> length = m_log.packetLength(*position);
        if (!length) break;
        const SPacketHeader header = *m_log.readHeader(*position);
        if (header.group != eEventGroup::Setting && header.group != eEventGroup::Data) return header;
        *position += kPacketHeaderSize + *length;
    }
    return std::nullopt;
}

bool CEventMngr::appendEventFin() {
    // Marking an event in the middle of a stroke would commit the half that is written.
    if (!isRecording() || m_strokePoints) return false;
    if (writeOrRollBack([&] { return m_writer.write(SEndPacket{}); }) != eRecordResult::Ok) return false;
    markEvent();
    m_state = eEventState::Closed;
    return true;
}

bool CEventMngr::removeEventFin() {
    // Dropping also fails while m_replayed is set, so a closed replay has to go through
    // finishReplay instead.
    if (m_state != eEventState::Closed || lastEventHeader() != SEndPacket::kKind.first || !dropLastEvent())
        return false;
    m_state = eEventState::Recording;
    return true;
}

void CEventMngr::setLoaded(CEventLog log) {
    m_state = eEventState::Idle;
    m_log = std::move(log);
    m_writer.forgetAll();
    m_strokePoints.reset();
    m_replayed.reset();
    // The ring knows just the end of the log, so loaded events cannot be undone until a replay has
    // marked them.
    restartRing(m_log.committedEnd());
}

void CEventMngr::beginReplay() {
    abandonEvent();
    m_state = eEventState::Replaying;
    m_replayed = SReplayed{};
    restartRing(0);
}

void CEventMngr::markReplayedEvent(size_t end) {
    if (!m_replayed) return;
    // The log keeps its own end during the replay; finishReplay moves it.
    m_replayed->end = std::min(end, m_log.committedEnd());
    ++m_replayed->count;
    m_eventEnds.push(m_replayed->end);
}

void CEventMngr::closeReplay() {
    // m_replayed is kept, since finishReplay needs it.
    if (isReplaying()) m_state = eEventState::Closed;
}

float CEventMngr::replayProgress() const {
    if (!m_replayed || m_log.eventCount() == 0) return 0;
    // The log's event count may be too low, hence the cap. 3 events of 8 give 37.5.
    return static_cast<float>(std::min(100.0 * m_replayed->count / m_log.eventCount(), 100.0));
}

bool CEventMngr::finishReplay() {
    if (!isReady() || isRecording() || m_log.committedEnd() == 0) return false;
    // What was not replayed is cut off: after 5 events of 8 the log ends behind the fifth.
    // m_replayed must be reset before the end packet is dropped, because undoEvent refuses while
    // it is set.
    if (m_replayed) m_log.moveEnd(m_replayed->end, m_replayed->count);
    m_replayed.reset();
    if (lastEventHeader() == SEndPacket::kKind.first) dropLastEvent();
    m_log.trimSegments();
    m_writer.forgetAll();
    m_state = eEventState::Recording;
    return true;
}

eRecordResult CEventMngr::recordEvent(const SEventSettings& settings, SPacketHeader command,
                                      const std::function<bool()>& writePackets) {
    if (!isRecording()) return eRecordResult::Ok;
    const eRecordResult result =
        writeOrRollBack([&] { return m_writer.syncSettings(settings, command) && writePackets(); });
    if (result != eRecordResult::Ok) return result;
    markEvent();
    // The writer is told of the command only once its event is committed.
    m_writer.commandWritten(command);
    return result;
}

eRecordResult CEventMngr::writeOrRollBack(const std::function<bool()>& writePackets) {
    // The undone events are about to be overwritten.
    dropRedo();
    m_writer.forgetUndone();
    try {
        if (writePackets()) return eRecordResult::Ok;
    } catch (const std::exception&) {
        abandonEvent();
        return eRecordResult::Exception;
    }
    abandonEvent();
    return refusal();
}

eRecordResult CEventMngr::refusal() const {
    // The flag stands until the next write, so the remaining points of a stroke that filled the
    // log are answered with Full too.
    return m_log.isFull() ? eRecordResult::Full : eRecordResult::Refused;
}

void CEventMngr::markEvent() {
    // The log goes first, because the ring stores the committed end that this moves.
    m_log.markEvent();
    m_eventEnds.push(m_log.committedEnd());
}

void CEventMngr::abandonEvent() {
    m_log.rollBack();
    m_strokePoints.reset();
}

void CEventMngr::restartRing(size_t end) {
    m_eventEnds.reset();
    m_eventEnds.replaceCurrent(end);
}

void CEventMngr::followRing(int eventsMoved) {
    // Moving the end discards the packets of an unfinished stroke, so its gathered points go with
    // them.
    m_strokePoints.reset();
    m_log.moveEnd(m_eventEnds.current(), m_log.eventCount() + eventsMoved);
}

} // namespace pictarelle
