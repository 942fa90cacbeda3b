// A picture's recording. It writes each command as one event, with the settings that changed before it, and steps back
// and forward with the picture's undo, so that the log always leads to the picture as it is shown.
#pragma once

#include "engine/core/containers/ring_buffer.h"
#include "engine/events/event_log.h"
#include "engine/events/log_writer.h"
#include "engine/events/packets/strokes.h"

#include <chrono>
#include <functional>
#include <tuple>

namespace pictarelle {

enum class eEventState {
    Idle, // with no log, or with one that has only been loaded
    Recording,
    Replaying,
    Closed, // the log ends with the end marker, while it is saved or after a replay has reached it
};

// After anything but Ok the log holds nothing of the event.
enum class eRecordResult {
    Ok,        // also when nothing is being recorded
    Refused,   // a field is out of range, a coverage is empty, or there is no memory for the log to grow
    Full,      // the log has grown as long as a file can hold
    Exception, // the user should be shown kRecordExceptionWarning
};

inline constexpr std::string_view kRecordExceptionWarning = "事件记录时发生例外!\r停止记录之后的动作...";

class CEventMngr {
public:
    CEventMngr() = default;
    CEventMngr(const CEventMngr&) = delete;
    CEventMngr& operator=(const CEventMngr&) = delete;

    eEventState state() const { return m_state; }
    // Recording has been started at least once; until then no log can be taken over.
    bool isReady() const { return m_eventEnds.isReady(); }
    bool isRecording() const { return m_state == eEventState::Recording; }
    bool isReplaying() const { return m_state == eEventState::Replaying; }
    const CEventLog& log() const { return m_log; }

    // Begins an empty log of which the last `ringSize` events can be undone.
    bool startRecording(int ringSize);
    // Keeps the newest events within reach.
    bool resizeRing(int ringSize);
    // Discards the log and stops recording.
    void clear();

    // Records one event. The last packet is the command; any before it are its inputs, and may be empty optionals.
    template <class... Packets> eRecordResult record(const SEventSettings& settings, const Packets&... packets) {
        const SPacketHeader command = headerOf(std::get<sizeof...(Packets) - 1>(std::tie(packets...)));
        return recordEvent(settings, command, [&] { return m_writer.write(packets...); });
    }
    // The event that begins each sitting at a picture.
    eRecordResult recordStart(const SEventSettings& settings, std::chrono::system_clock::time_point now);

    // A stroke becomes an event at its end. When one of its steps fails, so do all the later ones.
    eRecordResult beginStroke(const SEventSettings& settings, const SStrokePoint& point);
    eRecordResult addStrokePoint(const SStrokePoint& point);
    eRecordResult endStroke();

    // An undone event can be redone until something else is recorded; a replay can do neither. The command after an
    // undo records the current layer and mask again.
    bool undoEvent();
    bool redoEvent();
    // Removes the newest event for good.
    bool dropLastEvent();
    int undoDepth() const;
    int redoDepth() const;
    // True when there was anything to redo.
    bool dropRedo();
    // The first packet of the newest event that is neither a setting nor data.
    std::optional<SPacketHeader> lastEventHeader() const;

    // An event file ends with a marker, which is in the log only while it is saved.
    bool appendEventFin();
    bool removeEventFin();

    // Takes a log from a file in place of its own, and stops recording.
    void setLoaded(CEventLog log);
    // Replays the loaded log from its start. The replayer reads the packets and reports where each event ends.
    void beginReplay();
    void markReplayedEvent(size_t end);
    // The end marker has been replayed.
    void closeReplay();
    // In percent.
    float replayProgress() const;
    // Goes on recording at the end of a loaded log, or after the last replayed event; the end marker and whatever has
    // not been replayed are dropped. False when there is no such log.
    bool finishReplay();

private:
    struct SReplayed {
        size_t end = 0;
        int count = 0;
    };

    eRecordResult recordEvent(const SEventSettings& settings, SPacketHeader command,
                              const std::function<bool()>& writePackets);
    eRecordResult writeOrRollBack(const std::function<bool()>& writePackets);
    // Also for the later steps of a stroke of which one has failed.
    eRecordResult refusal() const;
    void markEvent();
    void abandonEvent();
    void restartRing(size_t end);
    void followRing(int eventsMoved);

    eEventState m_state = eEventState::Idle;
    CEventLog m_log;
    CLogWriter m_writer{m_log};
    // Where events end. The cursor is on the committed end; the oldest entry is as far as undo can go.
    CRingBuf<size_t> m_eventEnds;
    std::optional<SStrokePointsPacket> m_strokePoints; // not yet written; none while no stroke is open
    std::optional<SReplayed> m_replayed;
};

} // namespace pictarelle
