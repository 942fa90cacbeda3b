#include "ui/controls/run_filters.h"

#include "ui/controls/windows/tool_window.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace pictarelle {
namespace {

bool isColorWindow(const TToolWindow* window) {
    using enum eToolWindow;
    return window->id() == Color || window->id() == Rgb || window->id() == Hsv || window->id() == Palette;
}

// A popup counts as part of the window that opened it.
bool belongsToColorWindow(const QWidget* widget) {
    for (; widget; widget = widget->parentWidget())
        if (const auto* window = qobject_cast<const TToolWindow*>(widget)) return isColorWindow(window);
    return false;
}

// Without the moves, which could pull a tab away, and with it the window that is waiting for the run to end.
bool isClickOnColorTabs(const QWidget& receiver, const QEvent& event) {
    if (!dynamic_cast<const QMouseEvent*>(&event) || event.type() == QEvent::MouseMove) return false;
    return std::ranges::any_of(receiver.findChildren<TToolWindow*>(Qt::FindDirectChildrenOnly),
                               [](const TToolWindow* window) { return window->isDocked() && isColorWindow(window); });
}

} // namespace

TRunFilter filterTextRun(QWidget& view, std::function<void(QPointF)> onClick) {
    return [&view, click = std::move(onClick)](QWidget& receiver, QEvent& event) {
        if (event.type() == QEvent::MouseButtonPress && &receiver == &view) {
            const auto& press = static_cast<const QMouseEvent&>(event);
            if (press.button() == Qt::LeftButton) click(press.position());
        }
        return event.type() == QEvent::KeyPress && static_cast<const QKeyEvent&>(event).key() == Qt::Key_Tab;
    };
}

TRunFilter filterColourRun() {
    return [](QWidget& receiver, QEvent& event) {
        return (event.isPointerEvent() && belongsToColorWindow(&receiver)) || isClickOnColorTabs(receiver, event);
    };
}

} // namespace pictarelle
