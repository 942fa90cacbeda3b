// The gradation editor's view of its stops: the gradation as a strip, below it a track with a marker for each stop, and
// a scroll bar for when it is zoomed.
#pragma once

#include "ui/sets/gradation/stop_editor.h"

#include <QWidget>

class QScrollBar;

namespace pictarelle {

// A click on the track selects a stop or adds one, a drag moves it, and a drag off the track removes it.
class CStopTrack : public QWidget {
    Q_OBJECT

public:
    explicit CStopTrack(CStopEditor& editor);

    // The positions in view.
    SRange range() const { return {m_from, m_from + span()}; }
    // 1, 2, 4 or 8. The view then begins at the selected stop, as far as it can.
    void setZoom(int zoom);
    // The middle of the marker that a stop there has.
    QPoint markerPoint(int position) const;

signals:
    // The selection, a stop or the range.
    void changed();
    void stopDoubleClicked();
    // The point is on the screen.
    void menuRequested(QPoint point);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int span() const { return CColorSlotGroup::kFullSpan / m_zoom; }
    // The pixels are the widget's columns.
    int pixelToPosition(int x) const;
    int positionToPixel(int position) const;
    bool isInView(int position) const { return position >= range().low && position <= range().high; }
    void scrollTo(int from);

    // The stop whose marker is at the point, or -1.
    int hitTest(QPoint point) const;
    void selectOrInsert(QPoint point);
    void dragTo(QPoint point);

    void drawPreview(QPainter& painter) const;
    void drawTrack(QPainter& painter) const;
    void drawMarker(QPainter& painter, const SGradEditSel& stops, bool selected) const;

    CStopEditor& m_editor;
    QScrollBar* m_gradScroll;
    int m_zoom = 1;
    int m_from = 0;
    bool m_dragging = false;
    // A release now would remove the stop, so its marker is not shown.
    bool m_draggedOff = false;
};

} // namespace pictarelle
