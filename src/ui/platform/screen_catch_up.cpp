#include "ui/platform/screen_catch_up.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>
#include <QWindow>

namespace pictarelle {
namespace {

constexpr auto kNoInputNorTimers =
    QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers;
// A window manager takes the frame of a closed dialog away a little after the dialog, and only then are the windows
// beneath told to paint. This is as long as it is waited for.
constexpr int kWindowManagerMs = 100, kPollMs = 2;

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
        if (widget.isWindow()) m_uncovered += widget.frameGeometry();
    }
    if (event->type() == QEvent::Expose && receiver->isWindowType()) {
        const QRect window = static_cast<const QWindow&>(*receiver).geometry();
        m_exposed = m_exposed || m_uncovered.intersects(window);
        m_uncovered -= window;
    }
    return false;
}

void CScreenCatchUp::catchUp() {
    if (m_uncovered.isEmpty()) return;
    const QRegion uncovered = m_uncovered;
    const bool awaited = liesOverWindows(uncovered);
    m_exposed = false;
    QElapsedTimer clock;
    clock.start();
    QCoreApplication::processEvents(kNoInputNorTimers);
    while (awaited && !m_exposed && clock.elapsed() < kWindowManagerMs) {
        QThread::msleep(kPollMs);
        QCoreApplication::processEvents(kNoInputNorTimers);
    }
    // A window that was not told in time is painted all the same, as far as it can be seen.
    m_uncovered = {};
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const QRect bounds = screenRectOf(*window);
        if (window->isVisible() && uncovered.intersects(bounds))
            window->repaint(uncovered.intersected(bounds).translated(-bounds.topLeft()));
    }
}

} // namespace pictarelle
