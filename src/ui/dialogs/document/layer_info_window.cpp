/*
 * Shows a layer's properties and hands back the edited values through name(), blend() and
 * placement(), leaving the layer as it is. Each percentage has a text field and a bar that update
 * each other, and the bar holds the value that counts. Changes of the bars or the dissolve box
 * redraw the preview from blend(), so the preview and the result come from the same reading of the
 * controls.
 */
#include "ui/dialogs/document/layer_info_window.h"

#include "engine/document/layers/layer_data.h"
#include "engine/paint/plot/plot_tables.h"
#include "ui/controls/values/my_track_bar.h"
#include "ui/dialogs/document/layer_preview.h"
#include "ui/dialogs/document/mode_list.h"
#include "ui/dialogs/document/typed_name.h"
#include "ui/dialogs/number_fields.h"
#include "ui/platform/message_boxes.h"
#include "ui/platform/qt_bridge.h"

#include <QCheckBox>

namespace pictarelle {
namespace {

constexpr int kWholePercent = 100;

// The field is rewritten only when its text cannot stand, so that normal typing is not disturbed:
// 150 sets the bar to 100 and the field to 100, while unreadable text brings a warning and the
// bar's value back.
void readPercent(QLineEdit& field, TMyTrackBar& bar) {
    const std::optional<int> typed = numberIn(field);
    if (typed)
        bar.setKnobValue(std::min(*typed, kWholePercent));
    else
        showWarning("请输入正确的数值！");
    if (!typed || *typed > kWholePercent) field.setText(QString::number(bar.getKnobValue()));
}

// 101 percentages cannot tell 256 bytes apart, so converting back could change a value that nobody
// touched.
uint8_t byteOfBar(const TMyTrackBar& bar, uint8_t start) {
    return bar.getKnobValue() == byteToPercent(start) ? start : percentToByte(bar.getKnobValue());
}

} // namespace

// m_placement takes the preview by reference, so m_pboxPreview must stay declared before it in the
// class.
TLayerInfoWindow::TLayerInfoWindow(QWidget* owner, const CLayerData& layer)
    : TDialog("图层设定选项", owner), m_startBlend(layer.blend), m_pboxPreview(new CLayerPreview(layer)),
      m_placement(form(), *m_pboxPreview, placementOf(layer)) {
    m_editName = &form().addText("图层名称(&N)", toQString(layer.name));
    m_comboBoxMode = new CModeList(layer.blend.mode);
    form().addRow("演示模式(&M)", *m_comboBoxMode);

    QLineEdit* editOpacity = makeNumberField({.allowMinus = true});
    m_opacity = &addPercentRow("不透明度(&O)", *editOpacity, layer.blend.opacity);
    m_ckboxDitherEnable = &form().addCheck("套用抖动合成(&D)", layer.blend.dissolve);
    auto* editDither = new QLineEdit;
    editDither->setFixedWidth(editOpacity->width());
    m_density = &addPercentRow("混合(&B)", *editDither, layer.blend.density);

    // Connected only now, because drawPreview reads the mode list, both bars and the check box
    // through blend().
    for (TMyTrackBar* bar : {m_opacity, m_density})
        connect(bar, &TMyTrackBar::valueSet, this, &TLayerInfoWindow::drawPreview);
    connect(m_ckboxDitherEnable, &QCheckBox::toggled, this, &TLayerInfoWindow::drawPreview);
    drawPreview();
    m_editName->setFocus();
    m_editName->selectAll();
}

TMyTrackBar& TLayerInfoWindow::addPercentRow(const QString& label, QLineEdit& field, uint8_t value) {
    auto& bar = *new TMyTrackBar;
    bar.setMapRange(0, kWholePercent);
    bar.fillRamp(Qt::black, Qt::white);
    bar.setKnobValue(byteToPercent(value));
    field.setText(QString::number(bar.getKnobValue()));
    form().addField(label, field, "%");
    form().addBeside(bar);
    connect(&bar, &TMyTrackBar::edited, &field, [&] { field.setText(QString::number(bar.getKnobValue())); });
    // textEdited comes from the user's typing and not from setText, so the two connections do not
    // set each other off.
    connect(&field, &QLineEdit::textEdited, &bar, [&] { readPercent(field, bar); });
    return bar;
}

std::string TLayerInfoWindow::name() const {
    return typedName(*m_editName);
}

SLayerBlend TLayerInfoWindow::blend() const {
    return {.mode = m_comboBoxMode->mode(),
            .opacity = byteOfBar(*m_opacity, m_startBlend.opacity),
            .dissolve = m_ckboxDitherEnable->isChecked(),
            .density = byteOfBar(*m_density, m_startBlend.density),
            .random = m_startBlend.random};
}

void TLayerInfoWindow::drawPreview() {
    m_pboxPreview->drawPreview(blend());
}

// A refused position keeps the dialog open. An accepted one is stored by the check itself, ready
// for placement().
void TLayerInfoWindow::accept() {
    if (m_placement.validatePosition()) TDialog::accept();
}

} // namespace pictarelle
