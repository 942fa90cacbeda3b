// The wave and twist dialogs.
#include "engine/filters/filter_core.h"
#include "ui/controls/dialog/number_checks.h"
#include "ui/controls/values/spin_edit.h"
#include "ui/filters/base/form_filter.h"
#include "ui/filters/base/preview_boxes.h"
#include "ui/filters/base/rows.h"
#include "ui/filters/filter_dialogs.h"

#include <QCheckBox>
#include <QLabel>
#include <QSlider>
#include <QStackedWidget>

namespace pictarelle {
namespace {

class TFormWave : public TFormFilter {
public:
    explicit TFormWave(const SFilterRun& run) : TFormFilter(run, "波形", {.box = ePreviewBox::None}) {
        // A click beside the knob moves it by one step.
        m_trackPhase.setPageStep(1);
        m_trackPhase.setTickPosition(QSlider::TicksBelow);
        // The slider is created with the members but joins the column only here, so it stands
        // below the four number fields.
        m_rows.addRow("相位(&P)", m_trackPhase);
        form().addWide(m_preview);
        resetAndRemember({m_columnWaves, m_rowWaves, m_columnAmplitude, m_rowAmplitude, m_trackPhase});
    }

    TFilterParams currentParams() const override {
        constexpr double kPhaseStep = 0.5235983333;
        // A field without a usable number counts as 0, so the preview can still be drawn while the
        // user is clearing and retyping it. For accepting, validate checks separately that the
        // four fields are filled.
        const auto number = [](const CSpinEdit& edit) {
            return static_cast<float>(edit.typedValue() ? edit.value() : 0);
        };
        // The order is amplitudes before wave counts, and columns before rows within each pair.
        // The fields stand the other way round on the form, with the counts first. The slider runs
        // from 0 to 12, so position 3 gives a phase of about 1.571.
        return SFltWave{number(m_columnAmplitude), number(m_rowAmplitude), number(m_columnWaves), number(m_rowWaves),
                        static_cast<float>(m_trackPhase.value() * kPhaseStep)};
    }

private:
    static constexpr SRange kWaves{0, 50}, kAmplitude{0, 100};

    void renderPreview() override { m_preview.showFiltered(currentParams()); }

    bool validate() override {
        // Empty fields are looked for first, then the ranges. The chain stops at the first check
        // that fails, so the later ones are not run.
        return checkFilled({&m_columnWaves, &m_rowWaves, &m_columnAmplitude, &m_rowAmplitude}) &&
               checkRange(m_columnWaves, "数") && checkRange(m_rowWaves, "数") &&
               checkRange(m_columnAmplitude, "强度") && checkRange(m_rowAmplitude, "强度");
    }

    TFittedPreview& m_preview = *new TFittedPreview(core(), 128);
    CFormGrid& m_rows = addColumn();
    CSpinEdit& m_columnWaves = m_rows.addSpinEdit("纵波数量(&V)", kWaves, 1);
    CSpinEdit& m_rowWaves = m_rows.addSpinEdit("横波数量(&H)", kWaves, 1);
    CSpinEdit& m_columnAmplitude = m_rows.addSpinEdit("纵波强度(&X)", kAmplitude, 10, "像素");
    CSpinEdit& m_rowAmplitude = m_rows.addSpinEdit("横波强度(&Y)", kAmplitude, 10, "像素");
    QSlider& m_trackPhase = makeSlider("相位(&P)", 12, 0);
};

class TFormTwist : public TFormFilter {
public:
    explicit TFormTwist(const SFilterRun& run);

    TFilterParams currentParams() const override {
        // The filter turns against the slider: position 0 gives 8 turns, the middle 200 gives none
        // and 400 gives -8. At 250 the filter gets -2 while the label reads 2.00.
        const auto turns = static_cast<float>((kMiddle - m_trackBar.value()) * kTurnsPerStep);
        return SFltTwist{turns, m_checkBoxCenter.isChecked(), m_center};
    }

private:
    static constexpr int kBoxSide = 176, kMiddle = 200;
    static constexpr double kTurnsPerStep = 0.04;

    void addPreviews();
    void addSlider();
    void moveCenter(QPoint point);
    void renderPreview() override;

    TFittedPreview& m_fitted = *new TFittedPreview(core(), kBoxSide);
    // If the area cannot be rendered, the box gets an empty picture. The callback reads controls
    // that are constructed after it, so it must not run before the dialog is complete.
    TActualSizePreview& m_actual = *new TActualSizePreview(core(), kBoxSide, kBoxSide, [this](const SRect& area) {
        return core().renderArea(currentParams(), area).value_or(TMTC());
    });
    QSlider& m_trackBar = makeSlider("旋转", 2 * kMiddle, kMiddle);
    QCheckBox& m_checkBoxCenter = *new QCheckBox("仅限中央(&C)");
    QCheckBox& m_actualSize = *new QCheckBox("显示原寸(&Z)");
    // The centre is held as fractions of the picture and not as pixels, so it does not depend on
    // the size of the preview.
    SPointF m_center = SFltTwist().center;
};

TFormTwist::TFormTwist(const SFilterRun& run)
    : TFormFilter(run, "扭曲", {.drag = eDragPreview::Throttled, .box = ePreviewBox::None}) {
    addPreviews();
    addSlider();
    // The centre is not a control, so its two coordinates are handed over as plain numbers. They
    // can be reset but are not among the remembered values below.
    addResetButton("重设(R)", {m_center.x, m_center.y, m_trackBar, m_checkBoxCenter, m_actualSize});
    addBelowButtons(m_checkBoxCenter);
    addBelowButtons(m_actualSize);
    remember({m_trackBar, m_checkBoxCenter});
}

void TFormTwist::addPreviews() {
    auto& stack = *new QStackedWidget;
    // The order of the pages counts: index 0 is the fitted picture and index 1 the actual size, as
    // the toggle below expects.
    stack.addWidget(&m_fitted);
    stack.addWidget(&m_actual);
    form().addWide(stack, Qt::AlignHCenter);
    // renderPreview draws only the page in use, so the page that comes to the front has to be
    // drawn at once or it would show an old state.
    connect(&m_actualSize, &QCheckBox::toggled, this, [this, &stack](bool actual) {
        stack.setCurrentIndex(actual ? 1 : 0);
        renderPreview();
    });

    m_fitted.setCursor(Qt::CrossCursor);
    // The marker is worked out from m_center at each painting, so a plain update is enough to move
    // it.
    m_fitted.setOverlay([this](QPainter& painter) { drawMarker(painter, m_fitted.pointAt(m_center)); });
    for (const auto signal : {&TPreviewBox::pressed, &TPreviewBox::dragged, &TPreviewBox::released})
        connect(&m_fitted, signal, this, &TFormTwist::moveCenter);
    // Connected after the loop on purpose: slots run in the order of connection, so moveCenter has
    // stored the final point before the filter is run. During the drag only the marker moves.
    connect(&m_fitted, &TPreviewBox::released, this, &TFormTwist::updatePreview);
}

// The scale counts the turns the other way round from the filter.
void TFormTwist::addSlider() {
    m_trackBar.setPageStep(10);
    // 25 steps of 0.04 are one turn, so there is a tick for every full turn.
    m_trackBar.setTickInterval(25);
    m_trackBar.setTickPosition(QSlider::TicksBelow);
    form().addWide(m_trackBar);

    auto& scale = *new QHBoxLayout;
    auto& turns = *new QLabel;
    turns.setAlignment(Qt::AlignCenter);
    // The end labels are written out by hand. They have to match kMiddle times kTurnsPerStep,
    // which is 200 * 0.04 = 8.
    scale.addWidget(new QLabel("-8"));
    scale.addWidget(&turns, 1);
    scale.addWidget(new QLabel(" 8"));
    form().addWide(scale);
    const auto showTurns = [&turns](int position) {
        turns.setText(QString::asprintf("%3.2f 旋转", (position - kMiddle) * kTurnsPerStep));
    };
    connect(&m_trackBar, &QSlider::valueChanged, &turns, showTurns);
    // The signal comes only when the value changes, so the starting text is set by hand.
    showTurns(m_trackBar.value());
}

void TFormTwist::moveCenter(QPoint point) {
    // A drag may leave the box. The point is first brought back to the nearest one in the picture,
    // so the centre cannot end up outside it.
    m_center = m_fitted.fractionsAt(nearestPointIn({{}, m_fitted.imageSize()}, point));
    m_fitted.update();
}

// The actual-size box takes no parameters because its callback fetches them itself, for the area
// that it shows.
void TFormTwist::renderPreview() {
    if (m_actualSize.isChecked())
        m_actual.showFiltered();
    else
        m_fitted.showFiltered(currentParams());
}

} // namespace

TAcceptedParams runWave(const SFilterRun& run) {
    return TFormWave(run).execute();
}

TAcceptedParams runTwist(const SFilterRun& run) {
    return TFormTwist(run).execute();
}

} // namespace pictarelle
