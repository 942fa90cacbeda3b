// The older family's dialogs that preview in the drawing window.
#include "engine/filters/preview/histogram.h"
#include "ui/controls/dialog/radio_group.h"
#include "ui/controls/values/my_track_bar.h"
#include "ui/controls/values/spin_edit.h"
#include "ui/filters/base/form_filter.h"
#include "ui/filters/base/preview_boxes.h"
#include "ui/filters/base/rows.h"
#include "ui/filters/filter_dialogs.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace pictarelle {
namespace {

constexpr SRange kSignedPercent{-100, 100};

class TFormLive : public TFormFilter {
protected:
    // Derived dialogs choose the pause and, if need be, the drag behaviour; the Preview box is the
    // same for them all.
    TFormLive(const SFilterRun& run, const QString& caption, int pauseMs, eDragPreview drag = eDragPreview::AfterPause)
        : TFormFilter(run, caption, {.pauseMs = pauseMs, .drag = drag, .box = ePreviewBox::TickedAtOpening}) {}

    // The reset values are shown also while the Preview box is clear.
    void addPreviewedReset(const TControls& controls) {
        connect(&resetAndRemember(controls), &QPushButton::clicked, this, [this] {
            if (!previewBox().isChecked()) showPreview();
        });
    }
};

// For the filters whose one parameter is a level from 2 to 255.
template <class Params> class TFormOneLevel : public TFormLive {
public:
    // The starting level comes from the derived class, which reads it from a default-constructed
    // parameter struct. That way the dialog and the filter share one default.
    TFormOneLevel(const SFilterRun& run, const QString& caption, int pauseMs, int level)
        : TFormLive(run, caption, pauseMs), m_level(form().addSpinEdit("等级(&L)", {2, 255}, level)) {
        // Three digits hold the highest level, 255.
        m_level.setMaxLength(3);
        remember({m_level});
    }

    // Params has to be a struct that can be brace-initialised from this one number, and braces
    // refuse a narrowing conversion.
    TFilterParams currentParams() const override { return Params{m_level.value()}; }

private:
    CSpinEdit& m_level;
};

class TFormPoster : public TFormOneLevel<SFltPosterizeOld> {
public:
    explicit TFormPoster(const SFilterRun& run) : TFormOneLevel(run, "色调分离", 500, SFltPosterizeOld().levels) {}
};

class TFormMosaic : public TFormOneLevel<SFltMosaicOld> {
public:
    explicit TFormMosaic(const SFilterRun& run) : TFormOneLevel(run, "马赛克", 700, SFltMosaicOld().cellSize) {}
};

class TFormContrast : public TFormLive {
public:
    explicit TFormContrast(const SFilterRun& run) : TFormLive(run, "调整亮度/对比", 800) {
        // The bar itself shows which way is darker and which is brighter.
        m_brightness.fillRamp(Qt::black, Qt::white);
        addPreviewedReset({m_brightness, m_contrast});
    }

    TFilterParams currentParams() const override {
        // The values go in by position, with contrast first and brightness second as a float. That
        // is the reverse of their order on the form, so take care when moving either.
        return SFltContrastOld{m_contrast.getKnobValue(), static_cast<float>(m_brightness.getKnobValue())};
    }

private:
    TMyTrackBar& m_brightness = addBar(form(), "亮度(&V)", kSignedPercent, 0);
    TMyTrackBar& m_contrast = addBar(form(), "对比(&C)", kSignedPercent, 0);
};

class TFormGamma : public TFormLive {
public:
    explicit TFormGamma(const SFilterRun& run) : TFormLive(run, "Gamma调整", 800) {
        // This makes 201 pixels, as many as there are positions from 0 to 200.
        m_position.setFixedWidth(2 * kMiddle + 1);
        addPreviewedReset({m_position});
    }

    TFilterParams currentParams() const override {
        return SFltGammaOld{static_cast<float>(gammaAt(m_position.getKnobValue()))};
    }

private:
    static constexpr int kMiddle = 100;

    // From 0.5 to 2, with 1 at the middle of the bar.
    static double gammaAt(int position) {
        // The lower half climbs half as steeply as the upper: position 0 gives 0.5, 50 gives 0.75,
        // 100 gives 1, 150 gives 1.5 and 200 gives 2. Both formulas give 1 at the middle, so there
        // is no jump where they meet.
        const double share = static_cast<double>(position) / kMiddle;
        return position < kMiddle ? 0.5 + share / 2 : share;
    }

    // The text beside the bar uses the same function as currentParams, so the number shown is the
    // one the filter gets, apart from rounding.
    TMyTrackBar& m_position = addBar(form(), "Gamma值(&G)", {0, 2 * kMiddle}, kMiddle,
                                     [](int position) { return formatNumber(gammaAt(position), 3); });
};

class TFormHLS : public TFormLive {
public:
    // Unlike its siblings this dialog asks for no preview during a drag, so it needs no pause
    // either.
    explicit TFormHLS(const SFilterRun& run) : TFormLive(run, "色彩平衡", 0, eDragPreview::Never) {
        addPreviewedReset({m_hue, m_saturation, m_lightness});
    }

    TFilterParams currentParams() const override {
        return SFltHlsOld{m_hue.getKnobValue(), m_saturation.getKnobValue(), m_lightness.getKnobValue()};
    }

private:
    TMyTrackBar& m_hue = addBar(form(), "色相", {-200, 200}, 0);
    TMyTrackBar& m_saturation = addBar(form(), "饱合度", kSignedPercent, 0);
    TMyTrackBar& m_lightness = addBar(form(), "亮度", kSignedPercent, 0);
};

class TFormNoize : public TFormLive {
public:
    explicit TFormNoize(const SFilterRun& run) : TFormLive(run, "杂讯窗口", 800) {
        m_amount.drawTicks(8, 4);
        remember({m_amount, m_kind});
    }

    TFilterParams currentParams() const override {
        // Index 1 is the second caption, so the order of the captions matters. The knob value is
        // doubled: 100 on the bar is an amount of 200, and the full 512 is 1024.
        return SFltNoiseOld{.monochrome = m_kind.index() == 1, .amount = 2 * m_amount.getKnobValue()};
    }

private:
    TMyTrackBar& m_amount = addBar(form(), "强度", {0, 512}, 0);
    CRadioGroup& m_kind = form().addChoice("杂讯色彩", {"RGB杂讯", "单色杂讯"}, 2);
};

class TFormLevel : public TFormLive {
public:
    explicit TFormLevel(const SFilterRun& run) : TFormLive(run, "色阶调整", 500) {
        m_output.setTrackLocked(false);
        m_output.fillRamp(Qt::black, Qt::white);
        // The middle input knob is put back to the centre when an end is moved. A drag of the
        // middle knob itself is left out, as otherwise it could not be moved away from the centre.
        for (TMyTrackBar* bar : {&m_input, &m_output})
            connect(bar, &TMyTrackBar::dragged, this, [this] {
                if (m_input.dragIndex() != kMiddleKnob) m_input.centreKnob(kMiddleKnob);
            });
        // Each knob is listed by its bar and its index, because one bar holds several values.
        addPreviewedReset({{m_input, 0}, {m_input, 1}, {m_input, 2}, {m_output, 0}, {m_output, 1}});
    }

    TFilterParams currentParams() const override {
        // The struct takes these by position: lowest, middle and highest input, then lowest and
        // highest output. The indexes follow the order of the lists given to addLevelsBar.
        return SFltLevelsOld{m_input.getKnobValue(0), m_input.getKnobValue(1), m_input.getKnobValue(2),
                             m_output.getKnobValue(0), m_output.getKnobValue(1)};
    }

private:
    static constexpr int kMiddleKnob = 1;

    struct SKnob {
        QString label;
        int value;
    };

    CFormGrid& addHistogramGroup(const QString& title) {
        CFormGrid& group = form().addGroup(title);
        TMTC histogram = levelsHistogram(core());
        // The box takes its size from the histogram, so it has to be made before the picture is
        // moved away.
        auto& box = *new TPreviewBox({histogram.width(), histogram.height()});
        box.setImage(std::move(histogram));
        group.addWide(box, Qt::AlignHCenter);
        return group;
    }

    // One pixel of the bar is one level. The knobs' values stand below it.
    static TMyTrackBar& addLevelsBar(CFormGrid& group, const std::vector<SKnob>& knobs) {
        constexpr QSize kBarSize{256, 14};
        auto& bar = *new TMyTrackBar(kBarSize);
        auto& values = *new QHBoxLayout;
        bar.setFixedSize(kBarSize);
        // The knobs have to exist before the loop gives each its range and value.
        bar.setKnobCount(std::ssize(knobs));
        group.addWide(bar, Qt::AlignHCenter);
        group.addWide(values);
        for (int index = 0; index < std::ssize(knobs); ++index) {
            auto& shown = *new QLabel;
            // Room for three digits is reserved, so the labels do not shift while the numbers
            // change.
            shown.setMinimumWidth(shown.fontMetrics().horizontalAdvance(knobs[index].label + " 000"));
            // Stretches go between the labels only, which leaves the first at the left end and the
            // last at the right.
            if (index > 0) values.addStretch();
            values.addWidget(&shown);
            // This is connected before the first setKnobValue, because nothing else puts text into
            // the label. The caption is copied, as the list of knobs is gone once the bar is
            // built, while the bar and the label live on. A signal from one knob refreshes every
            // label, each reading its own index.
            connect(&bar, &TMyTrackBar::valueSet, &shown, [&bar, &shown, index, label = knobs[index].label] {
                shown.setText(label + QString::asprintf(" %3d", bar.getKnobValue(index)));
            });
            bar.setKnobRange(index, 0, 255);
            bar.setKnobValue(knobs[index].value, index);
        }
        // Connected after the loop, so the starting values do not count as a change by the user.
        // At that moment the dialog's later members are not constructed yet.
        connect(&bar, &TMyTrackBar::valueSet, &group, &CFormGrid::changed);
        return bar;
    }

    // The braced lists fix the knob indexes used above: 0, 1 and 2 for lowest, middle and highest.
    TMyTrackBar& m_input =
        addLevelsBar(addHistogramGroup("色阶输入"), {{"最小输入:", 0}, {"中间输入:", 128}, {"最大输入:", 255}});
    TMyTrackBar& m_output = addLevelsBar(form().addGroup("色阶输出"), {{"最小输出:", 0}, {"最大输出:", 255}});
};

} // namespace

TAcceptedParams runPoster(const SFilterRun& run) {
    return TFormPoster(run).execute();
}

TAcceptedParams runMosaic(const SFilterRun& run) {
    return TFormMosaic(run).execute();
}

TAcceptedParams runContrast(const SFilterRun& run) {
    return TFormContrast(run).execute();
}

TAcceptedParams runGamma(const SFilterRun& run) {
    return TFormGamma(run).execute();
}

TAcceptedParams runHLS(const SFilterRun& run) {
    return TFormHLS(run).execute();
}

TAcceptedParams runNoize(const SFilterRun& run) {
    return TFormNoize(run).execute();
}

TAcceptedParams runLevel(const SFilterRun& run) {
    return TFormLevel(run).execute();
}

} // namespace pictarelle
