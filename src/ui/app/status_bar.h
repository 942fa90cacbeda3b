// The main window's status bar: zoom, angle, canvas size and the hint.
#pragma once

#include "ui/controls/frame_signals.h"

#include <QStatusBar>

#include <array>
#include <functional>

class QLabel;

namespace pictarelle {

class TStatusBar : public QStatusBar {
public:
    // Told of a left click on a panel, with the middle of that panel's upper edge on the screen.
    explicit TStatusBar(std::function<void(eStatusPanel, QPoint)> onClick);

    QLabel& panel(eStatusPanel which) const { return *m_panels[static_cast<size_t>(which)]; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::array<QLabel*, 4> m_panels;
    std::function<void(eStatusPanel, QPoint)> m_onClick;
};

} // namespace pictarelle
