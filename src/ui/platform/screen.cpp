#include "ui/platform/screen.h"

#include "engine/core/fixed.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace pictarelle {
namespace {

// Along one axis: the start of a span of `length` that lies as near `start` as the area allows.
int64_t startInside(int64_t start, int64_t length, int64_t areaStart, int64_t areaLength) {
    return std::max(areaStart, std::min(start, areaStart + areaLength - length));
}

int64_t wayInside(QPoint corner, QSize size, const QRect& area) {
    return std::abs(startInside(corner.x(), size.width(), area.x(), area.width()) - corner.x()) +
           std::abs(startInside(corner.y(), size.height(), area.y(), area.height()) - corner.y());
}

// The screen onto which a window of that size has the shortest way.
const QScreen& nearestScreen(QPoint corner, QSize size) {
    const auto way = [&](const QScreen* screen) { return wayInside(corner, size, screen->availableGeometry()); };
    return *std::ranges::min(QGuiApplication::screens(), {}, way);
}

// What the window manager adds around the window. Until a window is shown it has no frame, and one that another
// window has stands in.
QSize frameExtent(const QWidget& window) {
    const auto extent = [](const QWidget* framed) { return framed->frameSize() - framed->size(); };
    if (!extent(&window).isNull()) return extent(&window);
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto framed = std::ranges::find_if(windows, [&](const QWidget* other) {
        return other->isVisible() && !other->windowFlags().testFlag(Qt::FramelessWindowHint) && !extent(other).isNull();
    });
    return framed == windows.end() ? QSize() : extent(*framed);
}

} // namespace

QPoint placeInside(QPoint corner, QSize size, const QRect& area) {
    return {saturateToInt(startInside(corner.x(), size.width(), area.x(), area.width())),
            saturateToInt(startInside(corner.y(), size.height(), area.y(), area.height()))};
}

QRect availableAreaAt(QPoint corner) {
    return nearestScreen(corner, {1, 1}).availableGeometry();
}

void clampWindowToScreen(QWidget& window) {
    // Not frameGeometry(): a window far enough out has a right edge beyond the range of int.
    const QPoint corner = window.frameGeometry().topLeft();
    const QSize size = window.frameSize();
    const QRect area = nearestScreen(corner, size).availableGeometry();
    if (wayInside(corner, size, area) > 0) window.move(placeInside(corner, size, area));
}

void centreOnScreen(QWidget& window) {
    const QWidget* owner = window.parentWidget() ? window.parentWidget()->window() : nullptr;
    const QRect area = (owner ? owner : &window)->screen()->availableGeometry();
    const QSize frame = window.size() + frameExtent(window);
    window.move(area.x() + (area.width() - frame.width()) / 2, area.y() + (area.height() - frame.height()) / 2);
}

void quietenOffscreen() {
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
        if (!text.startsWith("This plugin does not support")) std::fprintf(stderr, "%s\n", qUtf8Printable(text));
    });
}

} // namespace pictarelle
