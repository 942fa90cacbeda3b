/*
 * Presents the shapes of CShapeChoice as a list, and passes selection and item edits on to it. Its
 * indexes are those of the choice, where the items before kFirstSetItem do not belong to the set.
 * The set file itself is loaded and appended through the base class.
 */
#include "ui/tools/pens/pen_shape_set_window.h"

#include "engine/workspace/pens/pen_box.h"
#include "engine/workspace/settings/app_profile.h"
#include "engine/workspace/workspace.h"
#include "ui/controls/frame.h"
#include "ui/controls/look/drawing.h"
#include "ui/controls/look/theme.h"
#include "ui/sets/list/file_editor.h"
#include "ui/sets/pens/pen_list_views.h"
#include "ui/sets/pens/pen_pictures.h"
#include "ui/tools/pens/pen_shape_window.h"

namespace pictarelle {

TPenShpListWin::TPenShpListWin(IFrame& frame)
    : TPenSetWin(frame, eToolWindow::PenShapeSet,
                 std::make_unique<CPenShapeSetModel>(frame.workspace(), eSetScope::Program), "笔尖列表",
                 eToolWindow::PenShape, frame.workspace().profile().penShapeListWin) {
    // Made before the call below, so that it precedes the view menu, which is made as an argument
    // there.
    QMenu& setMenu = addMenu("笔尖(&P)");
    fillShapeSetMenus(*this, setMenu, addMenu("显示(&V)"));
    cells().setHintsEnabled(false);
    files().loadStartSet();
    cells().refresh();
}

CShapeChoice& TPenShpListWin::shapes() const {
    return workspace().pens().shapes();
}

int TPenShpListWin::itemCount() const {
    return shapes().itemCount();
}

int TPenShpListWin::currentIndex() const {
    return shapes().currentItem();
}

void TPenShpListWin::drawItemPicture(QPainter& painter, const QRect& rect, int index) const {
    // An index without a shape gets no picture, but the frame below is still drawn for the items
    // before the set's own.
    if (const CPenShapeObj* shape = shapes().shapeOf(index)) drawShapeItem(painter, rect, *shape);
    if (index >= CShapeChoice::kFirstSetItem) return;
    // The white line lies one pixel outside the rectangle and the dark one on its edge, which sets
    // these items apart from those of the set.
    frameRect(painter, rect.adjusted(-1, -1, 1, 1), Qt::white);
    frameRect(painter, rect, theme::kInk);
}

bool TPenShpListWin::setCurrentIndex(int index) {
    return shapes().selectItem(index);
}

bool TPenShpListWin::doItemSave() {
    return shapes().saveItem();
}

bool TPenShpListWin::doItemAppend() {
    return shapes().appendItem();
}

bool TPenShpListWin::doItemDuplicate() {
    return shapes().duplicateItem();
}

bool TPenShpListWin::doItemDelete() {
    return shapes().deleteItem();
}

bool TPenShpListWin::doFileAppend() {
    // If nothing was appended, the pen's shape is left alone.
    if (!TPenSetWin::doFileAppend()) return false;
    shapes().applyCurrentShape();
    return true;
}

void TPenShpListWin::doFileEdit() {
    editSetFiles<CPenShapeListView>(frame(), *this);
}

bool TPenShpListWin::isActionEnabled(eItemAction id) const {
    // Duplicating needs a current item in the set's model, while deleting asks the choice whether
    // the current shape is one of the set's. The base class decides on the other actions.
    if (id == eItemAction::ActItemDuplicate) return model().curIndex() >= 0;
    if (id == eItemAction::ActItemDelete) return shapes().isSetShapeCurrent();
    return TPenSetWin::isActionEnabled(id);
}

} // namespace pictarelle
