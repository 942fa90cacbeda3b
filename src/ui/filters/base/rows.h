// Rows, and texts of values, that several filter dialogs have in common.
#pragma once

#include <QString>

#include <functional>

class QKeySequence;
class QSlider;

namespace pictarelle {

class CFormGrid;
class TColorBox;
class TMyTrackBar;
class TMyTrackDirection;
struct SRange;

using TValueText = std::function<QString(int)>;

// The value divided by `divisor`, with that many decimals.
TValueText fractionText(int divisor, int decimals);
// Cut toward zero.
int wholeDegrees(float radians);
// From 0 to 359, with the degree sign.
QString directionText(float radians);

TMyTrackBar& addBar(CFormGrid& form, const QString& label, const SRange& range, int value, TValueText valueText = {});
// A dial that shows its direction beside it.
TMyTrackDirection& addDial(CFormGrid& form, const QString& label);
QSlider& makeSlider(const QString& name, int maximum, int value, Qt::Orientation orientation = Qt::Horizontal);
// The key opens the box's colour dialog, while the box is enabled.
void setColorKey(TColorBox& box, const QKeySequence& key);

} // namespace pictarelle
