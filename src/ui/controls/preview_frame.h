// A zoomable view of part of one layer, for dialogs. Dragging moves it; the buttons below zoom it.
#pragma once

#include "engine/core/raster.h"

#include <QTimer>
#include <QWidget>

#include <optional>

class QToolButton;

namespace pictarelle {

class TPaper;

class TPreviewFrame : public QWidget {
public:
    static constexpr int kActualSize = 8;

    explicit TPreviewFrame(QWidget* parent = nullptr);

    // Shows the layer at its actual size, around the middle of what is selected of it. False when there is no such
    // layer, or nothing of it is selected. The picture outlives the frame.
    bool setSource(TPaper& paper, int layerIndex);

    // An index of the 17 zoom steps. It never zooms out beyond the whole layer, which any other index shows.
    void setZoom(int index);
    int zoomPercent() const { return m_percent; }

    // The part of the layer that is shown, and where in the widget.
    const SRect& sourceArea() const { return m_source; }
    QRect viewRect() const;
    // Nothing outside the view.
    std::optional<SPoint> viewToLayer(QPoint point) const;

    // Draws the view again from sourceImage().
    void renderView();

protected:
    // The size of what is shown; unless overridden, the layer's.
    virtual SSize sourceSize() const;
    // The pixels to show for that part of the layer; unless overridden, the layer's own. An image that is not valid
    // leaves the view as it was.
    virtual TMTC sourceImage(const SRect& area);
    // The view is being dragged, and speed counts for more than looks.
    bool isDragging() const { return m_dragging; }

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRect paintBox() const;
    SSize layerSize() const;
    void arrangeButtons();
    void applyZoom(int index);
    void moveSource(SPoint corner);

    TPaper* m_paper = nullptr;
    int m_layerIndex = 0;
    int m_zoomIndex = kActualSize;
    int m_percent = 100;
    SRect m_source;
    TMTC m_view;
    QToolButton *m_zoomOut, *m_zoomReset, *m_zoomIn;
    QTimer m_dragTimer;
    std::optional<QPoint> m_anchor;
    bool m_dragging = false;
};

} // namespace pictarelle
