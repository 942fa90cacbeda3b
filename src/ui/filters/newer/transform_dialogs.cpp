// The dialogs that turn, scale and bend what is selected.
#include "engine/filters/filter_core.h"
#include "ui/controls/dialog/radio_group.h"
#include "ui/filters/base/form_filter.h"
#include "ui/filters/filter_dialogs.h"

#include <QCheckBox>
#include <QScopedValueRollback>

namespace pictarelle {
namespace {

// The index of the chosen button is cast straight to ePolarMode, so the two captions have to stay
// in the order of its values.
class TFormPolarCoordinates4 : public TFormFilter {
public:
    explicit TFormPolarCoordinates4(const SFilterRun& run) : TFormFilter(run, "极座标", {.framed = true}) {
        remember({m_mode});
    }

    TFilterParams currentParams() const override { return SFltPolar{static_cast<ePolarMode>(m_mode.index())}; }

private:
    CRadioGroup& m_mode = form().addChoice("模式", {"直角座标给极座标(&R)", "极座标给直角座标(&O)"});
};

class TFormRotate4 : public TFormFilter {
public:
    explicit TFormRotate4(const SFilterRun& run) : TFormFilter(run, "旋转", {.pauseMs = 500}) {
        // The angle and the Preview box both go back on reset, but only the angle is remembered.
        addResetButton("重设(&R)", {m_angle, previewBox()});
        remember({m_angle});
    }

    TFilterParams currentParams() const override { return SFltRotate{m_angle.value()}; }

private:
    // Six characters are just enough for the longest value with its sign, -999.9.
    static constexpr SNumberRange kAngle{.min = -999.9f,
                                         .max = 999.9f,
                                         .decimalPlace = 1,
                                         .changeAmount = 0.1f,
                                         .maxLength = 6,
                                         .wrapAround = kWrapAngle};

    CNumEdit& m_angle = form().addAngle("角度(&A)", kAngle);
};

class TFormScale4 : public TFormFilter {
public:
    explicit TFormScale4(const SFilterRun& run);

    // The sign carries the mirroring: a width of 200 pixels with its mirror box ticked goes out as
    // -200. The pixel fields are the source here, the percentages only drive them.
    TFilterParams currentParams() const override {
        const auto side = [](const SAxis& axis, const QCheckBox& mirror) {
            return axis.pixels.intValue() * (mirror.isChecked() ? -1 : 1);
        };
        return SFltScale{side(m_width, m_mirrorWidth), side(m_height, m_mirrorHeight)};
    }

private:
    static constexpr int kMostPercent = 1600, kMostPixels = 10000;
    // Both directions, value to knob and knob to value, have to use this same scale, or a dragged
    // knob would jump when it is placed again.
    static constexpr SValueScale kSliderScale{0, kMostPercent, 100};

    struct SAxis {
        CNumEdit& pixels;
        CNumEdit& percent;
        CTrackBar& slider;

        // The unscaled size is kept nowhere else. It is the default of the pixel field, set in
        // addAxis.
        float original() const { return pixels.range().defaultValue; }
        void placeKnob() const { slider.setPosFromValue(percent.value(), kSliderScale); }
    };

    SAxis addAxis(const QString& label, int original, int percentLength);
    void connectAxis(const SAxis& axis, const SAxis& other);
    void follow(const SAxis& axis, const SAxis& other, const CNumEdit& changed);

    // The initialisers add rows to the form, so the order of these members is the order of the
    // rows.
    SAxis m_width = addAxis("宽度(&W)", core().filterRect().width(), 8);
    SAxis m_height = addAxis("高度(&H)", core().filterRect().height(), 6);
    QCheckBox& m_proportional = form().addCheck("固定纵横比(&C)", true);
    QCheckBox& m_mirrorWidth = form().addCheck("水平反转(&F)");
    QCheckBox& m_mirrorHeight = form().addCheck("垂直反转(&V)");
    bool m_following = false;
};

TFormScale4::TFormScale4(const SFilterRun& run) : TFormFilter(run, "放大/缩小", {.pauseMs = 500}) {
    // This waits for the constructor body because follow reads both axes and the check boxes,
    // which must all exist by then.
    connectAxis(m_width, m_height);
    connectAxis(m_height, m_width);
    addResetButton("重设(&R)", {m_width.percent, m_height.percent, m_proportional, m_mirrorWidth, m_mirrorHeight});
    // Each side gets its own percentage back.
    m_proportional.setChecked(false);
    // With the box ticked, writing back the second percentage would drag the first along: 50 and
    // 200 would both end as 200. The pixel fields are not listed, since follow derives them from
    // the percentages.
    remember({m_width.percent, m_height.percent});
    m_proportional.setChecked(true);
}

TFormScale4::SAxis TFormScale4::addAxis(const QString& label, int original, int percentLength) {
    // The limit is 1600 percent or 10000 pixels, whichever is less, but not below the present
    // size. 500 pixels may grow to 8000, which is 1600 percent; 800 stop at 10000, which is 1250
    // percent; 12000 stay at 12000, which is 100 percent. The original size must not be zero, as
    // it is a divisor here and in follow.
    const int mostPixels = std::max(std::min(original * kMostPercent / 100, kMostPixels), original);
    const float mostPercent = static_cast<float>(mostPixels * 100) / static_cast<float>(original);
    CNumEdit& pixels = form().addNumber(
        label, {.max = static_cast<float>(mostPixels), .defaultValue = static_cast<float>(original), .maxLength = 6},
        "像素");
    CNumEdit& percent = form().addNumber(
        {}, {.max = mostPercent, .defaultValue = 100, .decimalPlace = 2, .maxLength = percentLength}, "%");
    // The percent field has no caption of its own, so it borrows that of its row for screen
    // readers.
    percent.setAccessibleName(label + " %");
    for (CNumEdit* edit : {&pixels, &percent})
        edit->setFixedWidth(edit->sizeHint().height() + edit->fontMetrics().horizontalAdvance("1600.00"));

    auto& slider = *new CTrackBar;
    slider.setPartition(2);
    slider.setKnobFocus(&percent);
    slider.linkEdit(&percent);
    form().addBeside(slider);
    return {pixels, percent, slider};
}

void TFormScale4::connectAxis(const SAxis& axis, const SAxis& other) {
    // The axes are captured by reference and have to be members of the dialog; a temporary would
    // be gone when the signal arrives. The loop variable is copied for the same reason.
    for (const CNumEdit* edit : {&axis.pixels, &axis.percent})
        connect(edit, &CNumEdit::textChanged, this, [&, this, edit] { follow(axis, other, *edit); });
    connect(&axis.slider, &CTrackBar::travelChanged, this, [&axis] { axis.placeKnob(); });
    // The knob is placed again from the field, so it shows the value that the field took, even if
    // the text did not change and follow was not run.
    connect(&axis.slider, &CTrackBar::knobDragged, this, [&axis] {
        axis.percent.setValue(axis.slider.posToValue(kSliderScale));
        axis.placeKnob();
    });
    axis.placeKnob();
}

// The field that changed is written only when the other side cannot grow as much.
void TFormScale4::follow(const SAxis& axis, const SAxis& other, const CNumEdit& changed) {
    // The writes below set off textChanged in the other fields. Without this guard they would come
    // back here and recalculate from rounded numbers.
    if (m_following) return;
    const QScopedValueRollback following(m_following, true);
    // 300 typed as pixels for a side of 200 means 150 percent.
    const float wanted = &changed == &axis.percent ? changed.value() : changed.value() * 100 / axis.original();
    // With sides of 800 and 500, asking 1600 percent for the second gives only 1250, the most that
    // the first can reach. Then percent differs from wanted, and the field being typed in is
    // corrected as well.
    const float percent = m_proportional.isChecked() ? std::min(wanted, other.percent.range().max) : wanted;

    const auto show = [&](const SAxis& side) {
        const auto write = [&](CNumEdit& edit, float value) {
            if (&edit != &changed || percent != wanted) edit.setValue(value);
        };
        write(side.percent, percent);
        write(side.pixels, percent * side.original() / 100);
        side.placeKnob();
    };
    show(axis);
    if (m_proportional.isChecked()) show(other);
}

} // namespace

// The dialog is a temporary that lives until execute has returned its result.
TAcceptedParams runPolarCoordinates4(const SFilterRun& run) {
    return TFormPolarCoordinates4(run).execute();
}

TAcceptedParams runRotate4(const SFilterRun& run) {
    return TFormRotate4(run).execute();
}

TAcceptedParams runScale4(const SFilterRun& run) {
    return TFormScale4(run).execute();
}

} // namespace pictarelle
