// The whole program with a picture to filter, and ways to work a filter dialog by the labels of its controls.
#pragma once

#include "engine/document/paper.h"
#include "engine/filters/filter_params.h"
#include "ui/filters/base/form_filter.h"
#include "ui/support/test_program.h"

#include <gtest/gtest.h>

namespace pictarelle {

// By its label, its caption, its group's title or its accessible name. Throws when there is none.
QWidget& controlOf(QWidget& dialog, const QString& label);
SControlValue valueOf(QWidget& dialog, const QString& label);
// Replaces the field's text, key by key.
void type(QWidget& dialog, const QString& label, const QString& text);

// The first of that class.
template <class Widget> Widget& childOf(QWidget& dialog) {
    for (QWidget* child : dialog.findChildren<QWidget*>())
        if (auto* found = dynamic_cast<Widget*>(child)) return *found;
    throw std::out_of_range(typeid(Widget).name());
}

template <class Params> Params paramsOf(const TFormFilter& dialog) {
    return std::get<Params>(dialog.currentParams());
}

class FilterDialog : public testing::Test {
protected:
    static constexpr SSize kSize{200, 150};
    static constexpr uint32_t kForeground = 0xFF204080, kBackground = 0xFFF0D0A0;

    FilterDialog();

    // A new picture whose current layer holds the pixels.
    void openPicture(const TMTC& pixels);
    // Runs the filter's action. A dialog that `use` leaves open is cancelled.
    void open(eFilter filter, const std::function<void(TFormFilter&)>& use);
    TPaper& paper() const { return program.paper(); }
    TMTC pixels() const;

    CTestProgram program;
};

} // namespace pictarelle
