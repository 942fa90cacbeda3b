/*
 * Provides the editor panes for pen methods and pen shapes. Each constructor creates the model its
 * pane works on, and the drawing methods cast the base class's model back to that type to fetch
 * the item and pass it to the shared picture functions.
 */
#include "ui/sets/pens/pen_list_views.h"

#include "engine/paint/method/pen_method_mngr.h"
#include "engine/paint/pen/pen_shape_obj.h"
#include "ui/controls/frame.h"
#include "ui/sets/pens/pen_pictures.h"

namespace pictarelle {

CPenMtdListView::CPenMtdListView(IFrame& frame)
    : CToolListView(frame, std::make_unique<CPenMethodSetModel>(frame.workspace(), eSetScope::Private)) {}

void CPenMtdListView::drawItemImage(QPainter& painter, const QRect& rect, int index) const {
    const CPenMethodObj& method = *static_cast<CPenMethodSetModel&>(model()).list().getItem(index);
    // The mode goes along because drawMethodIcon falls back on its built-in icon when the method
    // has no valid one of its own.
    drawMethodIcon(painter, rect, method.iconSmall(), method.getMethodRec()->mode);
}

CPenShapeListView::CPenShapeListView(IFrame& frame)
    : CToolListView(frame, std::make_unique<CPenShapeSetModel>(frame.workspace(), eSetScope::Private),
                    {.styleChoice = eStyleChoice::Icons, .canRename = false, .sortsByName = false}) {}

const CPenShapeObj& CPenShapeListView::shape(int index) const {
    return *static_cast<CPenShapeSetModel&>(model()).list().getItem(index);
}

void CPenShapeListView::drawItemImage(QPainter& painter, const QRect& rect, int index) const {
    drawShapeItem(painter, rect, shape(index));
}

QString CPenShapeListView::itemHint(int index) const {
    const SPenSize& size = shape(index).params().size;
    // The minimum is kept in tenths of a percent: 250 is shown as 25%. Dividing by 10.0 also
    // yields the double that the format requires.
    return QString::asprintf("半径 %0.1fpx, 最小 %0.0f%%", size.getPenRadius(), size.minimum / 10.0);
}

} // namespace pictarelle
