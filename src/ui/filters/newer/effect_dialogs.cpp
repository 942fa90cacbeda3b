// The newer family's dialogs for effects that draw on a pixel's surroundings. All have a preview of their own.
#include "ui/controls/dialog/radio_group.h"
#include "ui/filters/base/form_filter.h"
#include "ui/filters/filter_dialogs.h"

#include <QCheckBox>

namespace pictarelle {
namespace {

constexpr SPreviewStyle kFramed{.pauseMs = 500, .framed = true};
constexpr SPreviewStyle kFramedQuicker{.pauseMs = 400, .framed = true};

// The limits reach past a full turn on both sides. Four characters are enough for the longest
// whole number, -999.
constexpr SNumberRange angleRange(float defaultValue, int maxLength = 4) {
    return {.min = -999, .max = 999, .defaultValue = defaultValue, .maxLength = maxLength, .wrapAround = kWrapAngle};
}

class TFormColorHalftone4 : public TFormFilter {
public:
    explicit TFormColorHalftone4(const SFilterRun& run) : TFormFilter(run, "中间色", kFramed) {
        remember({m_dotSize, m_red, m_green, m_blue});
    }

    TFilterParams currentParams() const override {
        // The four integers are matched by position: dot size first, then the angles of red, green
        // and blue.
        return SFltHalftone{m_dotSize.intValue(), m_red.intValue(), m_green.intValue(), m_blue.intValue()};
    }

private:
    CNumEdit& m_dotSize = form().addSlider("网点(&D)", {.min = 3, .max = 255, .defaultValue = 8, .maxLength = 3});
    // Must be declared before the three angles, whose initialisers add their rows to this group.
    CFormGrid& m_angles = form().addGroup("角度");
    CNumEdit& m_red = m_angles.addAngle("红(&R)", angleRange(18));
    CNumEdit& m_green = m_angles.addAngle("绿(&G)", angleRange(72));
    CNumEdit& m_blue = m_angles.addAngle("蓝(&B)", angleRange(0));
};

// Edits a square kernel of weights with a divisor and an offset. The number of fields, their
// places and their first values are taken from a default SFltCustomKernel, so the grid follows
// that type.
class TFormCustom4 : public TFormFilter {
public:
    explicit TFormCustom4(const SFilterRun& run) : TFormFilter(run, "使用者自定", kFramedQuicker) {
        // The number of weights is not fixed here, so they are handed over one by one, row after
        // row, before the divisor and the offset.
        for (CNumEdit* weight : m_weights) remember({*weight});
        remember({m_divisor, m_offset});
    }

    TFilterParams currentParams() const override {
        SFltCustomKernel kernel{.divisor = m_divisor.intValue(), .offset = m_offset.intValue()};
        // There is one field for each weight in the same order, so the output fills the array
        // exactly. The member function is called through the pointers in m_weights.
        std::ranges::transform(m_weights, kernel.weights.begin(), &CNumEdit::intValue);
        return kernel;
    }

private:
    // Lays the fields out row by row and returns them in that order, on which currentParams()
    // relies. It runs as a member initialiser, so it may use form() but no member declared below
    // m_weights.
    std::vector<CNumEdit*> addWeights() {
        auto& grid = *new QGridLayout;
        form().addWide(grid);
        std::vector<CNumEdit*> edits;
        // The loop binds to a data member of the temporary kernel, which keeps the whole kernel
        // alive until the loop ends.
        for (const int weight : SFltCustomKernel().weights) {
            // The number of fields made so far is the index of the next one. If kSide were 3,
            // index 5 would give row 1 and column 2, read out as row 2 and column 3.
            const int row = std::ssize(edits) / SFltCustomKernel::kSide;
            const int column = std::ssize(edits) % SFltCustomKernel::kSide;
            auto* edit =
                new CNumEdit({.min = -999, .max = 999, .defaultValue = static_cast<float>(weight), .maxLength = 5});
            edit->setAccessibleName(QString("第%1行第%2列").arg(row + 1).arg(column + 1));
            // These fields are created outside the form's own row functions, so their changes are
            // passed on to the form by hand.
            connect(edit, &CNumEdit::textChanged, &form(), &CFormGrid::changed);
            grid.addWidget(edit, row, column);
            edits.push_back(edit);
        }
        return edits;
    }

    // Declared above the divisor and the offset, so the grid is placed above their rows.
    std::vector<CNumEdit*> m_weights = addWeights();
    // The minimum of 1 keeps a zero divisor out of the kernel.
    CNumEdit& m_divisor = form().addNumber("刻度(&S)", {.min = 1, .max = 9999, .defaultValue = 4, .maxLength = 6});
    CNumEdit& m_offset = form().addNumber("浮雕(&O)", {.min = -9999, .max = 9999, .maxLength = 6});
};

class TFormDifuse4 : public TFormFilter {
public:
    explicit TFormDifuse4(const SFilterRun& run) : TFormFilter(run, "扩散", kFramedQuicker) {
        remember({m_radius, m_mode, m_radial});
    }

    TFilterParams currentParams() const override {
        // The index of the chosen button is cast straight to the mode, so the captions of m_mode
        // must stand in the order of eDiffuseMode.
        return SFltDiffuse{.radius = m_radius.intValue(),
                           .mode = static_cast<eDiffuseMode>(m_mode.index()),
                           .radial = m_radial.isChecked()};
    }

private:
    CNumEdit& m_radius = form().addSlider("半径(&R)", {.min = 1, .max = 255, .defaultValue = 1, .maxLength = 3});
    CRadioGroup& m_mode = form().addChoice("模式", {"一般(&N)", "比较(暗)(&D)", "比较(明)(&L)"});
    QCheckBox& m_radial = form().addCheck("放射状(&S)");
};

class TFormEmboss4 : public TFormFilter {
public:
    explicit TFormEmboss4(const SFilterRun& run) : TFormFilter(run, "浮雕", kFramed) {
        remember({m_angle, m_height, m_amount});
    }

    TFilterParams currentParams() const override {
        // The height is passed with its fraction, the angle and the amount as whole numbers.
        return SFltEmboss{m_angle.intValue(), m_height.value(), m_amount.intValue()};
    }

private:
    static constexpr SNumberRange kHeight{
        .min = 0.1f, .max = 100, .defaultValue = 1, .decimalPlace = 1, .changeAmount = 0.1f, .maxLength = 6};

    // Five characters are allowed here in place of the usual four.
    CNumEdit& m_angle = form().addAngle("角度(&A)", angleRange(-120, 5));
    CNumEdit& m_height = form().addSlider("高度(&H)", kHeight, {.unit = "像素"});
    CNumEdit& m_amount = form().addSlider("量(&M)", {.min = 1, .max = 500, .defaultValue = 100, .maxLength = 4},
                                          {.unit = "%", .centered = true, .partition = 2});
};

class TFormMosaic4 : public TFormFilter {
public:
    explicit TFormMosaic4(const SFilterRun& run) : TFormFilter(run, "马赛克", kFramed) { remember({m_cellSize}); }

    TFilterParams currentParams() const override { return SFltMosaic{m_cellSize.intValue()}; }

private:
    CNumEdit& m_cellSize = form().addSlider("等级(&L)", {.min = 2, .max = 255, .defaultValue = 2, .maxLength = 3});
};

class TFormMotionBlur4 : public TFormFilter {
public:
    explicit TFormMotionBlur4(const SFilterRun& run) : TFormFilter(run, "模糊(动态)", kFramed) {
        // Done in the constructor's body, when the base has already made the box. The dialog thus
        // sets out with it clear, before the fields are passed to remember().
        previewBox().setChecked(false);
        remember({m_angle, m_distance});
    }

    TFilterParams currentParams() const override {
        // The filter takes the distance first, although the angle's row comes first in the dialog.
        // The cast is required, since braces do not accept an int variable for a float.
        return SFltMotionBlur{m_distance.intValue(), static_cast<float>(m_angle.intValue())};
    }

private:
    CNumEdit& m_angle = form().addAngle("角度(&A)", angleRange(0));
    CNumEdit& m_distance = form().addSlider("量(&M)", {.min = 1, .max = 100, .defaultValue = 1, .maxLength = 3});
};

class TFormNoise4 : public TFormFilter {
public:
    explicit TFormNoise4(const SFilterRun& run) : TFormFilter(run, "杂讯", kFramed) { remember({m_amount, m_grey}); }

    TFilterParams currentParams() const override { return SFltNoise{m_amount.intValue(), m_grey.isChecked()}; }

private:
    // 512 is the largest amount, and three characters are enough for it.
    CNumEdit& m_amount = form().addSlider("量(&A)", {.min = 1, .max = 512, .defaultValue = 1, .maxLength = 3});
    QCheckBox& m_grey = form().addCheck("灰阶(&G)");
};

class TFormSharpenCustom4 : public TFormFilter {
public:
    explicit TFormSharpenCustom4(const SFilterRun& run) : TFormFilter(run, "自定锐利化", kFramed) {
        remember({m_amount});
    }

    // Uses value() and not intValue(), which would lose the fraction: the whole range lies between
    // 0 and 1.
    TFilterParams currentParams() const override { return SFltSharpenCustom{m_amount.value()}; }

private:
    CNumEdit& m_amount = form().addSlider(
        "量(&A)", {.min = 0, .max = 1, .defaultValue = 0.3f, .decimalPlace = 2, .changeAmount = 0.01f, .maxLength = 5});
};

} // namespace

TAcceptedParams runColorHalftone4(const SFilterRun& run) {
    // As with the functions below, the dialog exists just for this statement and is gone once its
    // parameters are returned.
    return TFormColorHalftone4(run).execute();
}

TAcceptedParams runCustom4(const SFilterRun& run) {
    return TFormCustom4(run).execute();
}

TAcceptedParams runDifuse4(const SFilterRun& run) {
    return TFormDifuse4(run).execute();
}

TAcceptedParams runEmboss4(const SFilterRun& run) {
    return TFormEmboss4(run).execute();
}

TAcceptedParams runMosaic4(const SFilterRun& run) {
    return TFormMosaic4(run).execute();
}

TAcceptedParams runMotionBlur4(const SFilterRun& run) {
    return TFormMotionBlur4(run).execute();
}

TAcceptedParams runNoise4(const SFilterRun& run) {
    return TFormNoise4(run).execute();
}

TAcceptedParams runSharpenCustom4(const SFilterRun& run) {
    return TFormSharpenCustom4(run).execute();
}

} // namespace pictarelle
