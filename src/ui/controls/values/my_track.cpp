/*
 * Turns mouse events into a drag: takeHold decides whether a press starts it, dragTo receives the
 * points until the last button is up, and letGo ends it.
 */
#include "ui/controls/values/my_track.h"

#include <QMouseEvent>

namespace pictarelle {

void TMyTrack::mousePressEvent(QMouseEvent* event) {
    if (m_inDragging) return;
    m_inDragging = takeHold(*event);
    update();
    if (!m_inDragging) return;
    dragTo(event->pos());
    emit pressed();
}

void TMyTrack::mouseMoveEvent(QMouseEvent* event) {
    if (!m_inDragging) return;
    dragTo(event->pos());
    update();
    emit dragged();
}

void TMyTrack::mouseReleaseEvent(QMouseEvent* event) {
    if (event->buttons() != Qt::NoButton) return;
    if (m_inDragging) dragTo(event->pos());
    m_inDragging = false;
    letGo();
    update();
    // Sent even when no drag was held.
    emit released();
}

} // namespace pictarelle
