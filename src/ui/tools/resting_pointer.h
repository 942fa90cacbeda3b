// Notices a pointer that rests on a button, for the pickers that open by themselves.
#pragma once

#include <QPoint>

#include <cstdint>
#include <optional>

class QWidget;

namespace pictarelle {

// Where the pointer is in the widget, when it is over it and no button is held.
std::optional<QPoint> idlePointerIn(const QWidget& widget);

class CRestingPointer {
public:
    // Call it at every tick, with the pointer's place while that is on the button. True, once, when it has been there
    // long enough and stands still.
    bool hasRested(std::optional<QPoint> onButton, int64_t nowMs);

private:
    std::optional<QPoint> m_lastPoint;
    std::optional<int64_t> m_since;
};

} // namespace pictarelle
