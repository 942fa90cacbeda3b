#include "ui/platform/screen.h"

#include "engine/core/fixed.h"

#include <QGuiApplication>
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

void quietenOffscreen() {
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
        if (!text.startsWith("This plugin does not support")) std::fprintf(stderr, "%s\n", qUtf8Printable(text));
    });
}

} // namespace pictarelle
