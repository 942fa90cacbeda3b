// The previews of a fixed size inside the dialogs of the older and the rendering family.
#pragma once

#include "engine/core/raster.h"
#include "engine/filters/filter_params.h"
#include "ui/controls/look/artwork.h"

#include <QWidget>

#include <functional>

namespace pictarelle {

class CFlt4Core;

// Shows an opaque image in the middle of a framed box. All points count from the image's top-left pixel.
class TPreviewBox : public QWidget {
    Q_OBJECT

public:
    explicit TPreviewBox(QSize size);

    void setImage(TMTC image);
    QSize imageSize() const;
    // The inside of the frame.
    QRect boxRect() const;
    // What is drawn over the image.
    void setOverlay(std::function<void(QPainter&)> draw) { m_overlay = std::move(draw); }

signals:
    // With the left button.
    void pressed(QPoint point);
    void dragged(QPoint point);
    void released(QPoint point);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPoint imageCorner() const;

    TMTC m_image;
    std::function<void(QPainter&)> m_overlay;
};

// The whole layer, scaled to `fill` of the box and filtered without the selection.
class TFittedPreview : public TPreviewBox {
public:
    TFittedPreview(const CFlt4Core& core, int side, double fill = 1);

    void showFiltered(const TFilterParams& params);
    // Between points and fractions of the layer's sides.
    SPointF fractionsAt(QPoint point) const;
    QPoint pointAt(SPointF fractions) const;

private:
    const CFlt4Core& m_core;
    TMTC m_copy;
};

// A part of the layer at 1:1. While it is dragged to another part it is not filtered.
class TActualSizePreview : public TPreviewBox {
public:
    using TAreaFilter = std::function<TMTC(const SRect& area)>;

    // At first the middle of the layer lies `lead` pixels right of the box's corner and as far below it.
    TActualSizePreview(const CFlt4Core& core, int side, int lead, TAreaFilter filter);

    const SRect& area() const { return m_area; }
    void showFiltered() { showArea(m_filter(m_area)); }

private:
    void scrollTo(SPoint corner);
    void showArea(const TMTC& pixels);

    const CFlt4Core& m_core;
    TAreaFilter m_filter;
    SRect m_area;
    SPoint m_held; // The point of the layer under the pointer.
};

inline constexpr CArt kSpot{"interface/spot"}, kSpotOutside{"interface/spot_outside"};

void drawMarker(QPainter& painter, QPoint center, CArt marker = kSpot);
QPoint nearestPointIn(const QRect& rect, QPoint point);

} // namespace pictarelle
