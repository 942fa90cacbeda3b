/*
 * Draws the preview boxes of the filter dialogs and turns mouse positions in them into points of
 * the image shown. TPreviewBox centres an image in a framed box and emits its signals in image
 * coordinates. TFittedPreview filters a scaled copy of the whole layer, while TActualSizePreview
 * shows an area of the layer at full size and follows those signals to scroll it. Both hand their
 * result to setImage, which repaints the box.
 */
#include "ui/filters/base/preview_boxes.h"

#include "engine/filters/filter_core.h"
#include "engine/filters/kernels/context.h"
#include "engine/filters/preview/preview_copies.h"
#include "ui/controls/look/drawing.h"
#include "ui/controls/look/theme.h"
#include "ui/platform/qt_bridge.h"

#include <QMouseEvent>
#include <QPainter>

namespace pictarelle {
namespace {

constexpr QMargins kFrame{1, 1, 1, 1};

} // namespace

TPreviewBox::TPreviewBox(QSize size) {
    // The frame is added around the given size: a side of 100 makes a box of 102.
    setFixedSize(size.grownBy(kFrame));
}

void TPreviewBox::setImage(TMTC image) {
    m_image = std::move(image);
    update();
}

QSize TPreviewBox::imageSize() const {
    return toQt(m_image.size());
}

QPoint TPreviewBox::imageCorner() const {
    // An image 80 wide in a box 102 wide starts at 51 - 40 = 11. An image larger than the box
    // gives a negative corner.
    return {width() / 2 - m_image.width() / 2, height() / 2 - m_image.height() / 2};
}

QRect TPreviewBox::boxRect() const {
    // The inside of the frame in image coordinates: with the corner at 11, it runs from -10 to 89.
    return rect().marginsRemoved(kFrame).translated(-imageCorner());
}

void TPreviewBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), theme::kStrip);
    frameRect(painter, rect(), theme::kInk);
    painter.translate(imageCorner());
    drawRaster(painter, {}, m_image);
    // Set after the translation, because boxRect is in image coordinates. It keeps the overlay off
    // the frame.
    painter.setClipRect(boxRect());
    if (m_overlay) m_overlay(painter);
}

void TPreviewBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit pressed(event->pos() - imageCorner());
}

void TPreviewBox::mouseMoveEvent(QMouseEvent* event) {
    // A move event has no button of its own, so the held buttons are asked instead. Points may lie
    // outside the image, also below zero.
    if (event->buttons().testFlag(Qt::LeftButton)) emit dragged(event->pos() - imageCorner());
}

void TPreviewBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit released(event->pos() - imageCorner());
}

TFittedPreview::TFittedPreview(const CFlt4Core& core, int side, double fill)
    : TPreviewBox({side, side}), m_core(core),
      m_copy(requireMemory(makeScaledCopy(core, fittedPreviewSize(core.backup().size(), side, fill)))) {}

void TFittedPreview::showFiltered(const TFilterParams& params) {
    setImage(showOnCheckerboard(filterScaledCopy(m_core, m_copy, params), m_copy.size()));
}

SPointF TFittedPreview::fractionsAt(QPoint point) const {
    // The cast comes before the division, which would otherwise be one of whole numbers: 60 on a
    // copy 80 wide gives 0.75. pointAt goes the other way.
    return {static_cast<float>(point.x()) / m_copy.width(), static_cast<float>(point.y()) / m_copy.height()};
}

QPoint TFittedPreview::pointAt(SPointF fractions) const {
    return toQt(floatPointToInt({fractions.x * m_copy.width(), fractions.y * m_copy.height()}));
}

TActualSizePreview::TActualSizePreview(const CFlt4Core& core, int side, int lead, TAreaFilter filter)
    : TPreviewBox({side, side}), m_core(core), m_filter(std::move(filter)) {
    const SSize layer = core.backup().size();
    // A layer smaller than the box is shown whole, so the area never exceeds the layer.
    m_area = rectFromSize({std::min(side, layer.width), std::min(side, layer.height)});
    // Puts the middle of the layer lead pixels from the area's corner: a layer 1000 wide with a
    // lead of 100 starts at 400. For one 150 wide the corner would be -25, and scrollTo brings it
    // back to 0.
    scrollTo({layer.width / 2 - lead, layer.height / 2 - lead});
    setCursor(Qt::OpenHandCursor);

    // The layer pixel under the mouse. Dragging keeps it there: pressed at 50 with the corner at
    // 400, it is 450, and a drag to 30 moves the corner to 420.
    connect(this, &TPreviewBox::pressed, this, [this](QPoint point) { m_held = m_area.topLeft() + fromQt(point); });
    connect(this, &TPreviewBox::dragged, this, [this](QPoint point) {
        scrollTo(m_held - fromQt(point));
        // While the drag lasts the area is shown as copyArea gives it; m_filter's turn comes at
        // the release.
        showArea(m_core.copyArea(m_area));
    });
    connect(this, &TPreviewBox::released, this, [this](QPoint point) {
        scrollTo(m_held - fromQt(point));
        showFiltered();
    });
}

void TActualSizePreview::scrollTo(SPoint corner) {
    m_area = rectFromPointSize(corner, m_area.size());
    moveRectInside(m_area, rectFromSize(m_core.backup().size()));
}

void TActualSizePreview::showArea(const TMTC& pixels) {
    setImage(showOnCheckerboard(pixels, m_area.size(), {}, m_area.topLeft()));
}

void drawMarker(QPainter& painter, QPoint center, CArt marker) {
    constexpr int kCoverage = 180;
    // Halves are rounded down, so a marker 15 wide starts 7 to the left and has its middle pixel
    // on the point.
    marker.draw(painter, center - QPoint(marker.size().width() / 2, marker.size().height() / 2), kCoverage);
}

QPoint nearestPointIn(const QRect& rect, QPoint point) {
    SPoint nearest = fromQt(point);
    clampPointToRect(nearest, fromQt(rect));
    return toQt(nearest);
}

} // namespace pictarelle
