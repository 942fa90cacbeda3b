// The scrolling grid or list in which the user picks, reorders, copies, deletes and renames the items of a set.
// A subclass for each kind of set supplies the model and draws the items' pictures.
#pragma once

#include "engine/workspace/sets/item_grid.h"
#include "engine/workspace/sets/set_model.h"
#include "ui/sets/cell_input.h"
#include "ui/sets/list/item_drag.h"
#include "ui/sets/list/list_style.h"
#include "ui/sets/thumbnail_cache.h"

#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>

class QMenu;
class QScrollBar;

namespace pictarelle {

class CStateActions;
class IFrame;

// Which display styles the frame's menu offers.
enum class eStyleChoice { All, Icons, None };

struct SListViewOptions {
    SToolListViewStyle style = {};
    eStyleChoice styleChoice = eStyleChoice::All;
    bool canRename = true;
    bool sortsByName = true;
};

class CToolListView : public QWidget, public IItemDropTarget {
    Q_OBJECT

public:
    ~CToolListView() override;

    CSetModel& model() const { return *m_model; }
    const SListViewOptions& options() const { return m_options; }

    // A view that is not editable only selects.
    void setEditable(bool editable) { m_editable = editable; }
    const SToolListViewStyle& viewStyle() const { return m_options.style; }
    void setViewStyle(eToolListViewStyle style, int itemSize);
    // Adds the seven display styles, as far as the options offer them.
    void addStyleActions(CStateActions& actions, QMenu& menu);
    // What the frame's menu ends with: unless overridden, the two sorts by name.
    virtual void addOwnActions(CStateActions& actions, QMenu& menu);

    const SItemGrid& grid() const { return m_grid; }
    QRect cellRect(int index) const;
    // -1 where there is no item.
    int itemAtPoint(QPoint point) const;
    // The nearest gap between items, 0..count.
    int gapAtPoint(QPoint point) const;
    void ensureVisible(int index);

    // While its own item is being dragged.
    bool isDragging() const { return m_drag != nullptr; }
    bool dragOver(CToolListView& source, QPoint point) override;
    void dragLeft() override;
    void drop(CToolListView& source, QPoint point) override;

signals:
    // By a click or a key, whether or not it was the current one already.
    void itemPicked();
    void draggingChanged();

protected:
    CToolListView(IFrame& frame, std::unique_ptr<CSetModel> model, const SListViewOptions& options = {});

    // The picture is kept until the model reports a change, and drawing it must change nothing.
    virtual void drawItemImage(QPainter& painter, const QRect& rect, int index) const = 0;
    // The tooltip; unless overridden, the item's name.
    virtual QString itemHint(int index) const;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QRect innerRect() const;
    QString shownName(int index) const;
    void onSetChanged(const SChange& change);
    void updateScrollRange();
    void scrollToRow(int row);
    bool hasPartialRow() const;

    void drawItem(QPainter& painter, int index);
    void drawBorder(QPainter& painter) const;

    void pickItem(int index);
    void mouseDownOnItem(int index, Qt::KeyboardModifiers modifiers);
    void mouseDownOffItem();
    void renameCurrent();
    void updateCursor(Qt::KeyboardModifiers modifiers);
    void updateHint();

    bool takesDrop(const CToolListView& source, QPoint point) const;
    void dragIfMoved(const QMouseEvent& event);
    std::unique_ptr<CItemDrag> endDrag();
    std::optional<int> markedGap() const;
    void autoScroll();

    IFrame& m_frame;
    std::unique_ptr<CSetModel> m_model;
    SListViewOptions m_options;
    SItemGrid m_grid;
    CThumbnailCache m_thumbnails;
    QScrollBar* m_scrollBar;
    CWheelNotches m_wheel;
    bool m_editable = true;

    QPoint m_pointer{-1, -1};
    // While the left button is down and a drag may start.
    std::optional<QPoint> m_pressPoint;
    std::unique_ptr<CItemDrag> m_drag;
    // The view whose item is being dragged over this one, at m_pointer.
    const CToolListView* m_dragSource = nullptr;
    QTimer m_scrollTimer;
    CSubscription m_subscription;
};

} // namespace pictarelle
