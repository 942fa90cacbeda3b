/*
 * Each constructor wraps one kind of control in a pair of functions, read and write, that pass its
 * value as a double. The lambdas hold a reference to the control and no copy of its value, so read
 * gives what it holds at that moment.
 */
#include "ui/filters/base/control_value.h"

#include "ui/controls/dialog/color_box.h"
#include "ui/controls/dialog/radio_group.h"
#include "ui/controls/values/direction_dials.h"
#include "ui/controls/values/my_track_bar.h"
#include "ui/controls/values/num_edit.h"
#include "ui/controls/values/spin_edit.h"

#include <QCheckBox>
#include <QSlider>

namespace pictarelle {

SControlValue::SControlValue(CNumEdit& edit)
    : read([&edit] { return edit.value(); }),
      write([&edit](double value) { edit.setValue(static_cast<float>(value)); }) {}

// The cast drops a fraction: 2.9 is written as 2. The same goes for the radio group, the slider
// and the track bar.
SControlValue::SControlValue(CSpinEdit& edit)
    : read([&edit] { return edit.value(); }), write([&edit](double value) { edit.setValue(static_cast<int>(value)); }) {
}

// Reads as 0 or 1; anything but 0 ticks the box.
SControlValue::SControlValue(QCheckBox& check)
    : read([&check] { return check.isChecked(); }), write([&check](double value) { check.setChecked(value != 0); }) {}

SControlValue::SControlValue(CRadioGroup& group)
    : read([&group] { return group.index(); }),
      write([&group](double value) { group.setIndex(static_cast<int>(value)); }) {}

SControlValue::SControlValue(QSlider& slider)
    : read([&slider] { return slider.value(); }),
      write([&slider](double value) { slider.setValue(static_cast<int>(value)); }) {}

// A double holds every 32-bit whole number exactly, so a colour survives the trip both ways.
SControlValue::SControlValue(TColorBox& box)
    : read([&box] { return box.color(); }),
      write([&box](double value) { box.setColor(static_cast<uint32_t>(value)); }) {}

// The knob's number is captured by value, since the parameter is gone when the functions run.
SControlValue::SControlValue(TMyTrackBar& bar, int knob)
    : read([&bar, knob] { return bar.getKnobValue(knob); }),
      write([&bar, knob](double value) { bar.setKnobValue(static_cast<int>(value), knob); }) {}

SControlValue::SControlValue(TMyTrackDirection& dial)
    : read([&dial] { return dial.direction(); }),
      write([&dial](double value) { dial.setDirection(static_cast<float>(value)); }) {}

} // namespace pictarelle
