#include "ui/dialogs/document/layer_info_window.h"

#include "engine/document/layers/layer_data.h"
#include "engine/paint/plot/plot_tables.h"
#include "ui/controls/dialog/number_checks.h"
#include "ui/controls/values/my_track_bar.h"
#include "ui/dialogs/document/layer_name.h"
#include "ui/dialogs/document/layer_preview.h"
#include "ui/dialogs/document/mode_list.h"
#include "ui/dialogs/number_fields.h"
#include "ui/platform/message_boxes.h"

#include <QCheckBox>
#include <QLabel>

namespace pictarelle {
namespace {

constexpr SRange kPositions{-2000, 2000};
constexpr int kWholePercent = 100;
constexpr SNumberKeys kSignedKeys{.allowMinus = true};

QLabel& sizeLabel(const char* word, SSize size) {
    return *new QLabel(QString::asprintf("%s: %4d x %4d", word, size.width, size.height));
}

QLineEdit* addPositionField(QHBoxLayout& line, const QString& label, int value) {
    auto* text = new QLabel(label);
    QLineEdit* field = makeNumberField(kSignedKeys);
    field->setText(QString::number(value));
    text->setBuddy(field);
    line.addWidget(text);
    line.addWidget(field);
    return field;
}

void readPercent(QLineEdit& field, TMyTrackBar& bar) {
    const std::optional<SParsedInt> typed = parseUInt(field.text().toStdString());
    if (typed)
        bar.setKnobValue(std::min(typed->value, kWholePercent));
    else
        showWarning("请输入正确的数值！");
    if (!typed || typed->value > kWholePercent) field.setText(QString::number(bar.getKnobValue()));
}

uint8_t byteOfBar(const TMyTrackBar& bar, uint8_t start) {
    return bar.getKnobValue() == byteToPercent(start) ? start : percentToByte(bar.getKnobValue());
}

// Nothing after a warning.
std::optional<int> readCoordinate(QLineEdit& field, const QString& axis, int present) {
    if (field.text().isEmpty()) return present;
    if (const std::optional<SParsedInt> typed = parseInt(field.text().toStdString())) return typed->value;
    refuseField(field, QString("显示位置(%1)的数值不正确!  (%1=%2)").arg(axis, field.text()));
    return std::nullopt;
}

// On a large canvas a layer can be dragged beyond the limits, and may stay there.
bool checkCoordinate(QLineEdit& field, int value, int present) {
    return value == present || rangeContains(kPositions, value) ||
           refuseField(field, outOfRangeText("显示位置", kPositions));
}

} // namespace

TLayerInfoWindow::TLayerInfoWindow(QWidget* owner, const CLayerData& layer)
    : TDialog("图层设定选项", owner), m_startBlend(layer.blend), m_startPosition(-layer.offset),
      m_position(m_startPosition), m_preview(new CLayerPreview(layer)) {
    addGeometry(layer);
    m_name = &form().addText("图层名称(&N)", toQString(layer.name));
    m_mode = new CModeList(layer.blend.mode);
    form().addRow("演示模式(&M)", *m_mode);

    QLineEdit* opacityField = makeNumberField(kSignedKeys);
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

void TLayerInfoWindow::addGeometry(const CLayerData& layer) {
    auto& beside = *new CFormGrid;
    auto& top = *new QHBoxLayout;
    form().addWide(top);
    top.addWidget(m_preview);
    top.addLayout(&beside);

    beside.addWide(sizeLabel("显示尺寸", layer.canvasSize));
    beside.addWide(sizeLabel("固定尺寸", layer.imageSize()));
    beside.addWide(*new QLabel(QString::asprintf("显示位置: (%4d, %4d)", m_position.x, m_position.y)));
    auto& fields = *new QHBoxLayout;
    beside.addWide(fields);
    m_x = addPositionField(fields, "&X", m_position.x);
    m_y = addPositionField(fields, "&Y", m_position.y);
    fields.addStretch();
    m_trim = &beside.addCheck("去除非显示区域(&D)");
    m_trim->setEnabled(layer.isLargerThanCanvas());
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
    return typedLayerName(*m_name);
}

SLayerBlend TLayerInfoWindow::blend() const {
    return {.mode = m_mode->mode(),
            .opacity = byteOfBar(*m_opacity, m_startBlend.opacity),
            .dissolve = m_dissolve->isChecked(),
            .density = byteOfBar(*m_density, m_startBlend.density),
            .random = m_startBlend.random};
}

bool TLayerInfoWindow::trimToCanvas() const {
    return m_trim->isChecked();
}

void TLayerInfoWindow::drawPreview() {
    m_preview->drawPreview(blend());
}

bool TLayerInfoWindow::validate() {
    const std::optional<int> x = readCoordinate(*m_x, "X", m_startPosition.x);
    const std::optional<int> y = x ? readCoordinate(*m_y, "Y", m_startPosition.y) : std::nullopt;
    if (!y || !checkCoordinate(*m_x, *x, m_startPosition.x) || !checkCoordinate(*m_y, *y, m_startPosition.y))
        return false;
    m_position = {*x, *y};
    return true;
}

void TLayerInfoWindow::accept() {
    if (validate()) TDialog::accept();
}

} // namespace pictarelle
