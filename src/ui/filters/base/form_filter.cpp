/*
 * Runs a filter dialog from its opening to the accepted parameters. A change of a control leads to
 * schedulePreview, which starts the timer m_pause, or straight to updatePreview, which compares
 * currentParams with the last applied ones and redraws only on a difference. The remembered
 * controls are kept as an ordered list, matched by position with the numbers stored at the last
 * OK. A dialog must therefore have made and remembered its controls, in the same order each time,
 * before execute is called.
 */
#include "ui/filters/base/form_filter.h"

#include "engine/document/paper.h"
#include "engine/filters/filter_core.h"
#include "ui/canvas/draw_window.h"
#include "ui/controls/frame.h"
#include "ui/controls/values/my_track.h"
#include "ui/filters/base/preview_filter.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSlider>

namespace pictarelle {

TFormFilter::TFormFilter(const SFilterRun& run, const QString& caption, const SPreviewStyle& style)
    : TDialog(caption, &run.frame.mainWidget()), m_run(run), m_style(style) {
    m_pause.setSingleShot(true);
    if (style.box != ePreviewBox::None) {
        m_checkBoxPreview = new QCheckBox("预览(&P)", this);
        m_checkBoxPreview->setChecked(true);
    }
    if (style.framed) {
        m_frame = new TPreviewFilter(run.core);
        form().addWide(*m_frame);
    }
}

SSize TFormFilter::layerSize() const {
    return core().layer().imageSize();
}

void TFormFilter::remember(const TControls& controls) {
    for (const SControlValue& control : controls) {
        // The count of controls so far is the place of the next one: with {5, 1} stored, the first
        // control takes 5, the second 1, and a third keeps its default. Before the first OK the
        // store is empty and nothing is written.
        if (m_remembered.size() < m_run.remembered.size()) control.write(m_run.remembered[m_remembered.size()]);
        m_remembered.push_back(control);
    }
}

QPushButton& TFormFilter::addResetButton(const QString& caption, const TControls& controls) {
    // Read now and copied into the button's lambda, so later changes to the controls do not alter
    // what it restores.
    std::vector<double> values;
    for (const SControlValue& control : controls) values.push_back(control.read());
    return addButton(caption, [controls, values] {
        for (size_t i = 0; i < controls.size(); ++i) controls[i].write(values[i]);
    });
}

QPushButton& TFormFilter::resetAndRemember(const TControls& controls) {
    // The button must come first: it notes the defaults, which remember may then overwrite with
    // the values of the last OK.
    QPushButton& button = addResetButton("重设(R)", controls);
    remember(controls);
    return button;
}

void TFormFilter::rememberCustomColors(const std::vector<TColorBox*>& boxes) {
    for (TColorBox* box : boxes) box->setCustomColors(m_customColors);
    remember(TControls(m_customColors.begin(), m_customColors.end()));
}

TAcceptedParams TFormFilter::execute() {
    // Done before connectPreviews, so that restoring the tick does not yet start or end a preview.
    // The box takes the place after the controls that the dialog has remembered itself.
    if (m_style.box == ePreviewBox::Remembered) remember({*m_checkBoxPreview});
    if (m_checkBoxPreview) addBelowButtons(*m_checkBoxPreview);
    // findChildren sees only the widgets that exist by now; a button or slider made later would
    // not be connected.
    connectPreviews();

    const bool accepted = m_run.frame.showModalForm(*this);
    // A field tidies its text when it loses the keyboard, which must not wait until the dialog is half destroyed.
    if (QWidget* focus = focusWidget()) focus->clearFocus();
    if (!accepted) return std::nullopt;

    // Reached only after OK, so Cancel leaves the earlier values in place.
    m_run.remembered.clear();
    for (const SControlValue& control : m_remembered) m_run.remembered.push_back(control.read());
    return currentParams();
}

void TFormFilter::accept() {
    if (validate()) TDialog::accept();
}

// Made after the dialog's own connections, so that the preview sees what those have done.
void TFormFilter::connectPreviews() {
    connect(&form(), &CFormGrid::changed, this, &TFormFilter::schedulePreview);
    connect(&m_pause, &QTimer::timeout, this, &TFormFilter::updatePreview);
    for (const QAbstractButton* button : findChildren<QAbstractButton*>())
        connect(button, &QAbstractButton::clicked, this, &TFormFilter::updatePreview);
    for (const TMyTrack* track : findChildren<TMyTrack*>()) {
        connect(track, &TMyTrack::dragged, this, &TFormFilter::schedulePreview);
        connect(track, &TMyTrack::released, this, &TFormFilter::updatePreview);
    }
    for (const QSlider* slider : findChildren<QSlider*>()) {
        connect(slider, &QSlider::valueChanged, this, &TFormFilter::schedulePreview);
        connect(slider, &QSlider::sliderReleased, this, &TFormFilter::updatePreview);
    }
    if (!m_checkBoxPreview) return;
    connect(m_checkBoxPreview, &QCheckBox::toggled, this, [this](bool ticked) {
        // Calls showPreview directly, since updatePreview would return early when the parameters
        // are unchanged.
        if (ticked)
            showPreview();
        else
            core().endPreview();
    });
}

bool TFormFilter::isDragging() const {
    return std::ranges::any_of(findChildren<TMyTrack*>(), &TMyTrack::inDragging) ||
           std::ranges::any_of(findChildren<QSlider*>(), &QSlider::isSliderDown);
}

void TFormFilter::schedulePreview() {
    constexpr int kThrottleMs = 100;
    // Starting a running timer begins its wait again, so the preview comes pauseMs after the last
    // change.
    if (m_style.drag == eDragPreview::AfterPause || !isDragging())
        m_pause.start(m_style.pauseMs);
    else if (m_style.drag == eDragPreview::Never)
        m_pause.stop();
    else if (!m_pause.isActive())
        m_pause.start(kThrottleMs);
}

void TFormFilter::updatePreview() {
    // A preview made now replaces the one that was waiting.
    m_pause.stop();
    if (!isVisible() || !canPreview()) return;
    const TFilterParams params = currentParams();
    // m_appliedParams is empty at first, so the first preview, from showEvent, is not skipped.
    if (params == m_appliedParams) return;
    m_appliedParams = params;
    if (m_frame) m_frame->setFilter(params);
    renderPreview();
    if (m_checkBoxPreview && m_checkBoxPreview->isChecked()) showPreview();
}

void TFormFilter::showPreview() {
    core().preview(currentParams(), m_run.window.visibleRect());
}

void TFormFilter::showEvent(QShowEvent* event) {
    TDialog::showEvent(event);
    updatePreview();
}

} // namespace pictarelle
