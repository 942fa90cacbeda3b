// Which input for other windows passes while a form runs semi-modally.
#pragma once

#include <QPointF>

#include <functional>

class QEvent;
class QWidget;

namespace pictarelle {

// Sees the mouse, wheel, stylus and key events for widgets outside the form. True lets the event pass.
using TRunFilter = std::function<bool(QWidget& receiver, QEvent& event)>;

// For the text tool. Only Tab passes. A left click on `view` goes, in that widget's coordinates, to `onClick` instead.
TRunFilter filterTextRun(QWidget& view, std::function<void(QPointF)> onClick);
// For the gradation editor: the mouse works in the colour, RGB, HSV and palette windows, and on their tabs.
TRunFilter filterColourRun();

} // namespace pictarelle
