#include "ui/controls/run_filters.h"

#include "ui/controls/windows/tool_window.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace pictarelle {
namespace {

// A popup counts as part of the window that opened it.
bool belongsToColorWindow(const QWidget* widget) {
    using enum eToolWindow;
    for (; widget; widget = widget->parentWidget())
        if (const auto* window = qobject_cast<const TToolWindow*>(widget))
            return window->id() == Color || window->id() == Rgb || window->id() == Hsv || window->id() == Palette;
    return false;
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
    return [](QWidget& receiver, QEvent& event) { return event.isPointerEvent() && belongsToColorWindow(&receiver); };
}

} // namespace pictarelle
