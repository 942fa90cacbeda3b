#include "ui/controls/frame.h"

namespace pictarelle {

void IFrame::showZoomStatus(int percent) {
    setStatusText(QString("%1%").arg(percent), eStatusPanel::Zoom);
}

void IFrame::showAngleStatus(float degrees) {
    // Subtracted rather than negated, so that no rotation does not read "-0.0".
    setStatusText(QString("\u3000%1°").arg(0 - degrees, 0, 'f', 1), eStatusPanel::Angle);
}

void IFrame::showSizeStatus(SSize size) {
    setStatusText(QString("w%1 x h%2").arg(size.width).arg(size.height), eStatusPanel::Size);
}

void IFrame::clearPictureStatus() {
    for (const eStatusPanel panel : {eStatusPanel::Zoom, eStatusPanel::Angle, eStatusPanel::Size})
        setStatusText({}, panel);
}

} // namespace pictarelle
