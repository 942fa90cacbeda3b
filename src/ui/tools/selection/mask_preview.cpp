/*
 * Holds a small copy of the canvas and a mask of the same size, and paints the mask as greys or as
 * the source's colours over white or black. The owner draws into source() and then calls
 * rebuildMask, since nothing here notices a changed source. A click inside the image is turned
 * into a source pixel and passed on.
 */
#include "ui/tools/selection/mask_preview.h"

#include "engine/core/blend/plots.h"
#include "engine/document/masks/color_mask.h"
#include "ui/controls/look/drawing.h"
#include "ui/controls/look/theme.h"
#include "ui/platform/qt_bridge.h"

#include <QMouseEvent>
#include <QPainter>

namespace pictarelle {
namespace {

constexpr QSize kBox{192, 192};

} // namespace

// A 1920 x 1080 canvas gives 192 x 108. For 4000 x 10 the height comes to 0, and expandedTo raises
// it to 1.
CMaskPreview::CMaskPreview(SSize canvasSize, std::function<void(uint32_t)> pick)
    : m_pick(std::move(pick)), m_source(fromQt(toQt(canvasSize).scaled(kBox, Qt::KeepAspectRatio).expandedTo({1, 1}))),
      m_mask(m_source.size()) {
    setFixedSize(kBox + QSize(2, 2));
}

// The widget is 194 pixels each way, so an image of 192 x 108 starts at (1, 43).
QRect CMaskPreview::imageRect() const {
    return {QPoint((width() - m_mask.width()) / 2, (height() - m_mask.height()) / 2), toQt(m_mask.size())};
}

// The way to go when entries were dropped or changed, since apply alone keeps what the mask holds.
void CMaskPreview::rebuildMask(std::span<const SColorRangeEntry> entries) {
    m_mask.resize(m_source.size());
    apply(entries);
}

void CMaskPreview::apply(std::span<const SColorRangeEntry> entries) {
    CColorMask(m_mask).apply(m_source, entries);
    update();
}

void CMaskPreview::setDisplay(eMaskDisplay display) {
    m_display = display;
    update();
}

TTC CMaskPreview::renderMaskView() const {
    TTC view(m_mask.size());
    if (m_display == eMaskDisplay::Greys) {
        view.copyFromChannel(m_mask, {}, m_mask.getBounds());
        return view;
    }
    view.fillAll(m_display == eMaskDisplay::OnWhite ? kRgbMask : 0);
    for (int y = 0; y < std::min(view.height(), m_mask.height()); ++y)
        for (int x = 0; x < view.width(); ++x)
            plotColorKeepAlpha(view.row(y)[x], m_source.pixelAt(x, y), m_mask.getPixel(x, y));
    return view;
}

void CMaskPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    frameRect(painter, imageRect().adjusted(-1, -1, 1, 1), theme::kInk);
    drawRaster(painter, imageRect().topLeft(), renderMaskView());
}

void CMaskPreview::mousePressEvent(QMouseEvent* event) {
    const QPoint point = event->pos() - imageRect().topLeft();
    if (event->button() == Qt::LeftButton && imageRect().contains(event->pos()))
        m_pick(m_source.pixelAt(point.x(), point.y()));
}

} // namespace pictarelle
