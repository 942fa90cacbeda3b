// Notices that the stylus has been turned over, wherever it hovers, and has the pen follow.
#pragma once

#include <QObject>

namespace pictarelle {

class IFrame;

// The main window owns one. It signals CFrameSignals::eraserChanged, never in the middle of a stroke.
class CEraserSwitch : public QObject {
public:
    explicit CEraserSwitch(IFrame& frame);

    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    void followStylus();

    IFrame& m_frame;
    bool m_turnedOver = false;
    bool m_eraserActive = false;
};

} // namespace pictarelle
