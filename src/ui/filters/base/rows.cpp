/*
 * Builds the small pieces that filter dialogs share: texts for slider values and angles, and rows
 * or sliders that come with their range, start value and accessible name. The dial row joins both
 * halves, since its readout is written through directionText whenever the dial reports a new
 * direction. The functions keep no state of their own; the widgets they return are references for
 * the dialog to read later.
 */
#include "ui/filters/base/rows.h"

#include "engine/core/geometry.h"
#include "ui/controls/dialog/color_box.h"
#include "ui/controls/dialog/form_grid.h"
#include "ui/controls/values/direction_dials.h"
#include "ui/controls/values/my_track_bar.h"

#include <QLabel>
#include <QShortcut>
#include <QSlider>

namespace pictarelle {

// The cast keeps the division from being an integer one: 150 with divisor 100 gives 1.5, not 1.
TValueText fractionText(int divisor, int decimals) {
    return [=](int value) { return formatNumber(static_cast<double>(value) / divisor, decimals); };
}

int wholeDegrees(float radians) {
    // A little short of pi, so that a float just below a whole degree still reads as that degree.
    constexpr double kHalfTurn = 3.14159;
    // The float for 90 degrees, 1.5707964, comes out as about 90.00008 and is cut to 90.
    return truncToInt(radians * 180.0 / kHalfTurn);
}

QString directionText(float radians) {
    const int degrees = wholeDegrees(radians);
    // A negative angle is moved up by one turn: -1 radian is cut to -57 and shown as 303. The
    // width of 3 pads short numbers with spaces.
    return QString::asprintf("%3d°", degrees < 0 ? degrees + 360 : degrees);
}

TMyTrackBar& addBar(CFormGrid& form, const QString& label, const SRange& range, int value, TValueText valueText) {
    TMyTrackBar& bar = form.addTrack(label, range.low, range.high, std::move(valueText));
    bar.setKnobValue(value);
    return bar;
}

TMyTrackDirection& addDial(CFormGrid& form, const QString& label) {
    constexpr QSize kDialSize{56, 56};
    auto& dial = *new TMyTrackDirection(kDialSize);
    dial.setAccessibleName(label);
    QLabel& shown = form.addReadout(label, directionText(-1));
    // The text made from -1 is a placeholder, which showDirection() below replaces with the dial's
    // own direction.
    form.addBeside(dial, Qt::AlignLeft);
    const auto showDirection = [&] { shown.setText(directionText(dial.direction())); };
    // Qt calls slots in the order of connection, so the readout is already up to date when the
    // form reports the change. The lambda outlives this function, but its references name the
    // widgets and not locals.
    QObject::connect(&dial, &TMyTrackDirection::directionSet, &shown, showDirection);
    QObject::connect(&dial, &TMyTrackDirection::directionSet, &form, &CFormGrid::changed);
    showDirection();
    return dial;
}

QSlider& makeSlider(const QString& name, int maximum, int value, Qt::Orientation orientation) {
    auto& slider = *new QSlider(orientation);
    slider.setAccessibleName(name);
    // The range has to be set before the value, because a new QSlider goes up to 99 and would cut
    // a larger value to that.
    slider.setRange(0, maximum);
    slider.setValue(value);
    return slider;
}

void setColorKey(TColorBox& box, const QKeySequence& key) {
    // The box is the shortcut's parent, so the shortcut is deleted with it.
    new QShortcut(key, &box, &box, &TColorBox::chooseColor);
}

} // namespace pictarelle
