// The widget on which the picture appears, with the outlines that lie over it.
#pragma once

#include "engine/core/geometry.h"

#include <QWidget>

#include <functional>

namespace pictarelle {

class TPaper;

// The outlines are painted over the picture's cached view, so that none of them ever makes it render again.
class CCanvasSurface : public QWidget {
public:
    // Paints in canvas coordinates, clipped to the canvas.
    using TOverlay = std::function<void(QPainter&)>;

    CCanvasSurface(TPaper& paper, QWidget* parent);

    // The shape that a tool is dragging out. It finds the painter's pen set for a dotted line.
    void setToolOverlay(TOverlay paint) { m_toolOverlay = std::move(paint); }
    // Something that is not yet part of the picture, such as text.
    void setPreviewOverlay(TOverlay paint);
    void stepAnts();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTransform canvasToView() const;
    void paintOverlays(QPainter& painter) const;
    void paintAnts(QPainter& painter);

    TPaper& m_paper;
    TOverlay m_toolOverlay;
    TOverlay m_previewOverlay;
    QRegion m_antsRegion; // What their next step has to repaint.
};

} // namespace pictarelle
