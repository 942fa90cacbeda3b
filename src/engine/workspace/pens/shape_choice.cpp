/*
 * Offers one list made of the current method's own shape, as item 0, followed by the shapes of the
 * set. Selecting an item puts its shape on the pen. Saving writes the edited shape back to where
 * the current item lives, either the method or the set, while appending and duplicating add to the
 * set.
 */
#include "engine/workspace/pens/shape_choice.h"

#include "engine/workspace/painting/current_pen.h"
#include "engine/workspace/painting/resource_sets.h"
#include "engine/workspace/sets/list_set_model.h"
#include "engine/workspace/tools/tool_box.h"
#include "engine/workspace/workspace.h"

namespace pictarelle {
namespace {

CPenShapeSetModel shapeSet(CWorkspace& workspace) {
    return {workspace, eSetScope::Program};
}

} // namespace

CPenShapeMngr& CShapeChoice::list() const {
    return m_workspace.sets().shapes;
}

const CPenShapeObj* CShapeChoice::shapeOf(int item) const {
    return item == 0 ? &m_methodShape : list().getItem(item - kFirstSetItem);
}

bool CShapeChoice::selectItem(int item) {
    // An item without a shape is refused before anything has changed.
    if (!shapeOf(item)) return false;
    m_methodShapeCurrent = item == 0;
    // Item 0 is not in the set, so there is nothing to select there and the change is only
    // announced.
    if (m_methodShapeCurrent)
        shapeSet(m_workspace).notify();
    else
        shapeSet(m_workspace).selectItem(item - kFirstSetItem);
    applyCurrentShape();
    m_workspace.tools().selectPenTool(eTool::Pen, {.load = false});
    return true;
}

void CShapeChoice::applyCurrentShape() {
    m_workspace.pen().takeShape(*shapeOf(currentItem()));
}

void CShapeChoice::setMethodShape(const CPenShapeObj& shape) {
    m_methodShape.assign(shape);
    // The method's shape becomes the current item, even if a shape of the set was chosen before.
    m_methodShapeCurrent = true;
    shapeSet(m_workspace).notify();
}

void CShapeChoice::setCurrentShape(const CPenShapeObj& shape) {
    CPenMethodSetModel methods(m_workspace, eSetScope::Program);
    // The shape goes into the stored method as well, and the method set is marked only if the
    // method accepted it. Without a current method, only the copy kept here changes.
    if (methods.list().hasCur() && methods.list().getCur()->setPenShape(shape)) methods.markChanged();
    setMethodShape(shape);
}

bool CShapeChoice::saveItem() {
    const CPenShapeObj& edited = m_workspace.pen().shape();
    if (!isSetShapeCurrent()) {
        setCurrentShape(edited);
        // The edit went to the method, so the answer is false: the shape set has not changed.
        return false;
    }
    if (!list().getCur()->assign(edited)) return false;
    shapeSet(m_workspace).markChanged();
    return true;
}

bool CShapeChoice::append(const CPenShapeObj& shape) {
    if (list().addCopy(shape) < 0) return false;
    shapeSet(m_workspace).markChanged();
    return true;
}

bool CShapeChoice::appendItem() {
    return append(m_workspace.pen().shape());
}

bool CShapeChoice::duplicateItem() {
    // Copies the current item as it is stored, where appendItem takes the pen's shape with its
    // edits. If item 0 is current, the method's shape is added to the set.
    return append(*shapeOf(currentItem()));
}

bool CShapeChoice::deleteItem() {
    // Each step needs the one before it, so item 0 is never deleted. The final selection puts the
    // shape that is now current on the pen in place of the deleted one.
    return isSetShapeCurrent() && shapeSet(m_workspace).deleteItem(list().curIndex()) && selectItem(currentItem());
}

} // namespace pictarelle
