// The rendering family's sharpen, Gaussian blur and emboss dialogs.
#include "engine/filters/filter_core.h"
#include "engine/filters/preview/preview_copies.h"
#include "ui/controls/dialog/number_checks.h"
#include "ui/controls/values/direction_dials.h"
#include "ui/controls/values/my_track_bar.h"
#include "ui/dialogs/number_fields.h"
#include "ui/filters/base/form_filter.h"
#include "ui/filters/base/preview_boxes.h"
#include "ui/filters/base/rows.h"
#include "ui/filters/filter_dialogs.h"

namespace pictarelle {
namespace {

constexpr int kBoxSide = 128;

class TFormSharpCustom : public TFormFilter {
public:
    explicit TFormSharpCustom(const SFilterRun& run)
        : TFormFilter(run, "锐利化", {.drag = eDragPreview::Never, .box = ePreviewBox::TickedAtOpening}) {
        resetAndRemember({m_amount});
    }

    // The knob counts hundredths: 30 is a strength of 0.3.
    TFilterParams currentParams() const override { return SFltSharpCustom{m_amount.getKnobValue() / 100.0f}; }

private:
    TMyTrackBar& m_amount = addBar(form(), "强度", {0, 100}, 30, fractionText(100, 2));
};

// The field holds the strength, with any decimals that were typed. The bar counts tenths, and is what is remembered.
class TFormGauss : public TFormFilter {
public:
    explicit TFormGauss(const SFilterRun& run);

    TFilterParams currentParams() const override { return SFltGauss{m_sigma}; }

private:
    static constexpr int kMostSigma = 10, kTenths = 10;
    static constexpr const char* kWord = "模糊强度";

    std::optional<float> typedSigma() const;
    void takeText();
    // Setting the text also runs takeText, which is how a move of the bar reaches m_sigma.
    void showBarValue() { m_edit.setText(fractionText(kTenths, 1)(m_bar.getKnobValue())); }
    void renderPreview() override { m_preview.showFiltered(); }
    bool validate() override;

    // The lambda reads m_sigma, which is initialised further down, so it may only be called once
    // the dialog is constructed.
    TActualSizePreview& m_preview = *new TActualSizePreview(core(), kBoxSide, kBoxSide, [this](const SRect& area) {
        return filterCroppedCopy(core(), area, currentParams(), eCropSelection::Applied);
    });
    QLineEdit& m_edit = *makeNumberField({.allowPoint = true});
    TMyTrackBar& m_bar = *new TMyTrackBar;
    float m_sigma = 0;
};

TFormGauss::TFormGauss(const SFilterRun& run)
    : TFormFilter(run, "高斯模糊", {.drag = eDragPreview::Never, .box = ePreviewBox::None}) {
    m_edit.setMaxLength(4);
    m_edit.setAlignment(Qt::AlignRight);
    m_bar.setAccessibleName(kWord);
    m_bar.setMapRange(0, kMostSigma * kTenths);
    // Ten tenths, a strength of 1. Set before the signals are connected, so it does not touch the
    // field yet.
    m_bar.setKnobValue(kTenths);
    form().addWide(m_preview, Qt::AlignHCenter);
    form().addField("强度(&S)", m_edit);
    form().addBeside(m_bar);

    connect(&m_edit, &QLineEdit::textChanged, this, &TFormGauss::takeText);
    connect(&m_bar, &TMyTrackBar::valueSet, this, [this] {
        // Keeps typed decimals. Typing 2.57 sets m_sigma to 2.57 and the bar to 25; the bar's
        // signal finds 25 equal to the truncated 25.7 and leaves the text alone. Without the check
        // the field would jump to 2.5. A bar dragged to 30 differs, so the field is rewritten.
        if (m_bar.getKnobValue() != truncToInt(m_sigma * kTenths)) showBarValue();
    });
    remember({m_bar});
    // Needed even after the bar has been restored: a bar at 0 matches the initial m_sigma, so the
    // handler above would leave the field empty.
    showBarValue();
}

// The zero in front lets an empty field, and a point that begins a fraction, read as 0.
std::optional<float> TFormGauss::typedSigma() const {
    bool isNumber = false;
    // The same zero makes a leading minus unreadable: -1 becomes 0-1, which is not a number.
    const float sigma = (u'0' + m_edit.text()).toFloat(&isNumber);
    return isNumber ? std::optional(sigma) : std::nullopt;
}

void TFormGauss::takeText() {
    const std::optional<float> sigma = typedSigma();
    if (!sigma) {
        // m_sigma and the bar keep the last strength that could be read.
        refuseField(m_edit, notANumberText());
        return;
    }
    // Assigned before the bar is moved, because the bar's handler compares against it. Typing 25
    // gives a strength of 10 and a bar at 100, but the field still says 25 until validate refuses
    // it.
    m_sigma = std::min<float>(*sigma, kMostSigma);
    m_bar.setKnobValue(truncToInt(m_sigma * kTenths));
    schedulePreview();
}

bool TFormGauss::validate() {
    // Has to come first, since typedSigma reads an empty field as 0 and would let it pass.
    if (m_edit.text().isEmpty()) return refuseField(m_edit, requiredText(kWord));
    if (!typedSigma()) return refuseField(m_edit, notANumberText());
    // Tests what was typed; m_sigma is already limited to 10 and could never fail.
    return *typedSigma() <= kMostSigma || refuseField(m_edit, outOfRangeText(kWord, {0, kMostSigma}));
}

class TFormEmboss : public TFormFilter {
public:
    explicit TFormEmboss(const SFilterRun& run) : TFormFilter(run, "浮雕", {.box = ePreviewBox::None}) {
        m_direction.setDirection(SFltRenderEmboss().angle);
        remember({m_amount, m_direction});
    }

    TFilterParams currentParams() const override {
        // The knob counts tenths, so its 0 to 100 gives strengths from 0 to 10.
        return SFltRenderEmboss{m_direction.direction(), m_amount.getKnobValue() / 10.0f};
    }

private:
    // Called from the initialiser of m_preview, so that the preview is added to the form before
    // the bar and the dial declared below it.
    TActualSizePreview& addPreview() {
        auto& preview = *new TActualSizePreview(core(), kBoxSide, kBoxSide / 2, [this](const SRect& area) {
            // A failed rendering hands the preview an empty raster.
            return core().renderArea(currentParams(), area).value_or(TMTC());
        });
        form().addWide(preview, Qt::AlignHCenter);
        return preview;
    }

    void renderPreview() override { m_preview.showFiltered(); }

    TActualSizePreview& m_preview = addPreview();
    TMyTrackBar& m_amount = addBar(form(), "强度", {0, 100}, 10, fractionText(10, 2));
    TMyTrackDirection& m_direction = addDial(form(), "角度");
};

} // namespace

TAcceptedParams runSharpCustom(const SFilterRun& run) {
    return TFormSharpCustom(run).execute();
}

TAcceptedParams runGauss(const SFilterRun& run) {
    return TFormGauss(run).execute();
}

TAcceptedParams runEmboss(const SFilterRun& run) {
    return TFormEmboss(run).execute();
}

} // namespace pictarelle
