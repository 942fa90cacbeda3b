/*
 * Draws a bar with knobs and converts between pixel positions and values. Mouse input picks a
 * knob, moves it and emits signals; bindEdit turns drags into writes to a field and then places
 * the knob from that field, so that the field has the last word. A knob's range bounds its
 * position, and both conversions read that range, so it must be current before a value is mapped.
 * A resize therefore renews the ranges before travelChanged asks the bound fields to place their
 * knobs.
 */
#include "ui/controls/values/track_bar.h"

#include "ui/controls/look/drawing.h"
#include "ui/controls/look/theme.h"
#include "ui/controls/values/num_edit.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace pictarelle {
namespace {

constexpr int kKnobReach = 4; // how far a knob stands out on either side of its position
constexpr int kBlack = 0, kMiddle = 1, kWhite = 2;

// The room around the bar.
QMargins marginsOf(eTrackBarType type) {
    switch (type) {
    case eTrackBarType::Inner: return {kKnobReach, 1, kKnobReach, 1};
    case eTrackBarType::Small: return {kKnobReach, 1, kKnobReach, 8};
    case eTrackBarType::VerticalRight: return {1, kKnobReach, 8, kKnobReach};
    default: return {kKnobReach, 1, kKnobReach, 10};
    }
}

// The constructor makes one knob per colour, so the length of this list is also the knob count.
std::vector<QColor> knobColorsOf(eTrackBarType type) {
    if (type == eTrackBarType::LevelsInput) return {theme::kInk, theme::kShadow, Qt::white};
    if (type == eTrackBarType::LevelsOutput) return {theme::kInk, Qt::white};
    return {theme::kPressed};
}

// Carries a value from one range to another. An empty range answers the other's lower end.
double mapLinear(double value, double fromLow, double fromHigh, double toLow, double toHigh) {
    if (fromHigh <= fromLow) return toLow;
    return toLow + (value - fromLow) * (toHigh - toLow) / (fromHigh - fromLow);
}

QColor rampColor(int red, int green, int blue) {
    return {std::clamp(red, 0, 255), std::clamp(green, 0, 255), std::clamp(blue, 0, 255)};
}

} // namespace

CTrackBar::CTrackBar(eTrackBarType type, QSize barSize, QWidget* parent) : QWidget(parent), m_type(type) {
    constexpr int kKnobSide = 2 * kKnobReach + 1;
    // An Inner knob is drawn over the bar, which is therefore made at least 9 pixels high. The
    // default bar of 150 by 9 gives a widget of 158 by 11.
    m_wantedSize = barSize.expandedTo({1, type == eTrackBarType::Inner ? kKnobSide : 1}).grownBy(marginsOf(type));
    QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    setSizePolicy(isVertical() ? policy.transposed() : policy);
    setContextMenuPolicy(Qt::PreventContextMenu);
    resize(m_wantedSize);
    for (const QColor& color : knobColorsOf(type)) m_knobs.push_back({.color = color});
    // The travel is read from the widget's size, so this follows resize; the resize event itself
    // comes only once the widget is shown.
    resetTravel();
}

QRect CTrackBar::barRect() const {
    return rect().marginsRemoved(marginsOf(m_type));
}

int CTrackBar::maxPosition() const {
    // Counts from 0, so a bar of 150 pixels ends at 149; a bar squeezed to nothing still answers
    // 0.
    return std::max(isVertical() ? barRect().height() : barRect().width(), 1) - 1;
}

int CTrackBar::positionAt(QPoint point) const {
    return isVertical() ? barRect().bottom() - point.y() : point.x() - barRect().left();
}

int CTrackBar::knobAt(QPoint point) const {
    const auto distance = [&](int index) { return std::abs(positionAt(point) - knobPos(index)); };
    int nearest = 0;
    // Of knobs at the same distance, the one with the highest index wins.
    for (int index = 1; index < count(); ++index)
        if (distance(index) <= distance(nearest)) nearest = index;
    return nearest;
}

void CTrackBar::setKnobPos(int position, int index) {
    SKnob& knob = m_knobs[index];
    // The middle knob's range can be inverted when the outer knobs are close, which std::clamp
    // does not allow; this order then answers the lower end.
    knob.position = std::max(knob.min, std::min(position, knob.max));
    update();
}

void CTrackBar::setKnobPosLimited(int position, int index) {
    const bool isLevels = m_type == eTrackBarType::LevelsInput;
    if (isLevels && m_limit) {
        if (index == kBlack) position = std::min(position, knobPos(kWhite) - 1);
        if (index == kWhite) position = std::max(position, knobPos(kBlack) + 1);
        // This update bounds a middle knob by the outer ones as they stand; the later one follows
        // an outer knob that has just moved. Neither changes the middle knob's position.
        updateMiddleRange();
    }
    setKnobPos(position, index);
    if (isLevels) updateMiddleRange();
}

void CTrackBar::resetTravel() {
    for (SKnob& knob : m_knobs) knob.max = maxPosition();
}

// The gap grows by a pixel for each 200 between the outer knobs: with black at 0 and white at 255
// it is 255 / 200 + 1 = 2, so the middle knob travels from 2 to 253.
void CTrackBar::updateMiddleRange() {
    constexpr int kTravelPerGapPixel = 200;
    const int gap = (knobPos(kWhite) - knobPos(kBlack)) / kTravelPerGapPixel + 1;
    m_knobs[kMiddle].min = knobPos(kBlack) + gap;
    m_knobs[kMiddle].max = knobPos(kWhite) - gap;
}

// Uses the knob's current range, not the whole bar. On a travel of 0 to 100, a scale of 0 to 10
// with its centre at 1 puts 1 at 50 and 5.5 at 50 + 4.5 * 50 / 9 = 75; without a centre, 5.5 goes
// to 55.
int CTrackBar::valueToPos(float value, const SValueScale& scale, int index) const {
    const SKnob& knob = m_knobs[index];
    const int middle = (knob.min + knob.max) / 2;
    if (knob.max <= knob.min) return knob.min;

    double position = mapLinear(value, scale.min, scale.max, knob.min, knob.max);
    if (scale.center)
        position = value >= *scale.center ? mapLinear(value, *scale.center, scale.max, middle, knob.max)
                                          : mapLinear(value, scale.min, *scale.center, knob.min, middle);
    // NOLINTNEXTLINE(bugprone-incorrect-roundings): a knob within its scale is never at a negative position.
    return static_cast<int>(position + 0.5);
}

float CTrackBar::posToValue(const SValueScale& scale, int index) const {
    const SKnob& knob = m_knobs[index];
    const int middle = (knob.min + knob.max) / 2;
    if (knob.max <= knob.min) return scale.min;

    double value = mapLinear(knob.position, knob.min, knob.max, scale.min, scale.max);
    if (scale.center)
        value = knob.position >= middle ? mapLinear(knob.position, middle, knob.max, *scale.center, scale.max)
                                        : mapLinear(knob.position, knob.min, middle, scale.min, *scale.center);
    // A position can lie outside a range that has since shrunk, and rounding to float can
    // overshoot an end.
    return std::clamp(static_cast<float>(value), scale.min, scale.max);
}

int CTrackBar::setPosFromValue(float value, const SValueScale& scale, int index) {
    setKnobPosLimited(valueToPos(value, scale, index), index);
    return knobPos(index);
}

void CTrackBar::setPosFromEdit(const CNumEdit& edit, int index, std::optional<float> center) {
    setPosFromValue(edit.value(), {edit.range().min, edit.range().max, center}, index);
}

float CTrackBar::setEditFromPos(CNumEdit& edit, int index, std::optional<float> center) const {
    edit.setValue(posToValue({edit.range().min, edit.range().max, center}, index));
    return edit.value();
}

void CTrackBar::linkEdit(CNumEdit* edit, int index) {
    m_knobs[index].edit = edit;
}

CNumEdit* CTrackBar::linkedEdit(int index) const {
    // The cast holds because linkEdit alone fills this pointer, with a CNumEdit; it reads null
    // once the field is destroyed.
    return static_cast<CNumEdit*>(m_knobs[index].edit.data());
}

void CTrackBar::bindEdit(CNumEdit& edit, int index, std::optional<float> center) {
    setKnobFocus(&edit, index);
    linkEdit(&edit, index);
    const auto follow = [=, this, &edit] { setPosFromEdit(edit, index, center); };
    connect(&edit, &CNumEdit::textChanged, this, follow);
    connect(this, &CTrackBar::travelChanged, &edit, follow);
    connect(this, &CTrackBar::knobDragged, &edit, [=, this, &edit](int dragged) {
        if (dragged != index) return;
        setEditFromPos(edit, index, center);
        // A drag may leave the rounded text as it was, and then textChanged stays silent. Placing
        // the knob here as well snaps it to the shown value: on a travel of 0 to 149 with a
        // whole-number scale of 0 to 3, position 60 writes 1 and the knob returns to 50.
        follow();
    });
    follow();
}

void CTrackBar::setPartition(int parts) {
    m_partition = parts;
    update();
}

void CTrackBar::fillRamp(const QColor& low, const QColor& high) {
    m_rampLow = low;
    m_rampHigh = high;
    update();
}

void CTrackBar::fillGreyRamp(int start, int span) {
    fillRamp(rampColor(start, start, start), rampColor(start + span, start + span, start + span));
}

void CTrackBar::fillRedRamp(int start, int green, int blue, int span) {
    fillRamp(rampColor(start, green, blue), rampColor(start + span, green, blue));
}

void CTrackBar::fillGreenRamp(int red, int start, int blue, int span) {
    fillRamp(rampColor(red, start, blue), rampColor(red, start + span, blue));
}

void CTrackBar::fillBlueRamp(int red, int green, int start, int span) {
    fillRamp(rampColor(red, green, start), rampColor(red, green, start + span));
}

void CTrackBar::drawBar(QPainter& painter) const {
    const QRect bar = barRect();
    const QRectF area(bar);
    QLinearGradient ramp(area.bottomLeft(), isVertical() ? area.topLeft() : area.bottomRight());
    ramp.setStops({{0, m_rampLow}, {1, m_rampHigh}});
    painter.fillRect(bar, m_rampLow.isValid() ? QBrush(ramp) : QBrush(Qt::white));

    for (int part = 1; part < m_partition; ++part) {
        // Multiplying first keeps rounding errors from adding up: 4 parts over 149 fall at 37, 74
        // and 111.
        const int offset = part * maxPosition() / m_partition;
        painter.fillRect(isVertical() ? QRect(bar.left(), bar.top() + offset, bar.width(), 1)
                                      : QRect(bar.left() + offset, bar.top(), 1, bar.height()),
                         theme::kShadow);
    }
    frameRect(painter, bar, theme::kInk);
}

void CTrackBar::drawKnob(QPainter& painter, const SKnob& knob) const {
    const QRect bar = barRect();
    const qreal depth = m_type == eTrackBarType::Small || isVertical() ? 6 : 8;
    painter.save();
    if (isVertical()) {
        painter.translate(bar.right() + 2.5, bar.bottom() - knob.position + 0.5);
        // The knob is drawn with its tip at the origin and pointing up; the turn makes it point
        // left, at the bar.
        painter.rotate(-90);
    } else {
        painter.translate(bar.left() + knob.position + 0.5, m_type == eTrackBarType::Inner ? 2.5 : bar.bottom() + 2.5);
    }
    const qreal reach = kKnobReach;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(theme::kInk);
    painter.setBrush(knob.color);
    painter.drawPolygon(QPolygonF({{0, 0}, {reach, reach}, {reach, depth}, {-reach, depth}, {-reach, reach}}));
    painter.restore();
}

void CTrackBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawBar(painter);
    for (const SKnob& knob : m_knobs) drawKnob(painter, knob);
    if (!isEnabled()) painter.fillRect(rect(), withCoverage(theme::kFace, theme::kDisabledVeil));
}

void CTrackBar::resizeEvent(QResizeEvent*) {
    resetTravel();
    emit travelChanged();
}

// Steps the field, not the knob; a bound field brings the knob along through textChanged. A click
// exactly at the knob's position steps nothing.
void CTrackBar::stepLinkedEdit(QPoint point, bool tenfold) {
    CNumEdit* edit = linkedEdit(m_curIndex);
    const int side = positionAt(point) - knobPos(m_curIndex);
    if (edit && side < 0) edit->stepDown(tenfold);
    if (edit && side > 0) edit->stepUp(tenfold);
}

void CTrackBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) return;
    m_curIndex = knobAt(event->pos());
    if (event->button() == Qt::LeftButton)
        mouseMoveEvent(event);
    else
        stepLinkedEdit(event->pos(), event->modifiers().testFlag(Qt::ShiftModifier));
    if (QWidget* focus = m_knobs[m_curIndex].focus) focus->setFocus(Qt::TabFocusReason);
    if (event->button() == Qt::LeftButton) emit knobPressed(m_curIndex);
}

void CTrackBar::mouseMoveEvent(QMouseEvent* event) {
    if (!event->buttons().testFlag(Qt::LeftButton) || m_curIndex < 0) return;
    // Only the knob's own range applies here; the levels limit comes in when a bound field answers
    // knobDragged and setKnobPosLimited runs.
    setKnobPos(positionAt(event->pos()), m_curIndex);
    emit knobDragged(m_curIndex);
}

void CTrackBar::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && m_curIndex >= 0) emit knobReleased(m_curIndex);
}

} // namespace pictarelle
