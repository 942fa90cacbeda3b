// Plays a recording into a picture, an event or a stroke's point at each tick. The picture paints with the replay's own
// pen, tones and gradation meanwhile, so the result depends on nothing but the log.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace pictarelle {

class CEventLog;
class CPenRender;
class CPenShapeObj;
class TPaper;
class TStroke;

// WrongFileSize: a file that its header shows to be damaged, of which nothing more was read.
enum class eReplayOpen { Started, UnknownError, FileError, WrongFileSize, BadPackets, BadVersion };

std::string_view replayMessage(eReplayOpen result);

// Whether the log's first command creates the picture, as a replay needs. A picture read from a file that brought no
// events, or only the later part of them, has a log that begins after it was made, and that log cannot make it again.
bool playsFromStart(const CEventLog& log);

enum class eReplayTick {
    Stepped,
    Paused,
    Ended,     // The end marker has been met.
    Failed,    // One event could not be replayed. The next tick goes on after it.
    Exhausted, // The log has run out without an end marker. No later tick will do anything.
};

// What a tick has changed, for the windows that show it.
struct SReplayChanges {
    bool layers = false; // Their list or their attributes.
    bool pixels = false;
    bool canvas = false;
    bool currentLayer = false;
    bool currentMask = false;
    bool penMethod = false;
    bool penShape = false;

    bool operator==(const SReplayChanges&) const = default;
};

// Serves one replay.
class CReplayer {
public:
    // The picture has no layers yet, and outlives the replayer.
    explicit CReplayer(TPaper& paper);
    // Gives the picture its own paint context back, if finishReplay has not.
    ~CReplayer();
    CReplayer(const CReplayer&) = delete;
    CReplayer& operator=(const CReplayer&) = delete;

    // These replace the picture's log and replay its first event, which creates the picture. They also reset the
    // gradation's form and give the picture the stroke manager that a log of the current format needs.
    eReplayOpen openForReplay(const std::string& path);
    eReplayOpen openForReplay(CEventLog log);

    eReplayTick replayTick();
    // Replays the rest of an open stroke at once.
    eReplayTick finishStrokeNow();
    bool isStrokeOpen() const;
    // Ends an open stroke, gives the picture its own paint context back and lets its log go on recording after the last
    // replayed event; false when it cannot. The caller then records the start event.
    bool finishReplay();

    void setPaused(bool paused);
    bool isPaused() const;
    // From the next stroke on.
    void setPointByPoint(bool on);
    const SReplayChanges& changes() const;

    // The replay's pen. The method's stroke parameters are those of the picture's stroke manager.
    TStroke& stroke();
    const CPenRender& penRender() const;
    const CPenShapeObj& replayPenShape() const;

private:
    class CSession;

    std::unique_ptr<CSession> m_session;
};

} // namespace pictarelle
