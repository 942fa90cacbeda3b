// Keeping windows where the user can reach them.
#pragma once

#include <QRect>

class QWidget;

namespace pictarelle {

// The corner nearest `corner` at which a window of `size` lies inside `area`, or that of its top-left part when it is
// too large. Exact for any int.
QPoint placeInside(QPoint corner, QSize size, const QRect& area);

// The available area of the screen on which a window whose top-left corner is there opens: the screen that holds the
// corner, or else the nearest.
QRect availableAreaAt(QPoint corner);

// Moves the window the shortest way onto its nearest screen. One that is too large keeps its top-left corner in view.
void clampWindowToScreen(QWidget& window);

// Centres the window, with its frame, on the available area of its owner's screen, or of its own when it has no
// owner.
void centreOnScreen(QWidget& window);
// Centres the window, with its frame, on its owner's window with its frame, as far as the owner's screen allows.
void centreOnOwner(QWidget& window, const QWidget& owner);

// From here on, the offscreen platform no longer reports every window operation that it lacks.
void quietenOffscreen();

} // namespace pictarelle
