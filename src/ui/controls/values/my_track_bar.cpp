/*
 * A bar with a colour ramp and a row of knobs, whose values run over a map range or, without one,
 * over pixels. posToMapValue and mapValueToPos link the mouse and the painting to those values.
 * Changes go through setKnobValue, which clamps and emits valueSet; edited follows when the mouse
 * made the change.
 */
#include "ui/controls/values/my_track_bar.h"

#include "ui/controls/look/drawing.h"
#include "ui/controls/look/theme.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace pictarelle {

TMyTrackBar::TMyTrackBar(QSize size, QWidget* parent) : TMyTrack(parent), m_wantedSize(size) {
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    // The size comes before the knobs, since setKnobCount takes the current width for new ones.
    resize(size);
    setKnobCount(1);
    fillImage(Qt::white);
}

void TMyTrackBar::setKnobCount(int count) {
    m_knobs.resize(count, {0, width(), 0});
    update();
}

void TMyTrackBar::setKnobRange(int index, int min, int max) {
    m_knobs[index].min = min;
    m_knobs[index].max = std::max(min, max);
    setKnobValue(m_knobs[index].value, index);
}

void TMyTrackBar::setMapRange(int min, int max) {
    m_map = {min, max};
    // This overwrites every knob's own range, so narrower ones must be set afterwards. min may not
    // exceed max, as setKnobValue clamps to the pair.
    for (int index = 0; index < std::ssize(m_knobs); ++index) setKnobRange(index, min, max);
}

void TMyTrackBar::setKnobValue(int value, int index) {
    SKnob& knob = m_knobs[index];
    // A knob's own range may reach past the map's, which would draw it off the bar.
    if (m_map) value = std::clamp(value, m_map->first, m_map->second);
    knob.value = std::clamp(value, knob.min, knob.max);
    update();
    emit valueSet();
}

void TMyTrackBar::centreKnob(int index) {
    // Neighbours at 10 and 21 give 15. At 10 and 11 the middle would land on one of them, so the
    // knob stays. The index needs a neighbour on both sides.
    const int middle = (getKnobValue(index - 1) + getKnobValue(index + 1)) / 2;
    if (middle != getKnobValue(index - 1) && middle != getKnobValue(index + 1)) setKnobValue(middle, index);
}

int TMyTrackBar::posToMapValue(int x) const {
    if (!m_map) return x;
    const auto [min, max] = *m_map;
    // With 256 pixels and a map of 0 to 100, x = 128 gives 50, for which mapValueToPos returns
    // 127, as both round down. The product is 64-bit so that a wide map does not overflow it.
    return min + static_cast<int>(int64_t{x} * (max - min) / std::max(width() - 1, 1));
}

int TMyTrackBar::mapValueToPos(int value) const {
    if (!m_map) return value;
    const auto [min, max] = *m_map;
    return static_cast<int>(int64_t{value - min} * (width() - 1) / std::max(max - min, 1));
}

void TMyTrackBar::fillRamp(const QColor& left, const QColor& right) {
    setRampStops({{0, left}, {1, right}});
}

void TMyTrackBar::setRampStops(const QGradientStops& stops) {
    m_ramp = stops;
    update();
}

void TMyTrackBar::drawTicks(int parts, int length) {
    m_tickParts = parts;
    m_tickLength = length;
    update();
}

int TMyTrackBar::nearestKnob(int x) const {
    const auto distance = [&](const SKnob& knob) { return std::abs(mapValueToPos(knob.value) - x); };
    // Of knobs equally far away, the first in the list wins.
    return static_cast<int>(std::ranges::min_element(m_knobs, {}, distance) - m_knobs.begin());
}

bool TMyTrackBar::staysInOrder(int index, int value) const {
    return (index == 0 || value > getKnobValue(index - 1)) &&
           (index + 1 == std::ssize(m_knobs) || value < getKnobValue(index + 1));
}

int TMyTrackBar::clampToKnob(int index, int value) const {
    return std::clamp(value, m_knobs[index].min, m_knobs[index].max);
}

void TMyTrackBar::editKnob(int index, int value) {
    if (value == getKnobValue(index)) return;
    setKnobValue(value, index);
    emit edited();
}

// A step is not held back by the neighbours, as a drag is while the track is locked.
bool TMyTrackBar::takeHold(const QMouseEvent& press) {
    const int x = press.pos().x();
    m_dragIndex = nearestKnob(x);
    if (press.button() == Qt::LeftButton) return true;

    const int value = getKnobValue(m_dragIndex), position = mapValueToPos(value);
    // Another button moves the nearest knob one step toward the pointer and starts no drag: with
    // an increment of 5, a press to the left of a knob at 50 gives 45.
    if (x != position)
        editKnob(m_dragIndex, clampToKnob(m_dragIndex, value + (x < position ? -m_rightInc : m_rightInc)));
    return false;
}

void TMyTrackBar::dragTo(QPoint point) {
    const int value = clampToKnob(m_dragIndex, posToMapValue(point.x()));
    // While the track is locked, a value that would meet or pass a neighbour is dropped, not
    // clamped, so a fast drag can leave the knob short of it.
    if (!m_trackLocked || staysInOrder(m_dragIndex, value)) editKnob(m_dragIndex, value);
}

void TMyTrackBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QLinearGradient ramp(0, 0, width(), 0);
    ramp.setStops(m_ramp);
    painter.fillRect(rect(), ramp);
    // A width of 101 in 4 parts puts ticks at 25, 50 and 75; the ends get none.
    for (int part = 1; part < m_tickParts; ++part)
        painter.fillRect(part * (width() - 1) / m_tickParts, 0, 1, m_tickLength, theme::kInk);
    frameRect(painter, rect(), theme::kInk);

    // A dark outline on a white one shows on any colour.
    constexpr qreal kHalfWidth = 5;
    painter.setRenderHint(QPainter::Antialiasing);
    for (const SKnob& knob : m_knobs) {
        const qreal x = mapValueToPos(knob.value) + 0.5, base = height() - 1.5;
        const QPolygonF triangle({{x, 2}, {x + kHalfWidth, base}, {x - kHalfWidth, base}});
        for (const QPen& pen : {QPen(Qt::white, 2.5), QPen(theme::kInk, 1)}) {
            painter.setPen(pen);
            painter.drawPolygon(triangle);
        }
    }
    if (!isEnabled()) painter.fillRect(rect(), withCoverage(theme::kFace, theme::kDisabledVeil));
}

} // namespace pictarelle
