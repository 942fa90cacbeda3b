/*
 * Moves pen methods between the program's set, the pen and the two brush slots. Selecting goes
 * through applyMethod, which selects in the list, makes the pen tool current, loads the pen and
 * hands its shape to the shape choice; selectIndex then notes the method for the brush in use.
 * Saving goes the other way, by building a method from the pen. A switch of brushes puts the
 * edited pen aside in one slot and lays the other slot's edits over the freshly applied method.
 */
#include "engine/workspace/pens/method_choice.h"

#include "engine/workspace/painting/current_pen.h"
#include "engine/workspace/painting/resource_sets.h"
#include "engine/workspace/pens/shape_choice.h"
#include "engine/workspace/sets/list_set_model.h"
#include "engine/workspace/tools/tool_box.h"
#include "engine/workspace/workspace.h"

namespace pictarelle {
namespace {

CPenMethodSetModel methodSet(CWorkspace& workspace) {
    return {workspace, eSetScope::Program};
}

} // namespace

CPenMethodMngr& CMethodChoice::list() const {
    return m_workspace.sets().methods;
}

const std::string& CMethodChoice::setFile() const {
    return m_workspace.sets().files.of(eSetKind::PenMethod).path;
}

bool CMethodChoice::applyMethod(int index) {
    if (!methodSet(m_workspace).selectItem(index)) return false;
    // First, so that the tool that is left remembers its own opacity and not the method's.
    m_workspace.tools().selectPenTool(eTool::Pen);
    m_workspace.pen().setMethod(*list().getCur());
    // The shape is read from the pen, not from the method: a method without one leaves the pen's
    // shape as it was, and that shape then counts as the method's.
    m_shapes.setMethodShape(m_workspace.pen().shape());
    return true;
}

bool CMethodChoice::selectIndex(int index) {
    if (!applyMethod(index)) return false;
    // Noted only once the method is applied, so an invalid index leaves the brush's slot alone.
    noteQuickSlot(m_second, index);
    return true;
}

void CMethodChoice::reselectCurrent() {
    selectNeighbour(0);
}

void CMethodChoice::selectNeighbour(int step) {
    // With 4 methods and the last one current, a step of 1 gives min(4, 3) = 3, the same again. An
    // empty list gives min(..., -1), which is raised to 0.
    selectIndex(std::max(0, std::min(list().curIndex() + step, list().count() - 1)));
}

std::unique_ptr<CPenMethodObj> CMethodChoice::buildMethodFromPen() const {
    const CCurrentPen& pen = m_workspace.pen();
    auto method = std::make_unique<CPenMethodObj>(pen.method());
    method->setName(pen.methodName());
    method->setPenShape(pen.shape());
    method->setIcon(pen.methodIcon());
    return method;
}

bool CMethodChoice::saveItem() {
    if (!list().hasCur() || !list().getCur()->assign(*buildMethodFromPen())) return false;
    methodSet(m_workspace).markChanged();
    // The edited shape is now the stored one, so the shape choice has to show it as the method's.
    m_shapes.setMethodShape(m_workspace.pen().shape());
    return true;
}

bool CMethodChoice::append(std::unique_ptr<CPenMethodObj> method) {
    if (list().addItem(std::move(method)) < 0) return false;
    methodSet(m_workspace).markChanged();
    return true;
}

bool CMethodChoice::appendItem() {
    return append(buildMethodFromPen());
}

bool CMethodChoice::duplicateItem() {
    return list().hasCur() && append(list().getCur()->clone());
}

bool CMethodChoice::canDeleteItem() const {
    // The last method stays, and nothing can be deleted while the second brush is in use.
    // deleteItem can therefore count on reselectCurrent to note the new current method for the
    // first brush.
    return list().count() > 1 && !m_second;
}

bool CMethodChoice::deleteItem() {
    if (!canDeleteItem()) return false;
    // The list moves the shortcuts along with the methods behind the one that goes.
    m_shortcuts.storeShortcutsInSet(list());
    if (!methodSet(m_workspace).deleteItem(list().curIndex())) return false;
    // Takes back the indices that the list has moved. All the shortcuts then name the current
    // set's file, whichever they named before.
    m_shortcuts.loadBrushShortcuts(list(), setFile());
    reselectCurrent();
    return true;
}

void CMethodChoice::renameCurrent(const std::string& name) {
    methodSet(m_workspace).setItemName(list().curIndex(), name);
    m_workspace.pen().setMethodName(name);
}

void CMethodChoice::setCurrentIcon(const TMTC& image) {
    CPenMethodObj* method = list().getCur();
    if (!method) return;
    method->setIcon(image);
    methodSet(m_workspace).markChanged();
    // The pen gets the small icon that the method made of the image, not the image itself.
    m_workspace.pen().setMethodIcon(method->iconSmall());
}

void CMethodChoice::assignShortcut(int slot) {
    m_shortcuts[slot] = {setFile(), list().curIndex()};
}

void CMethodChoice::noteQuickSlot(bool second, int index) {
    const CPenMethodObj* method = list().getItem(index);
    // The list's alternative index follows the second brush only, and only if the slot accepted
    // the method.
    if (method && brush(second).assignPenMethodSlot(index, *method, setFile()) && second) list().setAltIndex(index);
}

int CMethodChoice::secondBrushIndex() const {
    // The set's eraser method comes first, then the method after the current one, then the one
    // before it. With 3 methods and index 2 current, 3 is invalid and the result is 1; with a
    // single method both brushes share index 0.
    if (const int eraser = list().getEraserIndex(); eraser >= 0) return eraser;
    const int current = list().curIndex();
    return list().isValidIndex(current + 1) ? current + 1 : std::max(current - 1, 0);
}

void CMethodChoice::resetQuickSwitch() {
    m_shortcuts.loadBrushShortcuts(list(), setFile());
    // Must precede the notes below, since the first brush is the one that gets the current method.
    m_second = false;
    noteQuickSlot(false, list().curIndex());
    noteQuickSlot(true, secondBrushIndex());
}

void CMethodChoice::switchBrush(bool second) {
    CCurrentPen& pen = m_workspace.pen();
    const SPenMethodSlot& target = brush(second);
    if (second == m_second || !target.isMethodSlotValid()) return;
    // First, so that the brush is put aside with its own opacity and not another tool's.
    m_workspace.tools().selectPenTool(eTool::Pen);
    // Must come before applyMethod, which overwrites the pen and with it the unsaved edits.
    brush(m_second).applyMethodSlot(pen.method(), pen.shape());

    // The id finds a method that has moved in the list: if the slot says 3 and a method before it
    // was deleted, found is 2 and the slot is noted anew. If the method itself is gone, the old
    // index is used, cut to the last one. As target is a reference, the code below sees the slot
    // as it is after this.
    const int found = list().findById(target.id);
    if (found != target.index) noteQuickSlot(second, found >= 0 ? found : std::min(target.index, list().count() - 1));
    m_second = second;
    // Not selectIndex, which would note the list's method in the very slot whose edits are
    // restored next.
    applyMethod(target.index);
    pen.editMethod([&](SPenMethodRec& record) { record = *target.method->getMethodRec(); });
    if (target.method->hasShape()) pen.takeShape(*target.method->shape());
}

} // namespace pictarelle
