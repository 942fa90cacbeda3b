// The inside of a drawing window: the picture and its scroll bars. It decides where the picture lies.
#pragma once

#include "engine/core/geometry.h"

#include <QWidget>

class QScrollBar;

namespace pictarelle {

class CCanvasSurface;
class CDocument;
class CPaperView;

// A scroll bar's range is the picture at its scale with a margin on both sides, and its position is the view's edge in
// that range. A rotated view has no bars, and is placed by the canvas point in its middle instead.
class CCanvasView : public QWidget {
public:
    explicit CCanvasView(CDocument& document);

    CCanvasSurface& surface() const { return *m_surface; }
    // Places the bars and the picture, repaints, and posts eChange::View. Whatever moves the view ends with this.
    void relayoutView();

    // Of the whole inside, the bars included: the picture does not jump when they go.
    SPoint middle() const { return {width() / 2, height() / 2}; }
    SSize scaledCanvasSize() const;
    SEdges visibleRect() const;

    // Brings the picture's top left corner near that of the view.
    void centreView();
    void centreOn(SPointF canvasPoint);
    // Centres the picture on each axis along which the view is longer than it, and along the others scrolls no further
    // than the picture's edges, so that no background shows beside a picture that goes on out of sight. A rotated view
    // turns about the picture's middle.
    void showWholePicture();
    // The picture moves by the vector.
    void scrollViewBy(SPoint vector);
    // With `recentre`, a view that is not yet rotated turns about what lies in its middle.
    void setRotation(float degrees, bool recentre);
    void leaveRotation();

    bool smoothViewPref() const { return m_smoothViewPref; }
    void setSmoothViewPref(bool on);
    void suspendSmoothView() { setSmoothView(false); }
    void restoreSmoothView() { setSmoothView(m_smoothViewPref); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QScrollBar* makeScrollBar(Qt::Orientation orientation, int SPoint::*axis);
    void scalePageStep(QScrollBar& bar, int action) const;
    CPaperView& placing() const;
    SPointF canvasMiddle() const;
    SPoint scrollFor(SPointF canvasPoint) const;
    void layoutScrollBars();
    void applyScroll();
    void setSmoothView(bool on);

    CDocument& m_document;
    int m_scrollMargin;
    SPoint m_scroll;
    bool m_smoothViewPref;
    CCanvasSurface* m_surface;
    QScrollBar* m_horizontalBar;
    QScrollBar* m_verticalBar;
    QWidget* m_corner;
};

} // namespace pictarelle
