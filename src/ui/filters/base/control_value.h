// The value of any control as one number, so that dialogs can remember and reset their controls by listing them.
#pragma once

#include <functional>
#include <type_traits>

class QCheckBox;
class QSlider;

namespace pictarelle {

class CNumEdit;
class CRadioGroup;
class CSpinEdit;
class TColorBox;
class TMyTrackBar;
class TMyTrackDirection;

// It refers to the control, which must outlive it.
struct SControlValue {
    SControlValue(CNumEdit& edit);
    SControlValue(CSpinEdit& edit);
    SControlValue(QCheckBox& check);
    SControlValue(CRadioGroup& group);
    SControlValue(QSlider& slider);
    SControlValue(TColorBox& box);
    SControlValue(TMyTrackBar& bar, int knob = 0);
    SControlValue(TMyTrackDirection& dial);
    // A number that the dialog keeps itself.
    template <class Number>
    requires std::is_arithmetic_v<Number> || std::is_enum_v<Number> SControlValue(Number& number)
        : read([&number] { return static_cast<double>(number); }),
          write([&number](double value) { number = static_cast<Number>(value); }) {}

    std::function<double()> read;
    std::function<void(double)> write;
};

} // namespace pictarelle
