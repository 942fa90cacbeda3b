// Keeping windows where the user can reach them.
#pragma once

class QWidget;

namespace pictarelle {

// Moves the window the shortest way onto its nearest screen. One that is too large keeps its top-left corner in view.
void clampWindowToScreen(QWidget& window);

// From here on, the offscreen platform no longer reports every window operation that it lacks.
void quietenOffscreen();

} // namespace pictarelle
