/*
 * Finds the idle pointer's place in a widget and times its stay on a button from tick to tick.
 */
#include "ui/tools/resting_pointer.h"

#include <QApplication>
#include <QWidget>

namespace pictarelle {

std::optional<QPoint> idlePointerIn(const QWidget& widget) {
    if (!widget.underMouse() || QApplication::mouseButtons() || QApplication::activePopupWidget()) return std::nullopt;
    return widget.mapFromGlobal(QCursor::pos());
}

bool CRestingPointer::hasRested(std::optional<QPoint> onButton, int64_t nowMs) {
    constexpr int64_t kRestMs = 600;
    // Movement blocks only this tick and leaves m_since running, so after 600 ms the first still
    // tick is enough.
    const bool still = std::exchange(m_lastPoint, onButton) == onButton;
    if (!onButton)
        m_since.reset();
    else if (!m_since)
        m_since = nowMs;
    if (!m_since || !still || nowMs - *m_since < kRestMs) return false;
    m_since.reset();
    return true;
}

} // namespace pictarelle
