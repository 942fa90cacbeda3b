// The shapes that the user chooses among. Item 0 is the current method's own shape, to go back to after trying others;
// the shapes of the set follow it.
#pragma once

#include "engine/paint/pen/pen_shape_obj.h"

namespace pictarelle {

class CWorkspace;

// Every change is posted as eChange::ShapeSet, whose index counts the set's shapes, not the items.
class CShapeChoice {
public:
    static constexpr int kFirstSetItem = 1;

    explicit CShapeChoice(CWorkspace& workspace) : m_workspace(workspace) {}

    int itemCount() const { return kFirstSetItem + list().count(); }
    int currentItem() const { return m_methodShapeCurrent ? 0 : kFirstSetItem + list().curIndex(); }
    bool isSetShapeCurrent() const { return currentItem() >= kFirstSetItem; }
    // Null for an invalid item.
    const CPenShapeObj* shapeOf(int item) const;

    // The pen takes the item's shape, and the pen tool becomes current.
    bool selectItem(int item);
    void applyCurrentShape();
    // Item 0 takes the shape and becomes current.
    void setMethodShape(const CPenShapeObj& shape);

    // These answer whether they changed the set. The first two store the shape as it has been edited; saving into item
    // 0 changes the current method instead.
    bool saveItem();
    bool appendItem();
    bool duplicateItem();
    bool deleteItem();

private:
    CPenShapeMngr& list() const;
    bool append(const CPenShapeObj& shape);
    void setCurrentShape(const CPenShapeObj& shape);

    CWorkspace& m_workspace;
    CPenShapeObj m_methodShape;
    bool m_methodShapeCurrent = true;
};

} // namespace pictarelle
