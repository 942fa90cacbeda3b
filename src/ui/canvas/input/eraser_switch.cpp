/*
 * Watches the tablet events of the whole application and announces when the eraser end of the
 * stylus comes into use or goes out of it. m_turnedOver is what the stylus last reported,
 * m_eraserActive what was last announced, and followStylus brings the second in line with the
 * first.
 */
#include "ui/canvas/input/eraser_switch.h"

#include "engine/workspace/documents/document.h"
#include "engine/workspace/settings/app_profile.h"
#include "engine/workspace/tools/mode_mngr.h"
#include "engine/workspace/workspace.h"
#include "ui/controls/frame.h"

#include <QCoreApplication>
#include <QTabletEvent>

namespace pictarelle {

CEraserSwitch::CEraserSwitch(IFrame& frame) : m_frame(frame) {
    // Qt sends the proximity events to the application object, so a filter on a widget would miss
    // them.
    qApp->installEventFilter(this);
    // For a stylus that left in the middle of a stroke.
    connect(&frame.notifier(), &CFrameSignals::ticked, this, &CEraserSwitch::followStylus);
}

bool CEraserSwitch::eventFilter(QObject* /*receiver*/, QEvent* event) {
    switch (event->type()) {
    case QEvent::TabletEnterProximity:
    case QEvent::TabletMove:
    case QEvent::TabletPress:
        m_turnedOver = static_cast<QTabletEvent*>(event)->pointerType() == QPointingDevice::PointerType::Eraser &&
                       !m_frame.workspace().profile().ignoreTablet;
        break;
    case QEvent::TabletLeaveProximity: m_turnedOver = false; break;
    default: return false;
    }
    followStylus();
    return false;
}

void CEraserSwitch::followStylus() {
    if (m_turnedOver == m_eraserActive) return;
    const CDocument* document = m_frame.activeDocument();
    // The difference between the two flags remains, so a later tick makes the switch once the
    // stroke has ended.
    if (document && document->isStrokeOpen()) return;
    const bool mayErase = document && !document->playbackMode() && !m_frame.isSemiModalActive() &&
                          m_frame.workspace().modes().group() == eToolGroup::Pen;
    // Only switching on can be refused. Switching off passes even without a document, so the
    // eraser does not stay active.
    if (m_turnedOver && !mayErase) return;
    m_eraserActive = m_turnedOver;
    emit m_frame.notifier().eraserChanged(m_eraserActive);
}

} // namespace pictarelle
