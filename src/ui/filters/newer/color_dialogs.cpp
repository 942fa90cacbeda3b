// The newer family's dialogs that change each pixel's colour by itself.
#include "ui/filters/base/form_filter.h"
#include "ui/filters/base/histogram.h"
#include "ui/filters/filter_dialogs.h"

#include <QCheckBox>
#include <QScopedValueRollback>

namespace pictarelle {
namespace {

constexpr SNumberRange kSignedPercent{.min = -100, .max = 100, .maxLength = 5};
const SSliderStyle kHalved{.partition = 2};

// The rows are made by the member initialisers at the end of the class. They run after the base is
// built, which form() needs, and before the constructor's body, which can therefore use them.
// Their order of declaration is the order of the rows; this holds for the other forms here too.
class TFormBrightnessContrast4 : public TFormFilter {
public:
    explicit TFormBrightnessContrast4(const SFilterRun& run) : TFormFilter(run, "明暗/对比", {.pauseMs = 250}) {
        addResetButton("预设值(&D)", {m_brightness, m_contrast, m_linear});
        // The two sliders are left out, so just the state of the check box is handed on for
        // remembering.
        remember({m_linear});
    }

    TFilterParams currentParams() const override {
        // The values are given by position. Brightness and contrast are both integers, so swapping
        // them would compile.
        return SFltBrightContrast{m_brightness.intValue(), m_contrast.intValue(), m_linear.isChecked()};
    }

private:
    CNumEdit& m_brightness = form().addSlider("明暗(&B)", kSignedPercent, kHalved);
    CNumEdit& m_contrast = form().addSlider("对比(&C)", kSignedPercent, kHalved);
    QCheckBox& m_linear = form().addCheck("线性(&L)");
};

// Three exponents that can be moved together. While m_linked is checked, a change in one field is
// copied to the other two.
class TFormGamma4 : public TFormFilter {
public:
    explicit TFormGamma4(const SFilterRun& run) : TFormFilter(run, "Gamma", {.pauseMs = 250}) {
        addResetButton("预设值(&D)", {m_linked, m_red, m_green, m_blue});
        remember({m_linked});
    }

    TFilterParams currentParams() const override { return SFltGamma{m_red.value(), m_green.value(), m_blue.value()}; }

private:
    CNumEdit& addExponent(const QString& label) {
        constexpr SNumberRange kExponent{
            .min = 0.5f, .max = 2, .defaultValue = 1, .decimalPlace = 3, .changeAmount = 0.01f, .maxLength = 5};
        CNumEdit& edit = form().addSlider(label, kExponent, {.centered = true, .partition = 2});
        // Connected after the row exists, so making the row does not call copyToLinked. That
        // matters because m_linked and m_copying are declared below the fields and are not yet
        // initialised at this point.
        connect(&edit, &CNumEdit::textChanged, this, [this, &edit] { copyToLinked(edit); });
        return edit;
    }

    // With the box checked, typing 1.5 for red sets green and blue to 1.5. Their own textChanged
    // signals come back here and end at the m_copying test; without it each copy would start
    // another round.
    void copyToLinked(const CNumEdit& changed) {
        if (!m_linked.isChecked() || m_copying) return;
        // Puts the flag back to false on leaving the function, by whatever way.
        const QScopedValueRollback copying(m_copying, true);
        // The changed field is passed over, so that the text being typed there is not rewritten.
        for (CNumEdit* other : {&m_red, &m_green, &m_blue})
            if (other != &changed) other->setValue(changed.value());
    }

    CNumEdit& m_red = addExponent("红(&R)");
    CNumEdit& m_green = addExponent("绿(&G)");
    CNumEdit& m_blue = addExponent("蓝(&B)");
    QCheckBox& m_linked = form().addCheck("与拖曳棒同步(&S)");
    bool m_copying = false;
};

// Checking m_colorize changes the saturation's scale from -100..100 to 0..100, and clearing it
// changes it back. The slider keeps its relative place in both directions.
class TFormHueSaturation4 : public TFormFilter {
public:
    explicit TFormHueSaturation4(const SFilterRun& run) : TFormFilter(run, "色相/彩度", {.pauseMs = 250}) {
        connect(&m_colorize, &QCheckBox::toggled, this, &TFormHueSaturation4::setSaturationRange);
        // Toggling m_colorize rewrites m_saturation, so a saturation that was reset ahead of it
        // would not keep its value.
        addResetButton("预设值(&D)", {m_colorize, m_linear, m_hue, m_saturation, m_lightness});
        remember({m_linear});
    }

    TFilterParams currentParams() const override {
        return SFltHueSat{m_hue.intValue(), m_saturation.intValue(), m_lightness.intValue(), m_colorize.isChecked(),
                          m_linear.isChecked()};
    }

private:
    // The knob stays where it is, and means another value.
    void setSaturationRange(bool colorize) {
        // A copy of the old range, because its upper limit is still needed after setLimits.
        const SNumberRange before = m_saturation.range();
        // Worked out before the limits change. From -100..100 to 0..100, a value of 50 has the
        // share 0.75 and becomes 75; going back, 75 becomes 50 again.
        const float share = (m_saturation.value() - before.min) / (before.max - before.min);
        const float min = colorize ? 0 : kSignedPercent.min;
        m_saturation.setLimits(min, before.max);
        m_saturation.setValue(std::lerp(min, before.max, share));
    }

    CNumEdit& m_hue =
        form().addSlider("色相(&H)", {.min = -180, .max = 180, .maxLength = 5, .wrapAround = kWrapAngle}, kHalved);
    CNumEdit& m_saturation = form().addSlider("彩度(&S)", kSignedPercent, kHalved);
    CNumEdit& m_lightness = form().addSlider("亮度(&L)", kSignedPercent, kHalved);
    QCheckBox& m_colorize = form().addCheck("浓度(&M)");
    QCheckBox& m_linear = form().addCheck("线性(&I)");
};

class TFormPosterize4 : public TFormFilter {
public:
    explicit TFormPosterize4(const SFilterRun& run) : TFormFilter(run, "色调分离", {.pauseMs = 500, .framed = true}) {
        remember({m_levels});
    }

    // At least 2 levels reach the filter, by the minimum of the field.
    TFilterParams currentParams() const override { return SFltPosterize{m_levels.intValue()}; }

private:
    CNumEdit& m_levels = form().addSlider("等级(&L)", {.min = 2, .max = 255, .defaultValue = 4, .maxLength = 3});
};

// One number, edited in a field or by the slider under the histogram. Both are tied by bindEdit,
// so the field alone is read for the parameters.
class TFormThreshold4 : public TFormFilter {
public:
    explicit TFormThreshold4(const SFilterRun& run) : TFormFilter(run, "二阶化", {.pauseMs = 500}) {
        auto& histogram = *new CHistogram(core(), eHistogramMode::Luma);
        auto& slider = *new CTrackBar(eTrackBarType::Outer, {kHistogramLevels, 8});
        slider.fillGreyRamp(0, 255);
        slider.bindEdit(m_threshold);
        form().addWide(histogram, Qt::AlignHCenter);
        form().addWide(slider, Qt::AlignHCenter);

        addResetButton("预设值(&D)", {m_threshold});
        // The counts are read at the click. The result goes through the field, and the slider
        // follows from there. The histogram is a widget of the form, so the captured reference
        // holds as long as the dialog does.
        addButton("自动调整(&A)", [this, &histogram] { m_threshold.setValue(automaticThreshold(histogram.counts())); });
        remember({m_threshold});
    }

    TFilterParams currentParams() const override { return SFltThreshold{m_threshold.intValue()}; }

private:
    CNumEdit& m_threshold = form().addNumber("门槛(&T)", {.min = 1, .max = 255, .defaultValue = 128, .maxLength = 3});
};

} // namespace

TAcceptedParams runBrightnessContrast4(const SFilterRun& run) {
    // The dialog is a temporary that lives until execute() has returned, and is then destroyed
    // with its widgets.
    return TFormBrightnessContrast4(run).execute();
}

TAcceptedParams runGamma4(const SFilterRun& run) {
    return TFormGamma4(run).execute();
}

TAcceptedParams runHueSaturation4(const SFilterRun& run) {
    return TFormHueSaturation4(run).execute();
}

TAcceptedParams runPosterize4(const SFilterRun& run) {
    return TFormPosterize4(run).execute();
}

TAcceptedParams runThreshold4(const SFilterRun& run) {
    return TFormThreshold4(run).execute();
}

} // namespace pictarelle
