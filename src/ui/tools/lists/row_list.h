// The list that the layer and selection windows share: a row for each item of the active picture, the last one on top.
// It scrolls, and lets a row or its thumbnail be dragged onto another.
#pragma once

#include <QTimer>
#include <QWidget>

#include <optional>

class QScrollBar;

namespace pictarelle {

class IFrame;
class TPaper;

class CRowList : public QWidget {
public:
    static constexpr int kRowHeight = 35;

    struct SHit {
        int index;
        QPoint inRow;
    };

    QScrollBar& scrollBar() const { return *m_scrollBar; }
    QRect rowRect(int index) const;
    // Rows that are scrolled out below the list can be hit too, by a drag.
    std::optional<SHit> hitTest(QPoint point) const;

    // For any change to the items. It ends a drag, whose rows may be others now.
    void refreshAll();
    // Drops nothing. False when there was no drag.
    bool endDrag();
    // Also for a wheel that is turned elsewhere over the window.
    void scrollByWheel(QWheelEvent& event);

protected:
    enum class eRowLook { Normal, Current, Dragged };
    enum class eDragged { Rows, Thumbnail };

    struct SDrag {
        eDragged what;
        int index;
        int count = 1;
    };

    explicit CRowList(IFrame& frame);

    virtual int itemCount(const TPaper& paper) const = 0;
    virtual int currentItem(const TPaper& paper) const = 0;
    // The painter's origin is the row's corner. The list draws the row's outline.
    virtual void drawRow(QPainter& painter, const TPaper& paper, int index, eRowLook look) const = 0;
    // Around the painter's origin, for a list that drags thumbnails.
    virtual void drawDraggedThumbnail(QPainter&, const TPaper&, int /*index*/) const {}

    // These three are called only while the picture may be edited. The target is none of the dragged rows.
    virtual void rowPress(TPaper& paper, const SHit& hit) = 0;
    virtual void rowDoubleClick(TPaper& paper, const SHit& hit) = 0;
    virtual void drop(TPaper& paper, const SDrag& drag, const SHit& target) = 0;
    // The pointer has moved, or left, without dragging anything.
    virtual void pointerMoved() {}

    IFrame& frame() const { return m_frame; }
    int listWidth() const;
    static QColor rowColor(eRowLook look);
    QFont nameFont(eRowLook look) const;
    // One line, cut short with an ellipsis.
    static void drawFitted(QPainter& painter, const QRect& area, const QString& text,
                           Qt::Alignment side = Qt::AlignLeft);

    void beginDrag(const SDrag& drag);
    const std::optional<SDrag>& drag() const { return m_drag; }
    const std::optional<QPoint>& pointer() const { return m_pointer; }
    std::optional<SHit> pointedRow() const;
    std::optional<SHit> dropTarget() const;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override { scrollByWheel(*event); }

private:
    int rowCount() const;
    bool isDragged(int index) const;
    std::optional<SHit> editableRow() const;
    void updateScroll();
    void scrollTowardPointer();
    int gapShift(int index, const std::optional<SHit>& target) const;
    void drawRowAt(QPainter& painter, const TPaper& paper, int index, eRowLook look, QPoint corner) const;
    void drawGhost(QPainter& painter, const TPaper& paper) const;

    IFrame& m_frame;
    QScrollBar* m_scrollBar;
    QTimer m_autoScroll;
    std::optional<QPoint> m_pointer;
    std::optional<SDrag> m_drag;
};

} // namespace pictarelle
