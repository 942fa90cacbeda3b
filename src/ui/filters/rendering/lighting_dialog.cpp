// The lighting dialog: one light, placed on the preview and aimed with a side view and a top view.
#include "ui/controls/dialog/color_box.h"
#include "ui/controls/look/drawing.h"
#include "ui/controls/look/theme.h"
#include "ui/controls/values/direction_dials.h"
#include "ui/controls/values/my_track_bar.h"
#include "ui/filters/base/form_filter.h"
#include "ui/filters/base/preview_boxes.h"
#include "ui/filters/base/rows.h"
#include "ui/filters/filter_dialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace pictarelle {
namespace {

constexpr float kPi = std::numbers::pi_v<float>, kRightAngle = kPi / 2;
constexpr int kMostHeight = 300;

QString percentText(int value) {
    return QString::number(value) + u'%';
}

// Azimuth 0 points right, and a quarter turn to either side, 90° included, still counts as right.
bool pointsRight(float azimuth) {
    return std::abs(azimuth) <= kRightAngle;
}

// The light is kept in two places: m_light holds its type, position, height and angles, while the
// controls hold colour, intensity and range. light() joins them for the filter and the dials. The
// references are initialised in the order they are declared, and many initialisers add a row to
// the dialog, so moving a field also moves its row.
class TFormLighting : public TFormFilter {
public:
    explicit TFormLighting(const SFilterRun& run);

    TFilterParams currentParams() const override {
        return SFltLighting{{light()}, m_ambient.getKnobValue(), withAlpha(m_boxColorAmb.color(), 255)};
    }

private:
    SFltLight light() const;
    void setLight(const SFltLight& light);
    CFormGrid& addPreviewAndAmbient();
    void addDials();
    void takeSideView();
    void takeTopView();
    void showDials();
    void showReadout(QLabel& value, const QString& text, bool enabled, bool held);
    void drawPosition(QPainter& painter) const;
    void renderPreview() override { m_preview.showFiltered(currentParams()); }

    TFittedPreview& m_preview = *new TFittedPreview(core(), 256, 0.8);
    CFormGrid& m_lightRows = addColumn().addGroup("光源");
    // The index is cast to eLightType, so the entries must keep the order of that enum.
    QComboBox& m_comboBoxType = m_lightRows.addCombo("种类(&K)", {"光源", "暖光", "聚光"});
    TColorBox& m_boxColor = m_lightRows.addColor("色(&C)", SFltLight().color);
    TMyTrackBar& m_intensity = addBar(m_lightRows, "强度", {0, 500}, SFltLight().intensity, percentText);
    TMyTrackBar& m_range = addBar(m_lightRows, "范围", {0, 500}, SFltLight().range);

    TMyTrackDirection3& m_side = *new TMyTrackDirection3({140, 210}, kMostHeight);
    TMyTrackDirection2& m_top = *new TMyTrackDirection2({56, 56});
    CFormGrid& m_readouts = *new CFormGrid;
    // The four texts are placeholders; showDials replaces them before the constructor ends.
    QLabel& m_heightText = m_readouts.addReadout("高度", "300");
    QLabel& m_tiltText = m_readouts.addReadout("角度", "180°");
    QLabel& m_spreadText = m_readouts.addReadout("扩散", "100%");
    QLabel& m_azimuthText = m_readouts.addReadout("方向", "359°");

    // Runs as an initialiser, so m_preview must be declared above it and the ambient controls,
    // which go into the returned group, below it.
    CFormGrid& m_ambientRows = addPreviewAndAmbient();
    TColorBox& m_boxColorAmb = m_ambientRows.addColor("色(&A)", SFltLighting().ambientColor);
    TMyTrackBar& m_ambient = addBar(m_ambientRows, "明暗", {-100, 100}, 0);

    // Its colour, intensity and range are those of the controls instead.
    SFltLight m_light;
};

TFormLighting::TFormLighting(const SFilterRun& run) : TFormFilter(run, "照明", {.box = ePreviewBox::None}) {
    addDials();
    m_boxColor.setOpensOnClick(true);
    m_boxColorAmb.setOpensOnClick(true);
    setColorKey(m_boxColor, Qt::CTRL | Qt::Key_C);
    setColorKey(m_boxColorAmb, Qt::CTRL | Qt::Key_A);

    m_preview.setCursor(Qt::CrossCursor);
    m_preview.setOverlay([this](QPainter& painter) { drawPosition(painter); });
    // The press, each drag and the release all place the light alike, so a plain click is enough.
    // The position is held as fractions of the picture and not as pixels of the preview.
    for (const auto signal : {&TPreviewBox::pressed, &TPreviewBox::dragged, &TPreviewBox::released})
        connect(&m_preview, signal, this, [this](QPoint point) {
            m_light.position = m_preview.fractionsAt(point);
            schedulePreview();
        });

    // Both the reset button and a change of type replace the whole light, position included, by
    // the default of the type now in the list. The type itself therefore survives a reset.
    const auto resetLight = [this] { setLight(defaultLight(static_cast<eLightType>(m_comboBoxType.currentIndex()))); };
    connect(&addResetButton("重设(R)", {m_boxColorAmb, m_ambient}), &QPushButton::clicked, this, resetLight);
    // The position is not in this list, so it is not remembered with the rest.
    remember({m_light.type, m_light.height, m_light.azimuth, m_light.tilt, m_light.spread, m_boxColor, m_intensity,
              m_range, m_boxColorAmb, m_ambient});
    rememberCustomColors({&m_boxColor, &m_boxColorAmb});
    // The type is kept in m_light, so the list has to be brought into line with it. This comes
    // before the connection below: a change of index would otherwise run resetLight and put
    // defaults over the remembered light.
    m_comboBoxType.setCurrentIndex(static_cast<int>(m_light.type));
    connect(&m_comboBoxType, &QComboBox::currentIndexChanged, this, resetLight);
    // The side view also draws colour, range and intensity, so a change in those rows has to reach
    // it.
    connect(&m_lightRows, &CFormGrid::changed, this, &TFormLighting::showDials);
    showDials();
}

CFormGrid& TFormLighting::addPreviewAndAmbient() {
    form().addWide(m_preview, Qt::AlignHCenter);
    return form().addGroup("环境光");
}

void TFormLighting::addDials() {
    auto& row = *new QHBoxLayout;
    m_lightRows.addWide(row);
    row.addWidget(&m_side);
    row.addLayout(&m_readouts);
    m_readouts.addWide(m_top, Qt::AlignLeft);
    for (const auto signal : {&TMyTrack::pressed, &TMyTrack::dragged}) {
        connect(&m_side, signal, this, &TFormLighting::takeSideView);
        connect(&m_top, signal, this, &TFormLighting::takeTopView);
    }
    // A release has no new value to take. The dials are shown again because the bold readout
    // follows the handle that is held.
    connect(&m_side, &TMyTrack::released, this, &TFormLighting::showDials);
    connect(&m_top, &TMyTrack::released, this, &TFormLighting::showDials);
}

SFltLight TFormLighting::light() const {
    SFltLight shown = m_light;
    shown.color = withAlpha(m_boxColor.color(), 255);
    shown.intensity = m_intensity.getKnobValue();
    shown.range = m_range.getKnobValue();
    return shown;
}

void TFormLighting::setLight(const SFltLight& light) {
    m_light = light;
    // light() takes these three from the controls, so storing them in m_light alone would have no
    // effect. m_light is assigned first, so that a showDials set off by a control already finds
    // the new light.
    m_boxColor.setColor(light.color);
    m_intensity.setKnobValue(light.intensity);
    m_range.setKnobValue(light.range);
    showDials();
}

// The two views must agree on whether the light leans left or right; a tilt above 0 leans left.
void TFormLighting::takeSideView() {
    m_light.height = m_side.distance();
    m_light.spread = m_side.spreadPercent();
    // The dial's angle is the tilt plus a right angle, as showDials sets it, so a dial at 90°
    // means tilt 0. It is read only while its own handle is held; dragging the height or the
    // spread leaves the tilt exactly as it was.
    if (m_side.heldHandle() == TMyTrackDirection3::eHandle::Direction) m_light.tilt = m_side.direction() - kRightAngle;
    // The dragged side view wins and the azimuth gives way by half a turn. With a tilt of 20°,
    // which leans left, and an azimuth of 30°, which points right, the azimuth becomes -150°.
    // Subtracting from 0 upwards and adding below 0 keeps a value between -180° and 180° in that
    // range. A point light has no aim to correct, though its height can still be dragged.
    if (m_light.type != eLightType::Point && (m_light.tilt >= 0) == pointsRight(m_light.azimuth))
        m_light.azimuth += m_light.azimuth >= 0 ? -kPi : kPi;
    showDials();
}

void TFormLighting::takeTopView() {
    m_light.azimuth = m_top.direction();
    // Here the top view wins and the tilt changes sign: an azimuth of 30° turns a tilt of 20° into
    // -20°. A tilt of 0 stays 0 whichever way the dial points. No check for a point light is
    // needed, as showDials disables this dial for it.
    if ((m_light.tilt > 0) == pointsRight(m_light.azimuth)) m_light.tilt = -m_light.tilt;
    showDials();
}

void TFormLighting::showDials() {
    using enum TMyTrackDirection3::eHandle;
    const SFltLight shown = light();
    const bool aimed = shown.type != eLightType::Point;
    m_side.setLightPosition(shown.height, shown.spread, shown.tilt + kRightAngle);
    m_side.setLightReach(shown.range, shown.intensity, QColor::fromRgb(shown.color), static_cast<int>(shown.type));
    // A point light shines without direction, so only its height can be moved.
    m_side.setHandleLocks({.direction = !aimed, .spread = !aimed});
    m_top.setDirection(shown.azimuth);
    m_top.setEnabled(aimed);

    const auto held = m_side.heldHandle();
    showReadout(m_heightText, QString::number(shown.height), true, held == Distance);
    // Shown from 0° to 180° with upright at 90°: a tilt of 20° reads 70°, and one of -20° reads
    // 110°.
    showReadout(m_tiltText, QString::asprintf("%3d°", 90 - wholeDegrees(shown.tilt)), aimed, held == Direction);
    showReadout(m_spreadText, percentText(shown.spread), aimed, held == Spread);
    showReadout(m_azimuthText, directionText(shown.azimuth), aimed, m_top.inDragging());
}

void TFormLighting::showReadout(QLabel& value, const QString& text, bool enabled, bool held) {
    // Starts from the dialog's own font each time, so a row that is no longer held loses its bold.
    QFont weighted = font();
    weighted.setBold(held);
    value.setText(text);
    for (QWidget* widget : m_readouts.rowOf(value)) {
        widget->setEnabled(enabled);
        widget->setFont(weighted);
    }
}

void TFormLighting::drawPosition(QPainter& painter) const {
    constexpr QPoint kTextCorner{0, -theme::kFontPixels - 4};
    const QRect box = m_preview.boxRect();
    const QPoint point = m_preview.pointAt(m_light.position);
    // The figures count pixels from the middle of the box: in a box of 200 by 100, a light 50
    // pixels from the left edge and halfway down reads x -50, y 0.
    const QPoint fromMiddle = point - box.topLeft() - QPoint(box.width() / 2, box.height() / 2);
    const bool inside = box.contains(point);
    // A light dragged outside keeps its true position in the figures, which turn red, while its
    // marker stops at the nearest point of the box.
    drawMarker(painter, nearestPointIn(box, point), inside ? kSpot : kSpotOutside);
    painter.setPen(inside ? theme::kInk : QColor(Qt::red));
    drawLabel(painter, kTextCorner, QString::asprintf("x:%4d  y:%4d", fromMiddle.x(), fromMiddle.y()));
}

} // namespace

TAcceptedParams runLighting(const SFilterRun& run) {
    return TFormLighting(run).execute();
}

} // namespace pictarelle
