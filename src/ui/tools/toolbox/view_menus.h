// The popup menus of zoom levels and view angles, which the status bar and the option window open.
#pragma once

#include <QPoint>

namespace pictarelle {

class IFrame;

// They act on the active picture, and answer whether something was chosen. Each is centred on a point of the screen:
// the first hangs from it, the second stands on it.
bool popupZoomMenu(IFrame& frame, QPoint point);
bool popupAngleMenu(IFrame& frame, QPoint point);

} // namespace pictarelle
