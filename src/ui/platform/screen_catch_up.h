// Bringing the screen up to date before long work, which runs on this thread and leaves the windows no time to paint.
#pragma once

#include <QObject>
#include <QRegion>

namespace pictarelle {

// A menu or dialog that closes just before long work would otherwise stay on the screen until the work is done, since
// the windows beneath it paint only when the event loop runs again. This notes where windows have closed and where the
// windows beneath have not yet been told to paint.
class CScreenCatchUp : public QObject {
public:
    CScreenCatchUp();

    // Paints whatever lay beneath the windows that have closed, once they are off the screen. Meanwhile the windows are
    // given what the window system tells, but no input and no timer.
    void catchUp();

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    QRegion m_uncovered, m_awaited; // On the screen.
    bool m_framedClosed = false;    // A window with a frame of the window manager's is among them.
    bool m_exposed = false;
};

} // namespace pictarelle
