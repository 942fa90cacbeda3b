// Dragging the current item of a set list view onto a view or a button of the same window.
#pragma once

#include <QPoint>
#include <QPointer>
#include <QWidget>

namespace pictarelle {

class CToolListView;

// For widgets. Points are the widget's own.
class IItemDropTarget {
public:
    // Answers whether a drop there would be taken.
    virtual bool dragOver(CToolListView& source, QPoint point) = 0;
    virtual void dragLeft() {}
    virtual void drop(CToolListView& source, QPoint point) = 0;

protected:
    ~IItemDropTarget() = default;
};

// One drag, fed by the source with its mouse events. To end it without finish() cancels it.
class CItemDrag {
public:
    explicit CItemDrag(CToolListView& source) : m_source(source) {}
    ~CItemDrag() { leaveTarget(); }
    CItemDrag(const CItemDrag&) = delete;
    CItemDrag& operator=(const CItemDrag&) = delete;

    // The points are on the screen. Answers whether a drop there would be taken.
    bool moveTo(QPoint point);
    void finish(QPoint point);

private:
    IItemDropTarget* target() const { return dynamic_cast<IItemDropTarget*>(m_target.data()); }
    void leaveTarget();

    CToolListView& m_source;
    QPointer<QWidget> m_target;
};

} // namespace pictarelle
