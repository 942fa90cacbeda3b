#include "ui/platform/screen_catch_up.h"

#include <QApplication>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace pictarelle {
namespace {

constexpr auto kNoInputNorTimers =
    QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers;
// A window manager takes the frame of a closed dialog away a little after the dialog, and only then are the windows
// beneath told to paint. This is as long as it is waited for.
constexpr int kWindowManagerMs = 100, kPollMs = 2;

// Only such a window waits for the window manager. A menu is gone at once, and without X there is no frame to wait for.
bool hasWindowManagerFrame(const QWidget& window) {
    const Qt::WindowType type = window.windowType();
    return QGuiApplication::platformName() == "xcb" && type != Qt::Popup && type != Qt::ToolTip &&
           !window.windowFlags().testFlag(Qt::X11BypassWindowManagerHint);
}

QRect screenRectOf(const QWidget& window) {
    return {window.mapToGlobal(QPoint()), window.size()};
}

bool liesOverWindows(const QRegion& area) {
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::ranges::any_of(
        windows, [&](const QWidget* window) { return window->isVisible() && area.intersects(screenRectOf(*window)); });
}

} // namespace

CScreenCatchUp::CScreenCatchUp() {
    qApp->installEventFilter(this);
}

bool CScreenCatchUp::eventFilter(QObject* receiver, QEvent* event) {
    if (event->type() == QEvent::Hide && receiver->isWidgetType()) {
        const auto& widget = static_cast<const QWidget&>(*receiver);
        // The frame that a widget keeps is the one it had when it last moved, which may be one that the window manager
        // had not yet given its size: the window's inside at least is known.
        if (widget.isWindow()) m_uncovered += widget.frameGeometry().united(widget.geometry());
        m_framedClosed = m_framedClosed || (widget.isWindow() && hasWindowManagerFrame(widget));
    }
    if (event->type() == QEvent::Expose && receiver->isWindowType()) {
        const QRect window = static_cast<const QWindow&>(*receiver).geometry();
        m_exposed = m_exposed || m_awaited.intersects(window);
        m_uncovered -= window;
        m_framedClosed = m_framedClosed && !m_uncovered.isEmpty();
    }
    return false;
}

void CScreenCatchUp::catchUp() {
    if (m_uncovered.isEmpty()) return;
    const QRegion uncovered = std::exchange(m_uncovered, {});
    const bool awaits = std::exchange(m_framedClosed, false) && liesOverWindows(uncovered);
    m_awaited = uncovered;
    m_exposed = false;
    QCoreApplication::processEvents(kNoInputNorTimers);
    // Counted, not timed: a test may stop the clocks.
    for (int poll = 0; awaits && !m_exposed && poll < kWindowManagerMs / kPollMs; ++poll) {
        QThread::msleep(kPollMs);
        QCoreApplication::processEvents(kNoInputNorTimers);
    }
    m_awaited = {};
    // A window that was not told in time is painted all the same, as far as it can be seen.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const QRect bounds = screenRectOf(*window);
        if (window->isVisible() && uncovered.intersects(bounds))
            window->repaint(uncovered.intersected(bounds).translated(-bounds.topLeft()));
    }
}

} // namespace pictarelle
