#include "ui/canvas/view/canvas_surface.h"

#include "engine/document/paper.h"
#include "ui/platform/qt_bridge.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

namespace pictarelle {
namespace {

// Gathers scattered pixels into a region of few rectangles.
class CTileCover {
public:
    explicit CTileCover(QSize size)
        : m_columns(size.width() / kSide + 1), m_rows(size.height() / kSide + 1), m_touched(m_columns * m_rows) {}

    void add(SPoint pixel) {
        if (inGrid(pixel.x / kSide, pixel.y / kSide, m_columns, m_rows))
            m_touched[pixel.y / kSide * m_columns + pixel.x / kSide] = true;
    }

    QRegion region() const {
        QRegion region;
        for (int tile = 0; tile < m_columns * m_rows; ++tile)
            if (m_touched[tile]) region += QRect(tile % m_columns * kSide, tile / m_columns * kSide, kSide, kSide);
        return region;
    }

private:
    static constexpr int kSide = 32;

    int m_columns;
    int m_rows;
    std::vector<bool> m_touched;
};

} // namespace

CCanvasSurface::CCanvasSurface(TPaper& paper, QWidget* parent) : QWidget(parent), m_paper(paper) {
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
    if (!m_antsRegion.isEmpty() && isVisible() && m_paper.stepAnts()) update(m_antsRegion);
}

void CCanvasSurface::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const TMTC& image = m_paper.paintWindow();
    for (const QRect& area : event->region().subtracted(toQt(image.getBounds())))
        painter.fillRect(area, toQColor(kOutsideColor));
    for (const QRect& area : event->region()) drawRaster(painter, area.topLeft(), image, area);

    QPainterPath canvas;
    canvas.addRect(toQt(m_paper.canvasRect()));
    painter.setClipPath(canvasToView().map(canvas));
    paintOverlays(painter);
    paintAnts(painter);
}

QTransform CCanvasSurface::canvasToView() const {
    const CPaperView& view = m_paper.view();
    const SPointF origin = view.canvasToWindowF({});
    const qreal cos = view.getZoomScale() * view.viewCos();
    const qreal sin = view.getZoomScale() * view.viewSin();
    return {cos, -sin, sin, cos, origin.x, origin.y};
}

void CCanvasSurface::paintOverlays(QPainter& painter) const {
    const auto paint = [&](const TOverlay& overlay, const QPen& pen) {
        if (!overlay) return;
        painter.save();
        painter.setTransform(canvasToView());
        painter.setRenderHint(QPainter::SmoothPixmapTransform, m_paper.view().useSmoothView());
        painter.setPen(pen);
        overlay(painter);
        painter.restore();
    };
    paint(m_previewOverlay, {});
    // Black dots on a white line show on any picture.
    paint(m_toolOverlay, QPen(Qt::white, 0));
    QPen dotPen(Qt::black, 0);
    dotPen.setDashPattern({3, 3});
    paint(m_toolOverlay, dotPen);
}

void CCanvasSurface::paintAnts(QPainter& painter) {
    QPolygon black, white;
    CTileCover cover(size());
    m_paper.drawAnts([&](SPoint pixel, uint32_t color) {
        (color == kOpaqueBlack ? black : white).append(toQt(pixel));
        cover.add(pixel);
    });
    m_antsRegion = cover.region();
    painter.setPen(Qt::black);
    painter.drawPoints(black);
    painter.setPen(Qt::white);
    painter.drawPoints(white);
}

} // namespace pictarelle
