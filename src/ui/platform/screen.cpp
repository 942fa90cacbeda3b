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

// What the window manager adds around the window: all of it, and the part above and to the left. Until a window is
// shown it has no frame, and one that another window has stands in.
struct SFrame {
    QSize extent;
    QPoint topLeft;
};

SFrame frameOf(const QWidget& window) {
    const auto frame = [](const QWidget* framed) {
        return SFrame{framed->frameSize() - framed->size(), framed->geometry().topLeft() - framed->pos()};
    };
    if (!frame(&window).extent.isNull()) return frame(&window);
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto framed = std::ranges::find_if(windows, [&](const QWidget* other) {
        return other->isVisible() && !other->windowFlags().testFlag(Qt::FramelessWindowHint) &&
               !frame(other).extent.isNull();
    });
    return framed == windows.end() ? SFrame{} : frame(*framed);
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
    const QSize frame = window.size() + frameOf(window).extent;
    window.move(area.x() + (area.width() - frame.width()) / 2, area.y() + (area.height() - frame.height()) / 2);
}

void centreOnOwner(QWidget& window, const QWidget& owner) {
    const QWidget& framed = *owner.window();
    const SFrame frame = frameOf(window);
    const QSize size = window.size() + frame.extent;
    const QPoint corner = placeInside(framed.frameGeometry().center() - QPoint(size.width() / 2, size.height() / 2),
                                      size, framed.screen()->availableGeometry());
    // A window that is made but has no frame yet is moved by its inside.
    const bool byInside = window.testAttribute(Qt::WA_WState_Created) && window.frameSize() == window.size();
    window.move(byInside ? corner + frame.topLeft : corner);
}

void quietenOffscreen() {
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
        if (!text.startsWith("This plugin does not support")) std::fprintf(stderr, "%s\n", qUtf8Printable(text));
    });
}

} // namespace pictarelle
