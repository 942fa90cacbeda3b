/*
 * Keeps a clamped integer value and maps it to and from a position on a picture of a bar. A click
 * is first resolved to a part by hitPart, then steps the value or takes it from the column, and
 * setValue clamps the result. Drawing goes the other way, from value to fill length. Nothing here
 * repaints: the owner does so when told that the value changed.
 */
#include "ui/controls/panels/image_bar.h"

#include <QPainter>

#include <algorithm>

namespace pictarelle {
namespace {

// Across, the width of the button at each end; down, the rows above and below the track.
constexpr QPoint kTrackInset{10, 2};

CArt imageOf(eBarKind kind) {
    return kind == eBarKind::Long ? art::kLongBar : art::kShortBar;
}

} // namespace

CImageBar::CImageBar(eBarKind kind, QPoint position) : m_image(imageOf(kind)), m_rect(position, barSize(kind)) {}

QSize CImageBar::barSize(eBarKind kind) {
    return imageOf(kind).size();
}

int CImageBar::trackLength() const {
    return m_rect.width() - 2 * kTrackInset.x();
}

void CImageBar::setRange(int min, int max, int step) {
    m_min = min;
    // Keeps the bounds in order, as std::clamp requires. The held value is not clamped again until
    // the next setValue.
    m_max = std::max(min, max);
    m_step = step;
}

bool CImageBar::setValue(int value) {
    const int before = std::exchange(m_value, std::clamp(value, m_min, m_max));
    return m_value != before;
}

bool CImageBar::contains(QPoint point) const {
    // Accepts one more column and row than the picture covers; hitPart then decides which part, if
    // any, they belong to.
    return m_rect.adjusted(0, 0, 1, 1).contains(point);
}

eBarPart CImageBar::hitPart(QPoint point) const {
    if (!hasRange() || !contains(point)) return eBarPart::None;
    const QPoint inside = point - m_rect.topLeft();
    if (inside.x() < kTrackInset.x()) return inside.y() < m_rect.height() ? eBarPart::Decrease : eBarPart::None;
    if (inside.x() >= m_rect.width() - kTrackInset.x()) return eBarPart::Increase;
    const bool onTrack = inside.y() >= kTrackInset.y() && inside.y() <= m_rect.height() - kTrackInset.y();
    return onTrack ? eBarPart::Track : eBarPart::None;
}

int CImageBar::trackOffset(int x) const {
    return std::clamp(x - m_rect.left() - kTrackInset.x(), 0, trackLength());
}

int CImageBar::valueAtX(int x) const {
    // Multiplied before dividing, to keep precision: on a track of 100 with the range 10..50,
    // offset 33 gives 10 + 1320 / 100 = 23. The track's far end gives exactly the maximum.
    return m_min + trackOffset(x) * (m_max - m_min) / trackLength();
}

CImageBar::SClick CImageBar::click(QPoint point) {
    const eBarPart part = hitPart(point);
    if (part == eBarPart::None) return {part, false};
    if (part == eBarPart::Track) return {part, setValue(valueAtX(point.x()))};
    // At a limit the part is still reported, with changed false.
    return {part, setValue(m_value + (part == eBarPart::Increase ? m_step : -m_step))};
}

void CImageBar::draw(QPainter& painter) const {
    // The range check also prevents a division by zero. A value below the minimum, such as the
    // initial -1, is drawn as an empty track.
    drawWith(painter, hasRange() ? (m_value - m_min) * trackLength() / (m_max - m_min) : 0);
}

void CImageBar::drawWith(QPainter& painter, int fillLength, const QColor& fill) const {
    const QPoint start = m_rect.topLeft() + kTrackInset;
    const int length = std::clamp(fillLength, 0, trackLength());
    painter.fillRect(QRect(start, QSize(length, m_rect.height() - 2 * kTrackInset.y())), fill);
    // The marker is centred on the end of the fill, and the bar's picture goes over both.
    art::kBarMarker.draw(painter, start + QPoint(length - art::kBarMarker.size().width() / 2, 0));
    m_image.draw(painter, m_rect.topLeft());
}

void CImageBar::drawDisabled(QPainter& painter) const {
    constexpr int kFaint = 96;
    m_image.draw(painter, m_rect.topLeft(), kFaint);
}

} // namespace pictarelle
