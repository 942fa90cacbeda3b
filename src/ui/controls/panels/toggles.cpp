/*
 * Paints on/off pictures and tick boxes onto the painter it is given, choosing the look from the
 * state passed in with each call. Nothing here remembers whether a switch is on.
 */
#include "ui/controls/panels/toggles.h"

#include "ui/controls/look/drawing.h"
#include "ui/controls/look/theme.h"

#include <QPainter>

namespace pictarelle {

TOnOffClickImage::TOnOffClickImage(CArt image, QPoint position, std::optional<CArt> offImage)
    : m_image(image), m_offImage(offImage), m_rect(position, image.size()) {}

void TOnOffClickImage::draw(QPainter& painter, bool on) const {
    constexpr int kVeil = 160;
    (on ? m_image : m_offImage.value_or(m_image)).draw(painter, m_rect.topLeft());
    // The veil stops one pixel short of each edge, so a border in the picture keeps its full
    // strength.
    if (!on && !m_offImage) painter.fillRect(m_rect.adjusted(1, 1, -1, -1), withCoverage(Qt::white, kVeil));
}

void TOnOffClickImage::drawDisabled(QPainter& painter) const {
    constexpr int kFaint = 96, kFainter = 50;
    m_offImage.value_or(m_image).draw(painter, m_rect.topLeft(), m_offImage ? kFaint : kFainter);
}

void drawCheckLabel(QPainter& painter, QPoint at, const QString& text, SCheckState state) {
    constexpr QSize kBoxSize{9, 9};
    constexpr QPoint kTextOffset{13, -1};
    const QRect box(at, kBoxSize);
    painter.save();
    painter.fillRect(box, Qt::white);
    frameRect(painter, box.adjusted(-1, -1, 1, 1), state.enabled ? theme::kInk : theme::kShadow);
    if (!state.enabled) painter.setPen(theme::kShadow);
    drawLabel(painter, at + kTextOffset, text);
    // A disabled box stays empty even when ticked is set.
    if (state.enabled && state.ticked) art::kCheckMark.draw(painter, at - QPoint(0, 1));
    painter.restore();
}

} // namespace pictarelle
