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

void readPercent(QLineEdit& field, TMyTrackBar& bar) {
    const std::optional<int> typed = numberIn(field);
    if (typed)
        bar.setKnobValue(std::min(*typed, kWholePercent));
    else
        showWarning("请输入正确的数值！");
    if (!typed || *typed > kWholePercent) field.setText(QString::number(bar.getKnobValue()));
}

uint8_t byteOfBar(const TMyTrackBar& bar, uint8_t start) {
    return bar.getKnobValue() == byteToPercent(start) ? start : percentToByte(bar.getKnobValue());
}

} // namespace

TLayerInfoWindow::TLayerInfoWindow(QWidget* owner, const CLayerData& layer)
    : TDialog("图层设定选项", owner), m_startBlend(layer.blend), m_preview(new CLayerPreview(layer)),
      m_placement(form(), *m_preview, placementOf(layer)) {
    m_name = &form().addText("图层名称(&N)", toQString(layer.name));
    m_mode = new CModeList(layer.blend.mode);
    form().addRow("演示模式(&M)", *m_mode);

    QLineEdit* opacityField = makeNumberField({.allowMinus = true});
    m_opacity = &addPercentRow("不透明度(&O)", *opacityField, layer.blend.opacity);
    m_dissolve = &form().addCheck("套用抖动合成(&D)", layer.blend.dissolve);
    auto* densityField = new QLineEdit;
    densityField->setFixedWidth(opacityField->width());
    m_density = &addPercentRow("混合(&B)", *densityField, layer.blend.density);

    for (TMyTrackBar* bar : {m_opacity, m_density})
        connect(bar, &TMyTrackBar::valueSet, this, &TLayerInfoWindow::drawPreview);
    connect(m_dissolve, &QCheckBox::toggled, this, &TLayerInfoWindow::drawPreview);
    drawPreview();
    m_name->setFocus();
    m_name->selectAll();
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
    connect(&field, &QLineEdit::textEdited, &bar, [&] { readPercent(field, bar); });
    return bar;
}

std::string TLayerInfoWindow::name() const {
    return typedName(*m_name);
}

SLayerBlend TLayerInfoWindow::blend() const {
    return {.mode = m_mode->mode(),
            .opacity = byteOfBar(*m_opacity, m_startBlend.opacity),
            .dissolve = m_dissolve->isChecked(),
            .density = byteOfBar(*m_density, m_startBlend.density),
            .random = m_startBlend.random};
}

void TLayerInfoWindow::drawPreview() {
    m_preview->drawPreview(blend());
}

void TLayerInfoWindow::accept() {
    if (m_placement.validatePosition()) TDialog::accept();
}

} // namespace pictarelle
