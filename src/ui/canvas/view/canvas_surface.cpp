/*
 * Paints the window out of m_shown, a kept copy of the view's image with the ants already in it.
 * paintEvent() first has the paper paint its image, then updateShown() copies the changed
 * rectangles, and the overlays go on top without entering the copy. stepAnts() recolours the ants
 * within the copy and repaints just the region they cover.
 */
#include "ui/canvas/view/canvas_surface.h"

#include "engine/document/paper.h"
#include "ui/platform/qt_bridge.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

namespace pictarelle {

CCanvasSurface::CCanvasSurface(TPaper& paper, QWidget* parent) : QWidget(parent), m_paper(paper) {
    // Qt no longer clears the background, so paintEvent() has to fill whatever the image does not
    // reach.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setContextMenuPolicy(Qt::PreventContextMenu);
    setMouseTracking(true);
    setTabletTracking(true);
}

void CCanvasSurface::setPreviewOverlay(TOverlay paint) {
    m_previewOverlay = std::move(paint);
    update();
}

void CCanvasSurface::stepAnts() {
    // A hidden widget does not advance the pattern, as the test of visibility comes first.
    if (!isVisible() || !m_paper.stepAnts()) return;
    // Anything that moves them has asked for a repaint, which works them out again.
    if (m_ants.isCurrent(m_paper, size())) update(m_ants.recolour(m_paper, m_shown));
}

void CCanvasSurface::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const TMTC& image = m_paper.paintWindow();
    for (const QRect& area : event->region().subtracted(toQt(image.getBounds())))
        painter.fillRect(area, toQColor(kOutsideColor));
    if (!image.isValid()) return;
    updateShown(image);
    for (const QRect& area : event->region() & m_shown.rect()) painter.drawImage(area.topLeft(), m_shown, area);
    // The ants lie over the overlays too.
    if (paintOverlays(painter)) paintAnts(painter, event->region());
}

// m_shown holds the ants as well, so this second drawing is needed only where an overlay may have
// covered them.
void CCanvasSurface::paintAnts(QPainter& painter, const QRegion& region) {
    for (const QRect& area : region) m_ants.paint(painter, area);
}

void CCanvasSurface::updateShown(const TMTC& image) {
    const SDirtyRects changed = m_paper.view().takeChanged();
    bool whole = false;
    // A new QImage starts with undefined pixels, so all of it has to be copied.
    if (m_shown.size() != toQt(image.size())) {
        m_shown = QImage(toQt(image.size()), QImage::Format_RGB32);
        whole = true;
    }
    // The ants of the former outline are still in m_shown, and only a copy of the whole picture
    // removes them.
    if (!m_ants.isCurrent(m_paper, size())) {
        m_ants.retrace(m_paper, size(), canvasOutline());
        whole = true;
    }
    std::vector<QRect> areas{m_shown.rect()};
    if (!whole) {
        areas.clear();
        for (const SEdges& area : changed.list()) areas.push_back(toQt(area) & m_shown.rect());
    }
    // The view's image is opaque, so it is shown as it stands.
    for (const QRect& area : areas) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            std::ranges::copy(image.row(y).subspan(area.left(), area.width()),
                              reinterpret_cast<uint32_t*>(m_shown.scanLine(y)) + area.left());
        // The copy has just overwritten the ants in this area, so they are set again after it.
        m_ants.stamp(m_shown, area);
    }
}

QPainterPath CCanvasSurface::canvasOutline() const {
    QPainterPath canvas;
    canvas.addRect(toQt(m_paper.canvasRect()));
    return canvasToView().map(canvas);
}

QTransform CCanvasSurface::canvasToView() const {
    const CPaperView& view = m_paper.view();
    const SPointF origin = view.canvasToWindowF({});
    const qreal cos = view.getZoomScale() * view.viewCos();
    const qreal sin = view.getZoomScale() * view.viewSin();
    // QTransform takes the factors of x first: x' = cos * x + sin * y and y' = cos * y - sin * x,
    // plus the origin. With a sine of 1 at zoom 2, canvas point (1, 0) lies 2 pixels above the
    // origin.
    return {cos, -sin, sin, cos, origin.x, origin.y};
}

bool CCanvasSurface::paintOverlays(QPainter& painter) const {
    if (!m_previewOverlay && !m_toolOverlay) return false;
    const QPainterPath canvas = canvasOutline();
    const auto paint = [&](const auto& overlay, const QPen& pen) {
        painter.save();
        // The clip is in window coordinates, so it has to be set before the transform.
        painter.setClipPath(canvas);
        painter.setTransform(canvasToView());
        painter.setRenderHint(QPainter::SmoothPixmapTransform, m_paper.view().useSmoothView());
        painter.setPen(pen);
        const bool painted = overlay(painter);
        painter.restore();
        return painted;
    };
    const auto preview = [&](QPainter& on) {
        m_previewOverlay(on);
        return true;
    };
    const bool previewed = m_previewOverlay && paint(preview, {});
    if (!m_toolOverlay) return previewed;
    // Black dots on a white line show on any picture.
    if (!paint(m_toolOverlay, QPen(Qt::white, 0))) return previewed;
    // A pen of width 0 stays one pixel wide at any zoom. The gaps between the dashes let the white
    // line of the first pass show.
    QPen dotPen(Qt::black, 0);
    dotPen.setDashPattern({3, 3});
    paint(m_toolOverlay, dotPen);
    return true;
}

} // namespace pictarelle
