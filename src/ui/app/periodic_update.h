// What happens by the clock: the tick of the windows, their slower refresh, and the playback of the active picture.
#pragma once

#include "engine/workspace/changes.h"

#include <QTimer>

namespace pictarelle {

class IFrame;

class CPeriodicUpdate {
public:
    explicit CPeriodicUpdate(IFrame& frame);

private:
    void updateSideWindowsTimed();
    void updateIdleReplay();
    void replayStep();

    IFrame& m_frame;
    QTimer m_tick;
    // Runs only while there is something to play.
    QTimer m_replay;
    int64_t m_lastSideRefresh = 0;
    int64_t m_lastEditTime = 0;
    CSubscription m_edits;
    CSubscription m_playbacks;
};

} // namespace pictarelle
