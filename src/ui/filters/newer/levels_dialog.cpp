// The levels dialog: five values for the master channel and for each colour, around the layer's histogram.
#include "ui/filters/base/form_filter.h"
#include "ui/filters/base/histogram.h"
#include "ui/filters/filter_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QScopedValueRollback>

namespace pictarelle {
namespace {

// The knobs' numbers on the input track, shared by the calls that bind, link, place and read them.
constexpr int kBlackKnob = 0, kMidtoneKnob = 1, kWhiteKnob = 2;
constexpr SNumberRange kBlackPoint{.maxLength = 3}, kWhitePoint{.defaultValue = 255, .maxLength = 3};
// The filter's parameters hold the midtone in hundredths, so this range is stored as 1 to 199.
constexpr SNumberRange kMidtone{
    .min = 0.01f, .max = 1.99f, .defaultValue = 1, .decimalPlace = 2, .changeAmount = 0.01f, .maxLength = 4};
// A fixed scale for the black and white input knobs, independent of the limits that their fields
// have at the moment.
constexpr SValueScale kLevels{0, 255, {}};

// m_levels holds the values of all four channels, and the fields show those of the channel in
// m_channel. An edit goes from a field through storeChannel() into m_levels and on to the preview.
// showLevels() goes the other way, with m_showing set so that its own changes are not stored.
class TFormLevels4 : public TFormFilter {
public:
    explicit TFormLevels4(const SFilterRun& run);

    TFilterParams currentParams() const override {
        // The check box is the sole place where the linear setting is kept up to date, so it is
        // written into a copy of the levels here.
        SFltLevels levels = m_levels;
        levels.linear = m_linear.isChecked();
        return levels;
    }

private:
    CNumEdit& makeField(const QString& name, const SNumberRange& range);
    void addFields(const QString& label, std::initializer_list<CNumEdit*> fields);
    void connectKnobs();
    void placeInputKnobs();
    void keepPointsApart();
    void storeChannel();
    void showLevels(const SFltLevels& levels);

    // The position in this list is also the index into the arrays of SFltLevels, the ramp colours
    // and the histogram's modes. All four must keep the same order.
    QComboBox& m_channel = form().addCombo("色频(&C)", {"RGB", "R", "G", "B"});
    CFormGrid& m_group = form().addGroup({});
    QCheckBox& m_linear = form().addCheck("线性(&L)", true);
    CHistogram& m_histogram = *new CHistogram(core(), eHistogramMode::Rgb);
    CTrackBar& m_input = *new CTrackBar(eTrackBarType::LevelsInput, {kHistogramLevels, 1});
    CTrackBar& m_output = *new CTrackBar(eTrackBarType::LevelsOutput, {kHistogramLevels, 8});
    CNumEdit& m_inputBlack = makeField("输入黑点", kBlackPoint);
    CNumEdit& m_midtone = makeField("中间调", kMidtone);
    CNumEdit& m_inputWhite = makeField("输入白点", kWhitePoint);
    CNumEdit& m_outputBlack = makeField("输出黑点", kBlackPoint);
    CNumEdit& m_outputWhite = makeField("输出白点", kWhitePoint);
    SFltLevels m_levels;
    bool m_showing = false;
};

TFormLevels4::TFormLevels4(const SFilterRun& run) : TFormFilter(run, "色阶调整", {.pauseMs = 500}) {
    addFields("输入色阶(&I)", {&m_inputBlack, &m_midtone, &m_inputWhite});
    m_group.addWide(m_histogram, Qt::AlignHCenter);
    m_group.addWide(m_input, Qt::AlignHCenter);
    addFields("输出色阶(&O)", {&m_outputBlack, &m_outputWhite});
    m_group.addWide(m_output, Qt::AlignHCenter);
    // The check box is created before the fields, although it stands below them. This puts it
    // after the last field for the Tab key.
    setTabOrder(&m_outputWhite, &m_linear);
    connectKnobs();

    // The new channel is filled from m_levels, which already has the edits of the channel left
    // behind, since storeChannel() saves them as they are made.
    connect(&m_channel, &QComboBox::currentIndexChanged, this, [this] { showLevels(m_levels); });
    addButton("预设值(&D)", [this] {
        // Empty braces stand for default levels in all four channels, not just the one on show.
        showLevels({});
        m_linear.setChecked(true);
    });
    addButton("自动调整(&A)", [this] { showLevels(automaticLevels(m_histogram.counts(), m_levels)); });
    remember({m_linear});
    // Comes last, when fields, tracks and connections are complete, and fills them from the
    // defaults.
    showLevels({});
}

CNumEdit& TFormLevels4::makeField(const QString& name, const SNumberRange& range) {
    auto& field = *new CNumEdit(range);
    field.setAccessibleName(name);
    connect(&field, &CNumEdit::textChanged, this, &TFormLevels4::storeChannel);
    return field;
}

// The list must not be empty, as its first field becomes the label's buddy and gets the focus from
// the label's shortcut key.
void TFormLevels4::addFields(const QString& label, std::initializer_list<CNumEdit*> fields) {
    auto& row = *new QHBoxLayout;
    auto* text = new QLabel(label);
    m_group.addWide(row);
    row.addWidget(text, 1);
    for (CNumEdit* field : fields) row.addWidget(field);
    text->setBuddy(*fields.begin());
}

// The input points limit each other's fields, but their knobs keep the scale of the histogram.
void TFormLevels4::connectKnobs() {
    m_output.bindEdit(m_outputBlack, 0);
    m_output.bindEdit(m_outputWhite, 1);
    m_input.bindEdit(m_midtone, kMidtoneKnob);
    // The midtone and the output knobs are bound to their fields. These two are just linked, and
    // their positions are set by placeInputKnobs().
    for (const auto& [knob, field] : {std::pair{kBlackKnob, &m_inputBlack}, std::pair{kWhiteKnob, &m_inputWhite}}) {
        m_input.setKnobFocus(field, knob);
        m_input.linkEdit(field, knob);
    }
    connect(&m_input, &CTrackBar::travelChanged, this, &TFormLevels4::placeInputKnobs);
    connect(&m_input, &CTrackBar::knobDragged, this, [this](int knob) {
        // The position is read on the fixed scale and handed to the field, found through the link
        // made above. placeInputKnobs() then sets the knobs by what the fields hold.
        if (knob != kMidtoneKnob) m_input.linkedEdit(knob)->setValue(m_input.posToValue(kLevels, knob));
        placeInputKnobs();
    });
}

void TFormLevels4::placeInputKnobs() {
    m_input.setPosFromValue(m_inputBlack.value(), kLevels, kBlackKnob);
    m_input.setPosFromValue(m_inputWhite.value(), kLevels, kWhiteKnob);
    // The midtone is placed through its field, because its values from 0.01 to 1.99 do not fit the
    // scale of 0 to 255.
    m_input.setPosFromEdit(m_midtone, kMidtoneKnob);
}

// By their limits, not by rewriting them: the first digits of a white point are typed below the black one.
void TFormLevels4::keepPointsApart() {
    // At least one level stays between the points. With black at 50 and white at 200, black may go
    // up to 199 and white down to 51.
    m_inputBlack.setLimits(kLevels.min, m_inputWhite.value() - 1);
    m_inputWhite.setLimits(m_inputBlack.value() + 1, kLevels.max);
    placeInputKnobs();
}

void TFormLevels4::storeChannel() {
    if (m_showing) return;
    keepPointsApart();
    const int channel = m_channel.currentIndex();
    m_levels.inputBlack[channel] = m_inputBlack.intValue();
    // Adding 0.5 before the cut rounds to the nearest hundredth: 1.15 is stored as 115 even if the
    // float product falls slightly short of it.
    m_levels.midtone[channel] = truncToInt(m_midtone.value() * 100 + 0.5);
    m_levels.inputWhite[channel] = m_inputWhite.intValue();
    m_levels.outputBlack[channel] = m_outputBlack.intValue();
    m_levels.outputWhite[channel] = m_outputWhite.intValue();
    schedulePreview();
}

void TFormLevels4::showLevels(const SFltLevels& levels) {
    // Without the flag, the first setValue() below would run storeChannel(), which would write the
    // other fields, still with their old values, over the levels being shown.
    const QScopedValueRollback showing(m_showing, true);
    const int channel = m_channel.currentIndex();
    // The argument may be m_levels itself, when the channel changes. The assignment then alters
    // nothing.
    m_levels = levels;
    // The limits left by the earlier values are opened first. With white at 100, black could go no
    // higher than 99, and a new black of 120 would not fit.
    for (CNumEdit* point : {&m_inputBlack, &m_inputWhite}) point->setLimits(kLevels.min, kLevels.max);
    m_inputBlack.setValue(levels.inputBlack[channel]);
    m_midtone.setValue(levels.midtone[channel] / 100.0f);
    m_inputWhite.setValue(levels.inputWhite[channel]);
    m_outputBlack.setValue(levels.outputBlack[channel]);
    m_outputWhite.setValue(levels.outputWhite[channel]);
    // Narrows the limits again once both points have their new values, and places the knobs.
    keepPointsApart();

    constexpr std::array kRampEnds{Qt::white, Qt::red, Qt::green, Qt::blue};
    m_output.fillRamp(Qt::black, kRampEnds[channel]);
    m_histogram.setMode(static_cast<eHistogramMode>(channel));
}

} // namespace

TAcceptedParams runLevels4(const SFilterRun& run) {
    return TFormLevels4(run).execute();
}

} // namespace pictarelle
