#include "ui/platform/screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace pictarelle {
namespace {

QPoint placeInside(const QRect& frame, const QRect& area) {
    return {std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width())),
            std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height()))};
}

} // namespace

void clampWindowToScreen(QWidget& window) {
    const QRect frame = window.frameGeometry();
    const auto placeOn = [&](const QScreen* screen) { return placeInside(frame, screen->availableGeometry()); };
    const auto way = [&](const QScreen* screen) { return (placeOn(screen) - frame.topLeft()).manhattanLength(); };
    const QScreen* nearest = std::ranges::min(QGuiApplication::screens(), {}, way);
    if (way(nearest) > 0) window.move(placeOn(nearest));
}

void quietenOffscreen() {
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
        if (!text.startsWith("This plugin does not support")) std::fprintf(stderr, "%s\n", qUtf8Printable(text));
    });
}

} // namespace pictarelle
