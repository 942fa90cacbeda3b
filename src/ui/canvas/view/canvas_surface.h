// The widget on which the picture appears, with the outlines that lie over it.
#pragma once

#include "engine/core/raster.h"
#include "ui/canvas/view/ants_layer.h"

#include <QWidget>

#include <functional>

namespace pictarelle {

class TPaper;

// The outlines are painted over the picture's cached view, so that none of them ever makes it render again.
class CCanvasSurface : public QWidget {
public:
    // Paints in canvas coordinates, clipped to the canvas.
    using TOverlay = std::function<void(QPainter&)>;
    // The same, telling whether there was anything to paint.
    using TToolOverlay = std::function<bool(QPainter&)>;

    CCanvasSurface(TPaper& paper, QWidget* parent);

    // The shape that a tool is dragging out. It finds the painter's pen set for a dotted line.
    void setToolOverlay(TToolOverlay paint) { m_toolOverlay = std::move(paint); }
    // Something that is not yet part of the picture, such as text.
    void setPreviewOverlay(TOverlay paint);
    void stepAnts();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTransform canvasToView() const;
    // The canvas in window coordinates: overlays and ants show only within it.
    QPainterPath canvasOutline() const;
    // Brings the picture with its ants up to date where the view's image or the ants have changed.
    void updateShown(const TMTC& image);
    // Whether there was anything to paint.
    bool paintOverlays(QPainter& painter) const;
    // Over what is painted already.
    void paintAnts(QPainter& painter, const QRegion& region);

    TPaper& m_paper;
    TToolOverlay m_toolOverlay;
    TOverlay m_previewOverlay;
    CAntsLayer m_ants;
    // What the window shows but for the overlays: the view's image with the ants over it.
    QImage m_shown;
};

} // namespace pictarelle
